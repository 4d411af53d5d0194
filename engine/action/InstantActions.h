/*
 * Actions that do all their work in a single update and ignore the progress value passed to it.
 * Their only state is what create was given, so a clone is simply another create with the stored
 * values.
 */
#pragma once

#include <functional>

#include "engine/base/Vec2.h"
#include "engine/scene/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    void update(float progress) override;
    CallFunc* clone() const override;
    // A call has no opposite, so reversing runs the same callback again.
    CallFunc* reverse() const override { return clone(); }

private:
    std::function<void()> _callback;
};

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float progress) override;
    Show* clone() const override { return create(); }
    // Gives a Hide, which is declared further down, so the return type is the shared base.
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float progress) override;
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float progress) override;
    Place* clone() const override { return create(_position); }

private:
    // The position set by update; the one the target had before is not kept.
    Vec2 _position;
};

// Takes the target out of the scene graph, with clean-up unless told otherwise.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float progress) override;
    RemoveSelf* clone() const override { return create(_cleanup); }

private:
    bool _cleanup = true;
};

}  // namespace engine
