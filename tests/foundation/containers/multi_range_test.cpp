// tests/foundation/containers/multi_range_test.cpp - MultiRange set operations against a plain set of integers.
#include "foundation/containers/multi_range.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"

#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>

namespace {

std::string text(const MultiRange& r) { return r.toString().c_str(); }

MultiRange rangesOf(std::initializer_list<SingleRange> ranges) {
  MultiRange r;
  for (SingleRange s : ranges) r.add(s);
  return r;
}

// The sorted, disjoint, non-touching form every MultiRange must keep.
void expectCanonical(const MultiRange& r) {
  for (int i = 0; i < r.rangeCount(); i++) {
    SingleRange s = r.getRange(i);
    EXPECT_LE(s.begin, s.end) << text(r);
    if (i > 0) {
      EXPECT_GT((long long)s.begin, (long long)r.getRange(i - 1).end + 1) << text(r);
    }
  }
}

}  // namespace

TEST(MultiRangeTest, AddMergesOverlappingAndTouchingRanges) {
  MultiRange r;
  r.add(3, 5);
  r.add(7, 9);
  EXPECT_EQ(text(r), "[3-5,7-9]");
  r.add(6, 6);
  EXPECT_EQ(text(r), "[3-9]");
  r.remove(5, 6);
  EXPECT_EQ(text(r), "[3-4,7-9]");
  r.remove(0, 100);
  EXPECT_TRUE(r.isEmpty());
  EXPECT_EQ(text(r), "[]");
}

TEST(MultiRangeTest, TextOfSinglesAndRanges) {
  MultiRange r;
  for (int x : {7, 2, 1, 3}) r.add(x, x);
  EXPECT_EQ(text(r), "[1-3,7]");
  EXPECT_STREQ(r.debugString().c_str(), ".XXX...X");
  EXPECT_STREQ(MultiRange().debugString().c_str(), ".");
}

TEST(MultiRangeTest, ReversedArgumentsAndBadIndexes) {
  MultiRange r(1, 3);
  r.add(5, 4);
  EXPECT_EQ(text(r), "[1-3]");
  r.remove(5, 4);
  EXPECT_EQ(text(r), "[1-3]");
  EXPECT_EQ(r.getRange(-1), SingleRange(0, 0));
  EXPECT_EQ(r.getRange(1), SingleRange(0, 0));
  EXPECT_EQ(MultiRange().getOuterBounds(), SingleRange(0, 0));
  r.intersect(5, 4);
  EXPECT_TRUE(r.isEmpty());
}

TEST(MultiRangeTest, FindRangeAndContains) {
  MultiRange r = rangesOf({{3, 4}, {7, 9}});
  const struct { int pos; int range; bool inside; } cases[] = {
      {2, -1, false}, {3, 0, true}, {4, 0, true}, {6, 0, false},
      {7, 1, true}, {9, 1, true}, {10, 1, false},
  };
  for (auto c : cases) {
    EXPECT_EQ(r.findRange(c.pos), c.range) << c.pos;
    EXPECT_EQ(r.contains(c.pos), c.inside) << c.pos;
  }
  EXPECT_EQ(MultiRange().findRange(0), -1);
  EXPECT_TRUE(r.contains(SingleRange(7, 9)));
  EXPECT_FALSE(r.contains(SingleRange(4, 7)));  // spans the gap
  EXPECT_FALSE(r.contains(SingleRange(9, 8)));  // invalid
  EXPECT_TRUE(r.containsAll(MultiRange()));
  EXPECT_TRUE(r.containsAll(rangesOf({{3, 3}, {8, 9}})));
  EXPECT_FALSE(r.containsAll(rangesOf({{3, 3}, {5, 5}})));
}

TEST(MultiRangeTest, RemoveSplitsARange) {
  MultiRange r(0, 10);
  r.remove(3, 5);
  EXPECT_EQ(text(r), "[0-2,6-10]");
  r.remove(-5, 0);
  r.remove(10, 20);
  EXPECT_EQ(text(r), "[1-2,6-9]");
}

TEST(MultiRangeTest, SetOperations) {
  MultiRange a = rangesOf({{0, 10}, {20, 30}});
  MultiRange b = rangesOf({{5, 25}, {40, 41}});
  MultiRange u = a, s = a, i = a;
  u.addAll(b);
  s.subtract(b);
  i.intersect(b);
  EXPECT_EQ(text(u), "[0-30,40-41]");
  EXPECT_EQ(text(s), "[0-4,26-30]");
  EXPECT_EQ(text(i), "[5-10,20-25]");
  MultiRange none = a;
  none.intersect(MultiRange());
  EXPECT_TRUE(none.isEmpty());
  MultiRange self = a;
  self.addAll(self);
  self.intersect(self);
  EXPECT_EQ(self, a);
  self.subtract(self);
  EXPECT_TRUE(self.isEmpty());
  EXPECT_NE(a, b);
}

TEST(MultiRangeTest, IntegerLimits) {
  MultiRange r;
  r.add(INT_MAX - 1, INT_MAX);
  r.add(INT_MIN, INT_MIN + 1);
  r.add(INT_MIN + 2, INT_MIN + 2);  // touches the first range
  EXPECT_EQ(r.rangeCount(), 2);
  EXPECT_EQ(r.getRange(0), SingleRange(INT_MIN, INT_MIN + 2));
  r.remove(INT_MAX, INT_MAX);
  EXPECT_EQ(r.getRange(1), SingleRange(INT_MAX - 1, INT_MAX - 1));
  r.intersect(INT_MIN + 1, INT_MAX);
  EXPECT_EQ(r.getRange(0), SingleRange(INT_MIN + 1, INT_MIN + 2));
  r.remove(INT_MIN, INT_MAX);
  EXPECT_TRUE(r.isEmpty());
}

TEST(MultiRangeTest, ShiftMovesEveryRangeAndRefusesOverflow) {
  MultiRange r = rangesOf({{1, 3}, {7, 7}});
  r.shift(-2);
  EXPECT_EQ(text(r), "[-1-1,5]");
  LogCapture log;
  MultiRange high(INT_MAX - 1, INT_MAX - 1);
  high.shift(5);
  EXPECT_EQ(high.getRange(0), SingleRange(INT_MAX - 1, INT_MAX - 1));
  EXPECT_TRUE(log.has("MultiRange", "shift", LOG_ERROR, "leaves the integer range"));
}

// Random add/remove/intersect on a small domain, checked against std::set.
TEST(MultiRangeTest, AgreesWithAPlainSet) {
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> pos(-5, 40), op(0, 9);
  MultiRange r;
  std::set<int> reference;
  for (int step = 0; step < 3000; step++) {
    int a = pos(random), b = pos(random);
    int kind = op(random);
    if (kind < 5) {
      r.add(a, b);
      for (int x = a; x <= b; x++) reference.insert(x);
    } else if (kind < 9) {
      r.remove(a, b);
      for (int x = a; x <= b; x++) reference.erase(x);
    } else {
      r.intersect(a, b);
      std::erase_if(reference, [&](int x) { return x < a || x > b; });
    }
    expectCanonical(r);
    for (int x = -6; x <= 41; x++) ASSERT_EQ(r.contains(x), reference.count(x) == 1) << "step " << step << " x " << x;
  }
}
