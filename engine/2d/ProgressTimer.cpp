/*
 * Draws a pie-shaped part of a sprite's picture as a fan of triangles around a movable midpoint.
 * draw() takes the sprite's quad twice, in node space and under the full transform;
 * sectorOutline() works out the visible shape in the first, and vertexAt() carries each of its
 * points over to the second. The setters only store values, and the outline is rebuilt on each
 * draw.
 */
#include "engine/2d/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Clockwise degrees from straight up, in [0, 360).
float bearing(const Vec2& from, const Vec2& to) {
    // Passing x before y measures the angle from the upward axis, clockwise: a point to the right
    // gives 90, and one to the left gives -90, which becomes 270.
    float degrees = std::atan2(to.x - from.x, to.y - from.y) * 180.0f / static_cast<float>(M_PI);
    return degrees < 0 ? degrees + 360.0f : degrees;
}

// Where a ray from `centre` at `degrees` (clockwise from up) leaves the box.
Vec2 exitPoint(const Vec2& centre, float degrees, const Rect& box) {
    float radians = degrees * static_cast<float>(M_PI) / 180.0f;
    Vec2 direction(std::sin(radians), std::cos(radians));
    // The direction has length one, so at least one axis passes its threshold and lowers this. The
    // nearer of the two edges wins; the thresholds avoid dividing by almost nothing on rays along
    // an axis. From the middle of a 100 by 100 box, 45 degrees reaches the corner (100, 100).
    float reach = std::numeric_limits<float>::max();
    if (direction.x > 1e-6f) {
        reach = std::min(reach, (box.getMaxX() - centre.x) / direction.x);
    } else if (direction.x < -1e-6f) {
        reach = std::min(reach, (box.getMinX() - centre.x) / direction.x);
    }
    if (direction.y > 1e-6f) {
        reach = std::min(reach, (box.getMaxY() - centre.y) / direction.y);
    } else if (direction.y < -1e-6f) {
        reach = std::min(reach, (box.getMinY() - centre.y) / direction.y);
    }
    return centre + direction * reach;
}

// The vertex at a node-space point, its texture coordinates read off the sprite's own quad.
Vertex vertexAt(const Vec2& point, const Quad& local, const Quad& placed, const Color4B& color) {
    // The point's fractions across and up the local quad, which must be upright and have a width
    // and height above zero. The same fractions blend the placed corners, so rotation and skew
    // carry over.
    float s = (point.x - local.bottomLeft.x) / (local.bottomRight.x - local.bottomLeft.x);
    float t = (point.y - local.bottomLeft.y) / (local.topLeft.y - local.bottomLeft.y);
    auto mix = [s, t](float bl, float br, float tl, float tr) {
        return (bl * (1 - s) + br * s) * (1 - t) + (tl * (1 - s) + tr * s) * t;
    };
    Vertex v;
    v.x = mix(placed.bottomLeft.x, placed.bottomRight.x, placed.topLeft.x, placed.topRight.x);
    v.y = mix(placed.bottomLeft.y, placed.bottomRight.y, placed.topLeft.y, placed.topRight.y);
    v.u = mix(local.bottomLeft.u, local.bottomRight.u, local.topLeft.u, local.topRight.u);
    v.v = mix(local.bottomLeft.v, local.bottomRight.v, local.topLeft.v, local.topRight.v);
    v.r = color.r, v.g = color.g, v.b = color.b, v.a = color.a;
    return v;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    return autoreleased(timer, timer->initWithSprite(sprite));
}

ProgressTimer::~ProgressTimer() = default;

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (sprite == nullptr || !Node::init()) {
        return false;
    }
    // The sprite is held but not added as a child; draw() borrows its quad, texture and colours.
    // Its size is copied once, here.
    _sprite.reset(sprite);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    // Keeps the sweep within one turn, from 0 to 360 degrees.
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
}

ProgressTimer::Outline ProgressTimer::sectorOutline(const Rect& box) const {
    Vec2 centre(box.getMinX() + box.size.width * _midpoint.x,
                box.getMinY() + box.size.height * _midpoint.y);
    // At 25 percent the sweep is 90 degrees. For a centred 100 by 100 box the outline is then (50,
    // 50), (50, 100), the corner (100, 100) and (100, 50), which makes two triangles. A full turn
    // takes all four corners and uses the seven points Outline has room for.
    float sweep = _percentage * 3.6f;
    // Corners met on the way round, by how far round they are from twelve o'clock.
    Vec2 corners[4] = {Vec2(box.getMaxX(), box.getMaxY()), Vec2(box.getMaxX(), box.getMinY()),
                       Vec2(box.getMinX(), box.getMinY()), Vec2(box.getMinX(), box.getMaxY())};
    std::array<std::pair<float, Vec2>, 4> along;
    for (size_t i = 0; i < along.size(); ++i) {
        float turn = bearing(centre, corners[i]);
        along[i] = {_reverse ? 360.0f - turn : turn, corners[i]};
    }
    // The order in which corners are met depends on the direction and the midpoint, and the fan
    // needs them in sweep order.
    std::sort(along.begin(), along.end(),
              [](const auto& l, const auto& r) { return l.first < r.first; });
    Outline outline;
    outline.add(centre);
    outline.add(exitPoint(centre, 0.0f, box));
    for (const auto& [turn, corner] : along) {
        // A corner exactly at the end of the sweep is left out, as the exit point added last
        // already lands on it.
        if (turn < sweep) {
            outline.add(corner);
        }
    }
    outline.add(exitPoint(centre, _reverse ? 360.0f - sweep : sweep, box));
    return outline;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform) {
    if (_percentage <= 0.0f || getDisplayedOpacity() == 0 || _sprite->getTexture() == nullptr) {
        return;
    }
    // The sprite's quad in this node's space tells where its picture lies and how it maps.
    Quad local = _sprite->makeTexturedQuad(AffineTransform::identity());
    Quad placed = _sprite->makeTexturedQuad(transform);
    Rect box(local.bottomLeft.x, local.bottomLeft.y, local.bottomRight.x - local.bottomLeft.x,
             local.topLeft.y - local.bottomLeft.y);
    const Color3B& tint = getDisplayedColor();
    const Color3B& own = _sprite->getColor();
    // The sprite's own colour and opacity are multiplied in by hand, because it does not inherit
    // this node's.
    Color4B color = premultipliedColor(
        Color3B(static_cast<uint8_t>(tint.r * own.r / 255),
                static_cast<uint8_t>(tint.g * own.g / 255),
                static_cast<uint8_t>(tint.b * own.b / 255)),
        static_cast<uint8_t>(getDisplayedOpacity() * _sprite->getOpacity() / 255));
    Outline outline = sectorOutline(box);
    Vertex centre = vertexAt(outline.points[0], local, placed, color);
    // A fan of triangles, each sent as a quad whose last corner repeats the third.
    for (size_t i = 1; i + 1 < outline.count; ++i) {
        Quad triangle;
        triangle.bottomLeft = centre;
        triangle.bottomRight = vertexAt(outline.points[i], local, placed, color);
        triangle.topLeft = vertexAt(outline.points[i + 1], local, placed, color);
        triangle.topRight = triangle.topLeft;
        renderer->drawQuad(triangle, _sprite->getTexture(), _sprite->getGLProgramState(),
                           _sprite->getBlendFunc());
    }
}

}  // namespace engine
