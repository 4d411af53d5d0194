#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "arena/ContactGrid.h"
#include "world/MovingObject.h"

namespace {

// A point of the battlefield with the grid's place on it, as every world object has.
struct Thing {
    engine::Vec2 at;
    float reach = 0.0f;
    bool kept = false;
    uint64_t order = 0;  // when it was kept
    MovingObject::GridPlace place;

    const engine::Vec2& getPosition() const { return at; }
    MovingObject::GridPlace& getGridPlace() { return place; }
};

const engine::Size kField(1000, 600);

bool touches(const Thing& thing, const engine::Rect& box) {
    return thing.at.x + thing.reach >= box.getMinX() && thing.at.x - thing.reach <= box.getMaxX() &&
           thing.at.y + thing.reach >= box.getMinY() && thing.at.y - thing.reach <= box.getMaxY();
}

// Things kept, moved (also off the field and back) and taken out at random, each search
// checked against a look at every thing: it holds every kept thing that touches the box,
// nothing taken out, each once, oldest first.
TEST(ContactGridTest, ASearchHoldsEveryKeptThingNearTheBoxOldestFirst) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> x(-100.0f, kField.width + 100.0f);
    std::uniform_real_distribution<float> y(-100.0f, kField.height + 100.0f);
    std::uniform_real_distribution<float> size(0.0f, 90.0f);
    std::vector<std::unique_ptr<Thing>> things;
    for (int i = 0; i < 300; ++i) {
        things.push_back(std::make_unique<Thing>());
    }
    ContactGrid<Thing> grid;
    grid.reset(kField);
    uint64_t kept = 0;
    for (int round = 0; round < 3000; ++round) {
        Thing& thing = *things[random() % things.size()];
        switch (random() % 3) {
            case 0:
                if (!thing.kept) {
                    thing.at = {x(random), y(random)};
                    thing.reach = size(random) / 2.0f;
                    thing.kept = true;
                    thing.order = kept++;
                    grid.insert(&thing, thing.reach);
                }
                break;
            case 1:
                thing.at = {x(random), y(random)};
                grid.move(&thing);
                break;
            default:
                thing.kept = false;
                grid.remove(&thing);
        }
        const engine::Rect box(x(random), y(random), size(random), size(random));
        std::vector<const Thing*> expected;
        for (const auto& each : things) {
            if (each->kept && touches(*each, box)) {
                expected.push_back(each.get());
            }
        }
        std::sort(expected.begin(), expected.end(),
                  [](const Thing* a, const Thing* b) { return a->order < b->order; });
        std::vector<const Thing*> found;
        for (const auto& entry : grid.near(box)) {
            ASSERT_TRUE(entry.object->kept) << "round " << round;
            if (touches(*entry.object, box)) {
                found.push_back(entry.object);
            }
        }
        ASSERT_EQ(found, expected) << "round " << round;
    }
}

// A thing that goes from one grid to another is kept by the second only, and one kept before
// a grid was emptied is not kept after.
TEST(ContactGridTest, AThingIsKeptByTheGridThatTookItLast) {
    Thing thing;
    thing.at = {500, 300};
    const engine::Rect around(490, 290, 20, 20);
    ContactGrid<Thing> first;
    ContactGrid<Thing> second;
    first.reset(kField);
    second.reset(kField);
    first.insert(&thing, 5);
    first.remove(&thing);
    second.insert(&thing, 5);
    thing.at = {100, 100};
    first.move(&thing);
    EXPECT_TRUE(first.near(around).empty());
    second.move(&thing);
    EXPECT_TRUE(second.near(around).empty());
    EXPECT_EQ(second.near(engine::Rect(90, 90, 20, 20)).size(), 1u);

    second.reset(kField);
    second.move(&thing);
    second.remove(&thing);
    EXPECT_TRUE(second.near(engine::Rect(0, 0, kField.width, kField.height)).empty());
}

}  // namespace
