#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "arena/ContactGrid.h"
#include "world/MovingObject.h"

namespace {

// A shape on the battlefield with the grid's place on it, as every world object has.
struct Thing {
    engine::Vec2 at;
    float reach = 0.0f;
    bool kept = false;
    uint64_t order = 0;  // when it was kept
    MovingObject::GridPlace place;

    const engine::Vec2& getPosition() const { return at; }
    MovingObject::GridPlace& getGridPlace() { return place; }
    engine::Rect bounds() const {
        return engine::Rect(at.x - reach, at.y - reach, 2.0f * reach, 2.0f * reach);
    }
};

const engine::Size kField(1000, 600);

// Within `slack` of the box, or touching it with none.
bool touches(const Thing& thing, const engine::Rect& box, float slack = 0.0f) {
    const float reach = thing.reach + slack;
    return thing.at.x + reach >= box.getMinX() && thing.at.x - reach <= box.getMaxX() &&
           thing.at.y + reach >= box.getMinY() && thing.at.y - reach <= box.getMaxY();
}

// Things kept, moved (also off the field and back), grown and taken out at random, each search
// checked against a look at every thing: it holds every kept thing that touches the box and
// only those, each once, oldest first.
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
                    grid.insert(&thing, thing.bounds());
                }
                break;
            case 1:
                if (random() % 2 == 0) {
                    thing.at = {x(random), y(random)};
                } else {
                    thing.reach = size(random) / 2.0f;
                }
                grid.move(&thing, thing.bounds());
                break;
            default:
                thing.kept = false;
                grid.remove(&thing);
        }
        const engine::Rect box(x(random), y(random), size(random), size(random));
        std::vector<const Thing*> found;
        for (const auto& entry : grid.near(box)) {
            found.push_back(entry.object);
        }
        ASSERT_TRUE(
            std::is_sorted(found.begin(), found.end(),
                           [](const Thing* a, const Thing* b) { return a->order <= b->order; }))
            << "round " << round;
        for (const auto& each : things) {
            const bool isFound = std::count(found.begin(), found.end(), each.get()) == 1;
            if (each->kept && touches(*each, box)) {
                ASSERT_TRUE(isFound) << "round " << round;
            }
            if (isFound) {
                // A pixel's leeway, for rounding.
                ASSERT_TRUE(each->kept && touches(*each, box, 1.0f)) << "round " << round;
            }
        }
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
    thing.reach = 5;
    first.insert(&thing, thing.bounds());
    first.remove(&thing);
    second.insert(&thing, thing.bounds());
    thing.at = {100, 100};
    first.move(&thing, thing.bounds());
    EXPECT_TRUE(first.near(around).empty());
    second.move(&thing, thing.bounds());
    EXPECT_TRUE(second.near(around).empty());
    EXPECT_EQ(second.near(engine::Rect(90, 90, 20, 20)).size(), 1u);

    second.reset(kField);
    second.move(&thing, thing.bounds());
    second.remove(&thing);
    EXPECT_TRUE(second.near(engine::Rect(0, 0, kField.width, kField.height)).empty());
}

}  // namespace
