// tests/canvas/chart_ring_test.cpp - ChartRing and ChartRing2D: overwriting, resizing, the tracked range and bounds.
#include "canvas/chart_ring.h"

#include "canvas/chart_ring_2d.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Exercises ring buffers of chart samples through additions, capacity changes and the bounds they
// keep. The helper reads values newest first: valueAgo(0) is the last one added and valueAgo(count
// - 1) the oldest still held, so the expected lists run backwards in time. Order matters inside a
// test, because each step continues from the contents and range the previous one left.
std::vector<float> newestFirst(const ChartRing& ring) {
  std::vector<float> values;
  for (int i = 0; i < ring.count; i++) values.push_back(ring.valueAgo(i));
  return values;
}

TEST(ChartRing, OverwritesTheOldestAndResizesKeepingTheNewest) {
  ChartRing ring;
  ring.add(7);
  EXPECT_EQ(newestFirst(ring), (std::vector<float>{7}));
  ring.setCapacity(4);
  for (float v : {1, 2, 3, 4, 5}) ring.add(v);
  EXPECT_EQ(newestFirst(ring), (std::vector<float>{5, 4, 3, 2}));
  // Counts additions, not held values: 1 before the resize and 5 after it make 6, though only four
  // values are kept.
  EXPECT_EQ(ring.added, 6);
  ring.setCapacity(3);
  EXPECT_EQ(newestFirst(ring), (std::vector<float>{5, 4, 3}));
  ring.setCapacity(10);
  ring.add(6);
  EXPECT_EQ(newestFirst(ring), (std::vector<float>{6, 5, 4, 3}));
  ring.clear();
  EXPECT_EQ(ring.count, 0);
  EXPECT_EQ(ring.maximum, 7) << "clear keeps the range";
  ring.setCapacity(0);
  ring.add(1);
  EXPECT_EQ(ring.count, 0) << "a ring of capacity 0 ignores additions";
  EXPECT_EQ(ring.valueAgo(0), 0);
  ring.setCapacity(-5);
  EXPECT_EQ(ring.capacity, 0);
}

TEST(ChartRing, RangeWidensAndIsRecomputedEvery1024Additions) {
  ChartRing ring;
  ring.setCapacity(10);
  ring.add(-100);
  ring.add(100);
  EXPECT_EQ(ring.minimum, -100);
  EXPECT_EQ(ring.maximum, 100);
  while (ring.added < 1023) ring.add(1);
  EXPECT_EQ(ring.minimum, -100) << "still the range seen";
  // This is the 1024th addition. The ring of 10 has long dropped -100 and 100, so recomputing over
  // what it holds gives 1 to 2.
  ring.add(2);
  EXPECT_EQ(ring.minimum, 1);
  EXPECT_EQ(ring.maximum, 2);
  ChartRing fixed;
  fixed.fixed = true;
  fixed.add(5);
  EXPECT_EQ(fixed.maximum, 0) << "a fixed ring tracks no range";
}

TEST(ChartRing, RecomputedRangeCoversTheOldestValue) {
  ChartRing ring;
  ring.setCapacity(2000);
  ring.add(-50);  // the oldest, never overwritten
  while (ring.added < 1024) ring.add(0);
  EXPECT_EQ(ring.minimum, -50);
}

TEST(ChartRing2D, PointsAreYThenXAndBoundsFollowThem) {
  ChartRing2D ring;
  ring.fixed = true;
  ring.setCapacity(6);
  ring.addPoint(1, 10);
  ring.addPoint(-2, 20);
  EXPECT_EQ(ring.valueAgo(0), -2);
  EXPECT_EQ(ring.valueAgo(1), 20);
  EXPECT_EQ(ring.xMinimum, -2);
  EXPECT_EQ(ring.xMaximum, 1);
  EXPECT_EQ(ring.yMaximum, 20);
  // Two values a point: 2 points and then 6 more make 8 × 2 = 16 values, while a capacity of 6
  // keeps three points.
  for (int i = 0; i < 6; i++) ring.addPoint(5, 7);  // the 16th value: recomputed over the three kept
  EXPECT_EQ(ring.xMinimum, 5);
  EXPECT_EQ(ring.yMaximum, 7);
  ChartRing2D tiny;
  tiny.addPoint(1, 1);
  EXPECT_EQ(tiny.count, 0) << "no room for one point";
}

}  // namespace
