#pragma once

#include "engine/base/Retained.h"
#include "engine/scene/Action.h"

namespace engine {

// Runs an action through a curve of its progress. The curve starts at 0 and ends exactly at 1.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return _inner.get(); }

protected:
    bool initWithAction(ActionInterval* action);
    virtual float ease(float progress) const = 0;

    Retained<ActionInterval> _inner;
};

// progress^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    EaseIn* reverse() const override;

private:
    float ease(float progress) const override;
    float _rate = 1.0f;
};

// progress^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    EaseOut* reverse() const override;

private:
    float ease(float progress) const override;
    float _rate = 1.0f;
};

// Pulls back a little before going forward.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

private:
    float ease(float progress) const override;
};

// Overshoots a little before settling.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

private:
    float ease(float progress) const override;
};

}  // namespace engine
