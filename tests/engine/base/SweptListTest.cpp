/*
 * Drives a SweptList of raw Item pointers whose traits read a flag on the item and write its id to
 * a log on disposal, so a test can compare which items left the list and in what order. The list
 * does not watch the flag: a test sets it first and then calls noteRemoved. The tests own the
 * items, so disposal here only logs and frees nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/SweptList.h"

namespace {

struct Item {
    int id = 0;
    bool removed = false;
    // Has to point at a log before the item can be disposed, since dispose writes through it
    // unconditionally.
    std::vector<int>* disposed = nullptr;
    std::function<void()> onDispose;
};

struct ItemTraits {
    static bool isRemoved(Item* const& item) { return item->removed; }
    static void dispose(Item*& item) {
        item->disposed->push_back(item->id);
        if (item->onDispose) {
            item->onDispose();
        }
    }
};

using List = engine::SweptList<Item*, ItemTraits>;

std::vector<int> ids(List& list) {
    std::vector<int> result;
    for (size_t i = 0; i < list.size(); ++i) {
        result.push_back(list[i]->id);
    }
    return result;
}

TEST(SweptListTest, AWalkSeesRemovalsAsMarksAndAdditionsOnlyAfterItEnds) {
    std::vector<int> disposed;
    Item items[4] = {{1, false, &disposed, {}},
                     {2, false, &disposed, {}},
                     {3, false, &disposed, {}},
                     {4, false, &disposed, {}}};
    List list;
    for (int i = 0; i < 3; ++i) {
        list.add(&items[i]);
    }
    {
        List::Walk outer(list);
        {
            List::Walk inner(list);
            items[0].removed = true;
            list.noteRemoved();
            list.add(&items[3]);
        }
        // The inner walk ended, the outer still runs: nothing moved yet.
        EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(disposed.empty());
    }
    // The end of the outer walk does both pending jobs: item 1 is swept and item 4 joins at the
    // back.
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(disposed, std::vector<int>{1});
}

TEST(SweptListTest, OutsideAWalkMarkedItemsGoOnceTheyAreHalfTheList) {
    std::vector<int> disposed;
    // Sized up front, because the list keeps pointers to these elements and growing the vector
    // would move them.
    std::vector<Item> items(4);
    List list;
    for (int i = 0; i < 4; ++i) {
        items[static_cast<size_t>(i)] = Item{i, false, &disposed, {}};
        list.add(&items[static_cast<size_t>(i)]);
    }
    items[1].removed = true;
    list.noteRemoved();
    items[2].removed = true;
    list.noteRemoved();
    EXPECT_EQ(list.size(), 4u);  // two of four: not yet more than half
    // With this mark three of four are gone, more than half, so noteRemoved sweeps without a call
    // to settle.
    items[0].removed = true;
    list.noteRemoved();
    EXPECT_EQ(ids(list), std::vector<int>{3});
    EXPECT_EQ(disposed, (std::vector<int>{0, 1, 2}));
}

// Disposing may end in a destructor that removes something else from the same list.
TEST(SweptListTest, ADisposalThatRemovesAnotherItemIsSweptToo) {
    std::vector<int> disposed;
    Item items[3] = {
        {1, false, &disposed, {}}, {2, false, &disposed, {}}, {3, false, &disposed, {}}};
    List list;
    for (Item& item : items) {
        list.add(&item);
    }
    // Runs while item 1 is being disposed, so noteRemoved and settle are entered again from inside
    // a sweep. Item 2 must still be disposed exactly once, after item 1.
    items[0].onDispose = [&] {
        items[1].removed = true;
        list.noteRemoved();
        list.settle();
    };
    items[0].removed = true;
    list.noteRemoved();
    list.settle();
    EXPECT_EQ(ids(list), std::vector<int>{3});
    EXPECT_EQ(disposed, (std::vector<int>{1, 2}));
}

}  // namespace
