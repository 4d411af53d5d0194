#pragma once

#include "engine/scene/Layer.h"

// A screen layer that the back key can close: dialogs, results, shops and the battle world.
class BaseLayer : public engine::Layer {
public:
    static BaseLayer* create();

    // The back key while this layer is the open one; by default it closes the layer.
    virtual void doBackHander();

    // The tag of the button a dialog has already acted on; -1 while none was pressed.
    int getClickTag() const { return _clickTag; }
    void setClickTag(int tag) { _clickTag = tag; }

protected:
    BaseLayer() = default;

    int _clickTag = -1;
};
