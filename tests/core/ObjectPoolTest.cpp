/*
 * Follows numbered chips through ObjectPool to show which object comes out, when a new one is made
 * and who keeps it alive. Maker numbers its chips from 1 in the order they are made, so a serial
 * tells a pooled chip from a fresh one. The factory writes to its Maker, which therefore has to
 * outlive the pool's use of it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/util/ObjectPool.h"

using namespace rdv;

namespace {

struct Chip {
    int serial;
};

struct Maker {
    int made = 0;
    ObjectPool<Chip>::Factory factory() {
        return [this] { return std::make_shared<Chip>(Chip{++made}); };
    }
};

}  // namespace

TEST(ObjectPool, HandsOutTheMostRecentlyPooledObjectThenMakesNewOnes) {
    Maker maker;
    // Chips 1 and 2 are made at once; they come back as 2, then 1, and the empty pool makes 3.
    ObjectPool<Chip> pool(maker.factory(), true, 2);
    EXPECT_EQ(maker.made, 2);
    EXPECT_EQ(pool.retrive()->serial, 2);
    EXPECT_EQ(pool.retrive()->serial, 1);
    EXPECT_EQ(pool.retrive()->serial, 3);
}

TEST(ObjectPool, RecycleAboveTheMaximumDropsTheObjectJustGivenBack) {
    Maker maker;
    ObjectPool<Chip> pool(maker.factory(), true, 2, 2);
    auto third = std::make_shared<Chip>(Chip{99});
    pool.recycle(third);
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_EQ(third.use_count(), 1);  // the pool kept no reference
    EXPECT_EQ(pool.retrive()->serial, 2);
}

TEST(ObjectPool, CreateOnNeedMakesNothingUpFront) {
    Maker maker;
    // Without the last argument the 5 would ask for five chips in the constructor.
    ObjectPool<Chip> pool(maker.factory(), true, 5, std::nullopt, true);
    EXPECT_EQ(maker.made, 0);
    EXPECT_EQ(pool.retrive()->serial, 1);
}

TEST(ObjectPool, WithoutHoldingReferencesAnObjectNobodyHoldsIsGone) {
    Maker maker;
    ObjectPool<Chip> pool(maker.factory(), false, 0);
    auto kept = std::make_shared<Chip>(Chip{7});
    pool.recycle(kept);
    pool.recycle(std::make_shared<Chip>(Chip{8}));  // nobody else holds this one
    EXPECT_EQ(pool.retrive()->serial, 7);          // 8 was gone, 7 is still held by `kept`
    EXPECT_EQ(pool.retrive()->serial, 1);          // empty: a new one
}

TEST(ObjectPool, DisposeReleasesThePooledObjects) {
    Maker maker;
    ObjectPool<Chip> pool(maker.factory(), true, 0);
    auto chip = std::make_shared<Chip>(Chip{1});
    pool.recycle(chip);
    EXPECT_EQ(chip.use_count(), 2);
    pool.dispose();
    EXPECT_EQ(chip.use_count(), 1);
}

TEST(ObjectPool, RefusesAMissingFactory) {
    // Caught by hand rather than with EXPECT_THROW because the message is checked too.
    try {
        ObjectPool<Chip> pool(nullptr, true);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "objectFactory should be a function");
    }
}
