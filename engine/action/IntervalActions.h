/*
 * Actions that change a target over a duration. Each is described by the values passed to create,
 * and clone and reverse build new actions from those values alone, so nothing recorded during a
 * run carries over. Kinds that hold an absolute end clone with that end, while those that hold a
 * delta can also be reversed by negating it.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(_duration); }
    // A wait is the same in both directions.
    DelayTime* reverse() const override { return clone(); }
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    // For the next run of a move kept to run again.
    void setEndPosition(const Vec2& position) { _end = position; }
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    // Copies the end as it is now, so a clone made after setEndPosition goes to the new place.
    MoveTo* clone() const override { return create(_duration, _end); }

private:
    Vec2 _start;
    Vec2 _end;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    MoveBy* clone() const override { return create(_duration, _delta); }
    // A delta of (10, 0) becomes (-10, 0) over the same time, applied from wherever the target is
    // then.
    MoveBy* reverse() const override { return create(_duration, -_delta); }

private:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    // Goes through the two-axis overload, so an uneven scale such as 1 by 2 survives cloning.
    ScaleTo* clone() const override { return create(_duration, _endX, _endY); }

private:
    float _startX = 1.0f, _startY = 1.0f;
    float _endX = 1.0f, _endY = 1.0f;
};

// Turns to an angle the short way round and ends exactly on it.
class RotateTo : public ActionInterval {
public:
    // From 350 to 10 degrees the short way is 20 degrees forward, not 340 back.
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateTo* clone() const override { return create(_duration, _end); }

private:
    float _start = 0.0f;
    float _end = 0.0f;
    float _turn = 0.0f;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    RotateBy* clone() const override { return create(_duration, _delta); }
    // A turn of 90 degrees reverses to -90, with no absolute angle involved.
    RotateBy* reverse() const override { return create(_duration, -_delta); }

private:
    float _delta = 0.0f;
    float _start = 0.0f;
};

class FadeTo : public ActionInterval {
public:
    // Opacity runs from 0 to 255; a larger integer wraps on conversion, so 256 would arrive as 0.
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    FadeTo* clone() const override { return create(_duration, _end); }

protected:
    uint8_t _start = 255;
    uint8_t _end = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    // Without this override FadeTo's clone would return a plain FadeTo, and the copy would lose
    // this class's reverse.
    FadeIn* clone() const override { return create(_duration); }
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(_duration); }
    // Typed as FadeTo, the base both fades share, so the result need not be a FadeOut.
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    // Uses the Color3B overload, passing the end colour whole.
    TintTo* clone() const override { return create(_duration, _end); }

private:
    Color3B _start;
    Color3B _end;
};

// Hides and shows the target `times` times; the target's visibility is restored at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Blink* clone() const override { return create(_duration, _times); }
    Blink* reverse() const override { return clone(); }

private:
    int _times = 1;
    // Belongs to one run: clone passes on only the duration and count, so a copy begins with the
    // default here.
    bool _originalVisible = true;
};

// Moves by `delta` while hopping `jumps` times to `height` above the straight line.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    JumpBy* clone() const override { return create(_duration, _delta, _height, _jumps); }
    // Only the delta is negated. A jump by (100, 0) with height 50 comes back by (-100, 0) and
    // still hops upwards.
    JumpBy* reverse() const override { return create(_duration, -_delta, _height, _jumps); }

private:
    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 1;
    Vec2 _start;
};

}  // namespace engine
