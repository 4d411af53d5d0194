#pragma once

#include <string>

#include "engine/scene/Layer.h"

// A line of text, optionally over a backdrop that holds every touch back while it shows.
class TipLayer : public engine::Layer {
public:
    static TipLayer* create(const std::string& text, bool modal);
    virtual bool init(const std::string& text, bool modal);

private:
    // Only the overload with a text makes a tip.
    using engine::Layer::init;

    TipLayer() = default;
};
