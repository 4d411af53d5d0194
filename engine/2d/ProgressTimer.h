#pragma once

#include <array>
#include <cstddef>

#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
struct Vertex;

// Shows a sector of a sprite's picture: `percentage` of a full turn, starting at twelve
// o'clock and sweeping clockwise, or anticlockwise when reversed. Cool-down rings and timers.
class ProgressTimer : public Node {
public:
    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;

    Sprite* getSprite() const { return _sprite.get(); }
    // Clamped to [0, 100].
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }
    // The centre of the sweep as a fraction of the picture; the middle by default.
    void setMidpoint(const Vec2& midpoint) { _midpoint = midpoint; }
    const Vec2& getMidpoint() const { return _midpoint; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    ProgressTimer() = default;
    bool initWithSprite(Sprite* sprite);
    // The outline of the shown sector in node space, in sweep order: the fan's centre, where
    // it leaves the edge, the corners it passes and where it ends. Fixed-size, so that a timer
    // drawn every frame allocates nothing.
    struct Outline {
        std::array<Vec2, 7> points;
        size_t count = 0;
        void add(const Vec2& point) { points[count++] = point; }
    };
    Outline sectorOutline(const Rect& box) const;

    Retained<Sprite> _sprite;
    float _percentage = 0.0f;
    bool _reverse = false;
    Vec2 _midpoint{0.5f, 0.5f};
};

}  // namespace engine
