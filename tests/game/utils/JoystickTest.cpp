/*
 * Drives a virtual stick with a made-up finger and checks where its knob, thumb and direction end
 * up. A touch sets the knob at once, either snapped to an axis or free within the circle, and the
 * thumb then eases towards the knob frame by frame. A static stick keeps its centre and refuses
 * touches too far off, while a dynamic one appears wherever the finger goes down. The fixture
 * keeps one finger at a time, so each hold must be lifted before the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/2d/Sprite.h"
#include "support/EngineTest.h"
#include "utils/Joystick.h"

using engine::EventTouch;
using engine::Vec2;

namespace {

const Vec2 kCenter(260, 340);
constexpr float kRadius = 60;

class JoystickTest : public EngineTest {
protected:
    // The pad is 200 wide, so a static stick takes touches up to 200 from its centre.
    Joystick* addStick(bool isAxisSnap, bool isDynamic) {
        engine::Sprite* pad = engine::Sprite::create();
        pad->setContentSize(engine::Size(200, 200));
        engine::Sprite* thumb = engine::Sprite::create();
        Joystick* stick = Joystick::create(kCenter, kRadius, thumb, pad, isAxisSnap, isDynamic);
        scene->addChild(stick);
        return stick;
    }

    // A finger that goes down and stays there.
    engine::Touch* hold(const Vec2& at) {
        engine::Touch* finger = engine::Touch::create(0, at);
        // The touch is used over several events and frames, so the fixture owns a reference until
        // the finger is lifted.
        finger->retain();
        send(EventTouch::Phase::BEGAN, finger);
        held = finger;
        return finger;
    }
    void moveTo(const Vec2& at) {
        held->moveTo(at);
        send(EventTouch::Phase::MOVED, held);
    }
    void lift() {
        send(EventTouch::Phase::ENDED, held);
        held->release();
        // Cleared so that TearDown does not release the same touch a second time.
        held = nullptr;
    }
    void TearDown() override {
        // Several tests end with the finger still down; its reference is given back here.
        if (held != nullptr) {
            held->release();
        }
        EngineTest::TearDown();
    }

    engine::Touch* held = nullptr;
};

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << "y of (" << actual.x << ", " << actual.y << ")";
}

struct SnapCase {
    Vec2 offset;  // of the touch from the centre
    Vec2 knob;    // of the knob from the centre
    // A unit vector from the knob back to the centre, so a knob to the right gives (-1, 0).
    Vec2 direction;
};

TEST_F(JoystickTest, AxisSnapPutsTheKnobOnTheRimOfTheNearerAxis) {
    // About 42.43, the height and width of the rim's point at 45 degrees.
    const float diagonal = kRadius / std::sqrt(2.0f);
    // The offset is first stretched or cut to the rim, then its larger part is kept. For (-4, 3)
    // the length is 5, the rim point is (-48, 36), and dropping the smaller part leaves (-48, 0).
    const SnapCase cases[] = {
        // A tie goes to the vertical axis, and the knob keeps the diagonal's height.
        {Vec2(10, 10), Vec2(0, diagonal), Vec2(0, -1)},
        {Vec2(-10, -10), Vec2(0, -diagonal), Vec2(0, 1)},
        {Vec2(30, 0), Vec2(60, 0), Vec2(-1, 0)},
        {Vec2(-4, 3), Vec2(-48, 0), Vec2(1, 0)},
        {Vec2(1, -150), Vec2(0, -60), Vec2(0, 1)},
    };
    Joystick* stick = addStick(true, false);
    for (const SnapCase& c : cases) {
        hold(kCenter + c.offset);
        expectNear(stick->getKnob() - kCenter, c.knob);
        expectNear(stick->getDirection(), c.direction);
        lift();
    }
}

TEST_F(JoystickTest, ASnappedKnobNeverComesCloserThanTheDiagonalsRim) {
    Joystick* stick = addStick(true, false);
    hold(kCenter + Vec2(0.5f, 0.5f));
    // The larger part of a rim point is least on the diagonal, at 42.43, and greatest on an axis,
    // at 60. Even the tiny (0.01, 0.02) is stretched to the rim and gives about 53.7.
    for (const Vec2& offset : {Vec2(0.01f, 0.02f), Vec2(-3, 2.9f), Vec2(40, 41), Vec2(500, 1)}) {
        moveTo(kCenter + offset);
        EXPECT_GE(stick->getVelocity(), kRadius / std::sqrt(2.0f) - 0.001f);
        EXPECT_LE(stick->getVelocity(), kRadius + 0.001f);
    }
    // A finger exactly on the centre has no length to scale by, so the direction must be zero.
    moveTo(kCenter);
    EXPECT_EQ(stick->getDirection(), Vec2());
}

TEST_F(JoystickTest, AFreeKnobFollowsTheFingerInsideTheCircleAndStopsAtItsRim) {
    Joystick* stick = addStick(false, false);
    hold(kCenter + Vec2(10, 10));
    expectNear(stick->getKnob() - kCenter, Vec2(10, 10));
    moveTo(kCenter + Vec2(0, 300));
    expectNear(stick->getKnob() - kCenter, Vec2(0, 60));
    EXPECT_FLOAT_EQ(stick->getVelocity(), 60);
    expectNear(stick->getDirection(), Vec2(0, -1));
}

TEST_F(JoystickTest, AStaticStickRefusesTouchesBeyondItsTouchRadius) {
    Joystick* stick = addStick(true, false);
    EXPECT_FLOAT_EQ(stick->getTouchRadius(), 200);
    // 201 lies just beyond the radius of 200, and -199 further down just within it.
    hold(kCenter + Vec2(201, 0));
    EXPECT_EQ(stick->getKnob(), kCenter);
    moveTo(kCenter + Vec2(30, 0));
    EXPECT_EQ(stick->getKnob(), kCenter) << "a refused touch must not steer later";
    lift();
    hold(kCenter + Vec2(-199, 0));
    expectNear(stick->getKnob() - kCenter, Vec2(-60, 0));
}

TEST_F(JoystickTest, ADynamicStickShowsAndCentresWhereTheFingerGoesDown) {
    Joystick* stick = addStick(false, true);
    EXPECT_FALSE(stick->isVisible());
    EXPECT_EQ(stick->getCenter(), Vec2());
    // Far more than 200 from kCenter, so the static stick's limit clearly does not apply here.
    const Vec2 down(1500, 900);
    hold(down);
    EXPECT_TRUE(stick->isVisible());
    EXPECT_EQ(stick->getCenter(), down);
    EXPECT_EQ(stick->getChildByTag(Joystick::kPadTag)->getPosition(), down);
    EXPECT_EQ(stick->getThumb()->getPosition(), down);
    moveTo(down + Vec2(-20, 0));
    expectNear(stick->getDirection(), Vec2(1, 0));
    lift();
    EXPECT_FALSE(stick->isVisible());
    // After the lift the knob rests at the place last touched, not at the centre given at
    // creation.
    EXPECT_EQ(stick->getKnob(), down);
}

TEST_F(JoystickTest, TheThumbCoversHalfTheRemainingWayEachFrame) {
    Joystick* stick = addStick(true, false);
    engine::Sprite* thumb = stick->getThumb();
    hold(kCenter + Vec2(0, 50));
    // The touch at 50 snaps the knob to 60. The thumb goes from 0 to 30, then adds half of the
    // remaining 30 and reaches 45.
    step(1);
    expectNear(thumb->getPosition() - kCenter, Vec2(0, 30));
    step(1);
    expectNear(thumb->getPosition() - kCenter, Vec2(0, 45));
    lift();
    EXPECT_EQ(stick->getKnob(), kCenter) << "the knob returns at once";
    step(1);
    expectNear(thumb->getPosition() - kCenter, Vec2(0, 22.5f));
    // Ten more halvings bring 22.5 down to about 0.02, under the limit of 0.05.
    step(10);
    EXPECT_LT(thumb->getPosition().distance(kCenter), 0.05f);
}

TEST_F(JoystickTest, AnInactiveStickTakesNoTouchAndHoldsItsThumb) {
    Joystick* stick = addStick(true, false);
    stick->Inactive();
    EXPECT_FALSE(stick->isActive());
    hold(kCenter + Vec2(0, 50));
    step(2);
    EXPECT_EQ(stick->getKnob(), kCenter);
    lift();
    stick->Active();
    hold(kCenter + Vec2(0, 50));
    // Exactly 30 after one step shows that the thumb was still at the centre, so the two steps
    // while inactive did not move it.
    step(1);
    expectNear(stick->getThumb()->getPosition() - kCenter, Vec2(0, 30));
}

}  // namespace
