#pragma once

#include "engine/scene/Action.h"

// Jolts the target to a random spot around where it stood at the start, every step. It ends
// wherever the last step put it; callers that need the exact place set it again.
class Shake : public engine::ActionInterval {
public:
    static Shake* create(float duration, float strength);
    static Shake* create(float duration, float strengthX, float strengthY);

    Shake* clone() const override;
    Shake* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float progress) override;

private:
    Shake() = default;
    bool initWithDuration(float duration, float strengthX, float strengthY);

    float _initialX = 0.0f;
    float _initialY = 0.0f;
    float _strengthX = 0.0f;
    float _strengthY = 0.0f;
};
