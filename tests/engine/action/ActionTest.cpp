/*
 * Runs actions on nodes of a scene, steps the engine frame by frame and compares the state the
 * node ends in with the one the action promises. The fixture puts a new node under the scene
 * before each test, and frames pass at sixty to the second, so step(60) plays a one-second action.
 * Targets an action must land on are mostly compared exactly, while values read partway or summed
 * over frames get a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ActionTest : public EngineTest {
protected:
    // The base set-up has to come first, since the lines after it use `scene`, which this class
    // does not set itself.
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }

    // A plain pointer without a retain of its own; being a child of the scene keeps the node
    // alive.
    Node* node = nullptr;
};

TEST_F(ActionTest, SequenceEndsExactlyOnTargetAndCallsBackOnTheRightFrame) {
    // Neither the start nor the target has an exact binary form, so an end worked out as start
    // plus distance could miss the target by a rounding error, which the exact comparison at frame
    // 60 would show.
    node->setPosition(0.1f, 0.3f);
    int calledOnFrame = 0;
    // Shared with the callback by reference, so the callback records the frame being stepped when
    // it runs. The first loop leaves it at 60, which matches the single step after it.
    int frame = 0;
    node->runAction(Sequence::create(MoveTo::create(1.0f, Vec2(100.7f, -33.3f)),
                                     DelayTime::create(0.5f),
                                     CallFunc::create([&] { calledOnFrame = frame; })));
    for (frame = 1; frame <= 59; ++frame) {
        step(1);
    }
    EXPECT_NE(node->getPosition(), Vec2(100.7f, -33.3f));
    step(1);  // frame 60: one second
    EXPECT_EQ(node->getPosition(), Vec2(100.7f, -33.3f));
    for (frame = 61; frame <= 100; ++frame) {
        step(1);
    }
    // 1.0 s of moving and 0.5 s of delay make 60 + 30 = 90 frames. The loop runs ten frames
    // further, so a late or second call would leave a higher number here.
    EXPECT_EQ(calledOnFrame, 90);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, IntervalActionsEndInTheirEndStates) {
    // Each action comes from a function, so it is created just before it runs and need not outlive
    // the frames stepped for earlier cases.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<void(Node*)> check;
    } cases[] = {
        {"Spawn",
         [] {
             // The parts differ in length, so the move and the turn, done after 0.3 and 0.5 s,
             // must hold their end states until the scaling ends at 0.7 s.
             return Spawn::create(MoveBy::create(0.3f, Vec2(10, 20)), ScaleTo::create(0.7f, 2.5f),
                                  RotateBy::create(0.5f, 33.0f));
         },
         [](Node* n) {
             EXPECT_EQ(n->getPosition(), Vec2(10, 20));
             EXPECT_EQ(n->getScale(), 2.5f);
             EXPECT_EQ(n->getRotation(), 33.0f);
         }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(1.5f, 0)), 3); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 4.5f); }},
        {"Blink", [] { return Blink::create(0.4f, 3); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"EaseIn", [] { return EaseIn::create(ScaleTo::create(0.15f, 2.0f), 0.3f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 2.0f); }},
        {"EaseOut", [] { return EaseOut::create(MoveTo::create(0.3f, Vec2(7, 8)), 0.3f); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7, 8)); }},
        {"EaseBackIn", [] { return EaseBackIn::create(ScaleTo::create(0.2f, 1.0f)); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 1.0f); }},
        {"EaseBackOut", [] { return EaseBackOut::create(MoveTo::create(0.2f, Vec2(-3, 9))); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-3, 9)); }},
        {"FadeOut", [] { return FadeOut::create(1.0f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", [] { return TintTo::create(0.2f, 255, 128, 0); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 128, 0)); }},
        {"JumpBy", [] { return JumpBy::create(0.1f, Vec2(0, 0), 30, 1); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0, 0)); }},
        {"RotateTo the short way", [] { return RotateTo::create(0.25f, 10.0f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 10.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* target = Node::create();
        scene->addChild(target);
        // No case ends at this scale, so the scale checks cannot pass on an action that did
        // nothing.
        target->setScale(0.3f);
        target->runAction(c.make());
        // The longest case, FadeOut, lasts 1.0 s or 60 frames; one more frame leaves room for it
        // to be finished and taken off the node.
        step(61);
        c.check(target);
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, RotateToTurnsTheShortWayRound) {
    node->setRotation(350.0f);
    node->runAction(RotateTo::create(1.0f, 10.0f));
    // Halfway is 350 + 10 = 360, expected as it is and not wrapped to 0. The long way round would
    // read 350 - 170 = 180.
    step(30);
    EXPECT_NEAR(node->getRotation(), 360.0f, 0.01f);  // half of a 20° turn, not of -340°
}

TEST_F(ActionTest, BlinkTogglesVisibilityWhileRunning) {
    node->runAction(Blink::create(1.0f, 2));
    int hiddenFrames = 0;
    // Stops one frame short of the full second, so that only frames with the blink still running
    // are counted.
    for (int i = 0; i < 59; ++i) {
        step(1);
        hiddenFrames += node->isVisible() ? 0 : 1;
    }
    // Two blinks in 60 frames take 30 each, hidden for half of that, so 2 x 15 = 30; the tolerance
    // covers frames that fall on a switch.
    EXPECT_NEAR(hiddenFrames, 30, 2);
}

TEST_F(ActionTest, StopAllActionsStopsThemWhereTheyAre) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // An endless action beside a finite one, so the stop has to end both kinds.
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
    step(30);
    node->stopAllActions();
    Vec2 where = node->getPosition();
    float angle = node->getRotation();
    step(30);
    EXPECT_EQ(node->getPosition(), where);
    EXPECT_EQ(node->getRotation(), angle);
    EXPECT_NEAR(where.x, 30.0f, 0.01f);
}

// A node keeps its place in the action manager between runs of actions; what it starts after
// all of its actions ended starts as on a node met for the first time, so a pause that held
// the old ones does not hold the new.
TEST_F(ActionTest, ActionsStartedAfterAllEndedRunAgainAndAnOldPauseDoesNotHoldThem) {
    Action* spin = RepeatForever::create(RotateBy::create(1.0f, 360.0f));
    spin->retain();  // kept to run again, as a tank keeps its tracks'
    node->runAction(spin);
    step(15);
    node->pause();
    node->stopAllActions();
    node->runAction(spin);
    step(15);
    // Each run of 15 frames turns a quarter of 360°, so 90 + 90 = 180. Were the old pause still in
    // force, the angle would have stayed at 90.
    EXPECT_NEAR(node->getRotation(), 180.0f, 0.01f);
    node->stopAllActions();
    // Pairs with the retain above and comes after the last use of `spin`.
    spin->release();
    node->runAction(MoveBy::create(0.5f, Vec2(60, 0)));
    step(30);
    EXPECT_NEAR(node->getPosition().x, 60.0f, 0.01f);
}

TEST_F(ActionTest, StopByTagLeavesTheOthersRunning) {
    Action* move = MoveBy::create(1.0f, Vec2(60, 0));
    move->setTag(7);
    node->runAction(move);
    node->runAction(ScaleTo::create(1.0f, 3.0f));
    EXPECT_EQ(node->getActionByTag(7), move);
    // Stopped before any frame has passed, so x must stay at 0 while the untagged scaling plays
    // its full second.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    step(60);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getScale(), 3.0f);
}

TEST_F(ActionTest, APausedDirectorMovesNothing) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    director()->pause();
    step(30);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    director()->resume();
    // The paused frames must not have advanced the move, so a whole second is stepped from here.
    step(60);
    EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionTest, RepeatForeverCarriesOverTheExtraTime) {
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    // 0.25 s over rounds of 0.1 s gives 2.5 moves of 1 each. Dropping the time left over when a
    // round ends would give less.
    step(1, 0.25f);  // two and a half rounds in one long frame
    EXPECT_NEAR(node->getPositionX(), 2.5f, 1e-4f);
}

TEST_F(ActionTest, RemoveSelfAtTheEndOfASequenceFreesTheNodeSafely) {
    bool removed = false;
    Node* effect = Node::create();
    // The checks below read the node after it has left the scene; without this reference it could
    // be freed by then.
    effect->retain();
    scene->addChild(effect);
    effect->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                       CallFunc::create([&removed] { removed = true; })));
    // 0.1 s is six frames, so the delay runs out and the removal happens within this step.
    step(6);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only `node` is left
    // Removing with clean-up stopped the sequence, so the step after it never ran.
    EXPECT_FALSE(removed);
    EXPECT_EQ(effect->getReferenceCount(), 1u);  // nothing but this test holds it any more
    effect->release();
}

TEST_F(ActionTest, ReverseAndCloneGiveIndependentActions) {
    auto* move = MoveBy::create(0.5f, Vec2(10, 0));
    Node* other = Node::create();
    scene->addChild(other);
    // The clone runs on another node and must end at 10 and stay there, whatever happens to the
    // original and its reverse.
    other->runAction(move->clone());
    auto* sequence = Sequence::create(move, FadeOut::create(0.5f));
    // Each half lasts one second: forwards the node moves to 10 and then fades out, and backwards
    // it fades in first and then returns to 0.
    node->runAction(Sequence::create(sequence, sequence->reverse()));
    step(60);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(other->getPositionX(), 10.0f);
    step(60);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(other->getPositionX(), 10.0f);
    // MoveTo knows its target but not where it will start, so it has no reverse, and one such part
    // leaves the whole sequence without one.
    EXPECT_EQ(Sequence::create(MoveTo::create(1, Vec2()), DelayTime::create(1))->reverse(),
              nullptr);
}

TEST_F(ActionTest, InstantActionsInASequence) {
    node->setVisible(false);
    node->runAction(Sequence::create(Show::create(), Place::create(Vec2(5, 6)),
                                     DelayTime::create(0.1f), Hide::create()));
    // Show and Place take no time, so both must have acted within the first frame, before the
    // delay is over.
    step(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    // The delay is six frames long; with the one above this makes seven, enough for Hide to have
    // run.
    step(6);
    EXPECT_FALSE(node->isVisible());
}

}  // namespace
