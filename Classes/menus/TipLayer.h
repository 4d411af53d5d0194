#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

// A line of text, optionally over a backdrop that holds every touch back while it shows.
class TipLayer : public engine::Layer {
public:
    static TipLayer* create(const std::string& text, bool modal);
    // A tip over whatever the running scene shows, centred across the visible area at
    // `height` (a share of the visible height from its bottom), that fades in and goes by
    // itself after a few seconds.
    static void flash(const std::string& text, float height);
    virtual bool init(const std::string& text, bool modal);

private:
    // Only the overload with a text makes a tip.
    using engine::Layer::init;

    TipLayer() = default;

    engine::Label* _label = nullptr;
};
