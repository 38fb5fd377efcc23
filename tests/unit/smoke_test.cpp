/*
 * Checks that intersecting rectangles keeps only their overlap and that the right edge is
 * exclusive.
 */
#include <gtest/gtest.h>

#include "platform/tui/core/geometry.h"

TEST(Geometry, IntersectAndContain) {
    TRect r(0, 0, 10, 5);
    r.intersect(TRect(5, 2, 20, 20));
    EXPECT_EQ(r, TRect(5, 2, 10, 5));
    EXPECT_TRUE(r.contains({5, 2}));
    EXPECT_FALSE(r.contains({10, 2}));
}
