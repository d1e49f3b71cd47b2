// tests/foundation/containers/single_range_test.cpp - SingleRange equality, intersection, extension, text.
#include "foundation/containers/single_range.h"

#include <gtest/gtest.h>

TEST(SingleRangeTest, InvalidRangesAreAllEqual) {
  EXPECT_EQ(SingleRange(5, 4), SingleRange(100, -100));
  EXPECT_NE(SingleRange(5, 4), SingleRange(4, 4));
  EXPECT_EQ(SingleRange(2, 7), SingleRange(2, 7));
  EXPECT_NE(SingleRange(2, 7), SingleRange(2, 8));
}

TEST(SingleRangeTest, IntersectAndExtend) {
  SingleRange r(2, 7);
  r.intersect(SingleRange(5, 10));
  EXPECT_EQ(r, SingleRange(5, 7));
  r.intersect(SingleRange(8, 9));
  EXPECT_FALSE(r.isValid());
  SingleRange e(2, 7);
  e.extend(SingleRange(-1, 3));
  EXPECT_EQ(e, SingleRange(-1, 7));
}

TEST(SingleRangeTest, Text) {
  EXPECT_STREQ(SingleRange(5, 5).toString().c_str(), "[5]");
  EXPECT_STREQ(SingleRange(-3, 7).toString().c_str(), "[-3-7]");
}
