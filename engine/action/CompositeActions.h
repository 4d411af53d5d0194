#pragma once

#include <vector>

#include "engine/base/Retained.h"
#include "engine/base/Vector.h"
#include "engine/scene/Action.h"

namespace engine {

// Runs actions one after another; time left over when one ends flows into the next, so an
// instant action in the list happens on the frame its start time is reached.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped, which lets callers leave out optional steps.
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return createWithList({actions...});
    }
    static Sequence* createWithList(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

private:
    Vector<FiniteTimeAction*> _actions;
    std::vector<double> _starts;
    // 0 waiting, 1 running, 2 finished.
    std::vector<int> _states;
};

// Runs actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... Actions>
    static Spawn* create(Actions*... actions) {
        return createWithList({actions...});
    }
    static Spawn* createWithList(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    Vector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;
    ~Repeat() override;

private:
    Retained<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _completed = 0;
};

// Restarts its action whenever it ends, carrying over the extra time; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

private:
    Retained<ActionInterval> _inner;
};

}  // namespace engine
