/*
 * Follows reference counts through the autorelease pool, Vector and Retained, with a count of live
 * objects showing when each one is freed. A new object starts with one reference, which the pool
 * gives back at its drain. Holders add their own, so an object outlives the drain only while
 * something else still holds it.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/Retained.h"
#include "engine/base/Vector.h"

namespace {

// Counts live instances so a test can see exactly when one is freed.
class Counted : public engine::Ref {
public:
    static Counted* create() { return engine::autoreleased(new Counted(), true); }
    static int alive;
    ~Counted() override { --alive; }

private:
    // Private, so objects come from create() alone and start out in the pool.
    Counted() { ++alive; }
};
int Counted::alive = 0;

class RefTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drained before the counter is zeroed, since objects left in the pool would otherwise
        // take it below zero as they die.
        engine::AutoreleasePool::getInstance()->drain();
        Counted::alive = 0;
    }
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }
};

TEST_F(RefTest, AnAutoreleasedObjectNobodyRetainedIsFreedAtTheDrain) {
    Counted* object = Counted::create();
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(object));
    EXPECT_EQ(Counted::alive, 1);
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, ARetainedObjectOutlivesTheDrainUntilReleased) {
    Counted* object = Counted::create();
    object->retain();
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, VectorHoldsOneReferencePerElementAndCopiesShareThem) {
    Counted* a = Counted::create();
    Counted* b = Counted::create();
    {
        engine::Vector<Counted*> list{a, b};
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(Counted::alive, 2);
        engine::Vector<Counted*> copy = list;
        // One reference from each list; the pool's went at the drain.
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_TRUE(list.eraseObject(a));
        EXPECT_FALSE(list.eraseObject(a));
        EXPECT_EQ(a->getReferenceCount(), 1u);
        // Erasing `a` closed the gap, so `b` moved from index 1 to 0.
        EXPECT_EQ(list.getIndex(b), 0);
        EXPECT_EQ(list.getIndex(a), -1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, AssigningAnObjectToItsOwnSlotKeepsIt) {
    Counted* object = Counted::create();
    engine::Retained<Counted> slot;
    slot.reset(object);
    // The repeat must neither lose nor add a reference: one too few would free the object at the
    // drain, one too many would keep it alive after the last reset.
    slot.reset(object);
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(Counted::alive, 1);
    slot.reset();
    EXPECT_EQ(Counted::alive, 0);
}

// The holder keeps one reference for as long as it holds the object, however it lets go.
TEST_F(RefTest, ARetainedHolderKeepsOneReferenceUntilItLetsGo) {
    using engine::Retained;
    Counted* object = Counted::create();
    {
        Retained<Counted> held(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        Retained<Counted> copy = held;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        // A move hands the reference over, so the count stays at 3: the pool, `held` and `moved`.
        Retained<Counted> moved = std::move(copy);
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        // Its own holder, through a second name, as a self-assignment happens in real code.
        const Retained<Counted>& same = moved;
        moved = same;  // kept
        // `held` gives up its own reference and takes over the one in `moved`, which leaves 2 with
        // the pool's.
        held = std::move(moved);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        engine::AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(held->getReferenceCount(), 1u);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(RefTest, ResettingAHolderTakesTheNewObjectBeforeLettingGoOfTheOld) {
    engine::Retained<Counted> held(Counted::create());
    engine::AutoreleasePool::getInstance()->drain();
    ASSERT_EQ(Counted::alive, 1);
    // The holder has the sole reference here, so releasing before retaining would free the very
    // object being set.
    held.reset(held.get());
    EXPECT_EQ(Counted::alive, 1);
    Counted* next = Counted::create();
    held.reset(next);
    EXPECT_EQ(Counted::alive, 1) << "the first object is gone and the next one held";
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(held.get(), next);
    held.reset();
    EXPECT_FALSE(held);
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
