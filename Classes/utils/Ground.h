#pragma once

#include <string>

#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace engine {
class Texture2D;
}

// The grass under the battlefield and the menus: one small picture repeated over an area of
// any size. The picture "res/game_land.png" is one period of the pattern inside a border of
// one pixel that wraps round, the border's pixels those of the opposite edge, so neighbouring
// periods blend at their seams as parts of one large picture would. The pattern starts at
// the area's top-left corner; only the periods inside the view are drawn.
class Ground : public engine::Node {
public:
    static constexpr const char* kPicture = "res/game_land.png";

    // Centred on its position, as a sprite is. Null, logged, when the picture is unusable.
    static Ground* create(const engine::Size& size);
    // The size of the game's 1920 x 1440 design screen, for the screens' backgrounds.
    static Ground* createForScreen();
    ~Ground() override;

    // The side of one period in pixels; 0 before a picture.
    int getPeriod() const { return _period; }

    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform) override;

protected:
    Ground() = default;
    bool initWithSize(const engine::Size& size);

private:
    engine::Retained<engine::Texture2D> _texture;
    int _period = 0;
};
