// tests/canvas/dyna_chart_2d_test.cpp - DynaChart2D: the points it keeps, where they are drawn, the label, the script class.
#include "canvas/dyna_chart_2d.h"

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "tests/canvas/recording_drawing.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// Compares whole strings, so a test must spell out a call with all its arguments; a prefix such as
// "lineTo " never matches here.
bool has(const Calls& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// 100 by 60 pixels.
struct Chart2D : ::testing::Test {
  DynaChart2D chart;
  // Takes the chart's address, so it must stay declared after the chart: it is then built later
  // and destroyed earlier than the chart it is attached to.
  RecordingDrawing recorder{&chart};
  void SetUp() override { chart.resize(100, 60); }
  Calls draw() {
    // Drops whatever was recorded before, such as calls caused by adding points, so that the
    // result holds the calls of this one draw.
    recorder.take();
    chart.draw();
    return recorder.take();
  }
};

// Joins the class's parameter table to one chart. The pointer is passed as DestrBase*, the same
// base the script test casts back from.
Param bound(DynaChart2D& chart) {
  return Param(DynaChart2D::getStaticParam().getParamTable(), static_cast<DestrBase*>(&chart));
}

TEST_F(Chart2D, MemoryIsTheNumberOfPointsKept) {
  Param p = bound(chart);
  const int memory = p.findIdN("memory", 6);
  EXPECT_EQ(p.getInt(memory), 50);
  p.setInt(memory, 7);
  EXPECT_EQ(p.getInt(memory), 7);
  for (int i = 0; i < 20; i++) chart.addPoint(i, -i);
  // Two values are stored per point, so 7 points make 14 values. Points 13 to 19 remain of the 20
  // added.
  EXPECT_EQ(chart.points.count, 14);
  // The x of a point is its newest value and the y lies one further back, so 0 ago is the x of
  // point 19 and 13 ago is the y of point 13.
  EXPECT_EQ(chart.points.valueAgo(0), 19);
  EXPECT_EQ(chart.points.valueAgo(13), -13) << "the oldest point kept is the 14th";
  const Calls calls = draw();
  // Seven points give six lines, because the newest point is reached by moveTo and the older ones
  // by lineTo.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("lineTo ", 0) == 0; }), 6)
      << "lines to the six older points";
  // The table's default of 100 differs from the 50 a new chart starts with.
  p.setDefault(memory);
  EXPECT_EQ(p.getInt(memory), 100);
}

TEST_F(Chart2D, PointsWithOneXLieOnTheMiddleLine) {
  for (int i = 0; i < 5; i++) chart.addPoint(3, i);
  const Calls calls = draw();
  // All x are 3, so the x range has no width to scale by and the points go to 50, half of 100.
  EXPECT_TRUE(has(calls, "line 50 0 50 60")) << "the cross through the newest point";
  EXPECT_TRUE(has(calls, "moveTo 50 0")) << "the newest point, at the top";
  for (const std::string& c : calls)
    if (c.rfind("lineTo ", 0) == 0) {
      // The ten characters compared include the space after 50, which fixes x and leaves y free.
      EXPECT_EQ(c.substr(0, 10), "lineTo 50 ") << c;
    }
}

TEST_F(Chart2D, TheNewestPointIsCrossedAndLabelled) {
  struct Case {
    float x, y;
    const char* label;
    const char* cross;
    const char* move;
  };
  // Bounds x 0 .. 10, y 0 .. 6: the label sits right of, left of or centred on the point.
  const Case cases[] = {
      {0, 6, "0:6", "line 0 0 100 0", "moveTo 0 0"},
      {10, 0, "10:0", "line 0 60 100 60", "moveTo 84 50"},
      {5, 3, "5:3", "line 0 30 100 30", "moveTo 44 30"},
  };
  for (const Case& c : cases) {
    // The first two points span the bounds and the third, which lies inside them, is the newest
    // and gets the cross and label.
    chart.points.clear();
    chart.points.addPoint(0, 0);
    chart.points.addPoint(10, 6);
    chart.points.addPoint(c.x, c.y);
    const Calls calls = draw();
    EXPECT_TRUE(has(calls, c.cross)) << c.label;
    EXPECT_TRUE(has(calls, std::string("drawText ") + c.label + " -1")) << c.label;
    // The label is the last thing drawn, so the call before it places it. "10:0" is 16 pixels wide
    // and 10 high, which gives 100 - 16 = 84 and 60 - 10 = 50; "5:3" is 12 wide and starts at 50 -
    // 6 = 44.
    EXPECT_EQ(calls.at(calls.size() - 2), c.move) << c.label;
  }
}

TEST_F(Chart2D, NothingToDrawWithoutPointsOrRoom) {
  EXPECT_TRUE(draw().empty());
  chart.addPoint(1, 1);
  // One point is stored now, so the empty result comes from the width of one pixel.
  chart.resize(1, 60);
  EXPECT_TRUE(draw().empty());
}

TEST(DynaChart2DScript, NewChartsAreCountedAndTakeXThenY) {
  Param& p = DynaChart2D::getStaticParam();
  ExtValue chartValue;
  p.getEntry(p.findIdN("new", 3))->function.classProcedure(nullptr, &chartValue);
  DynaChart2D* chart = dynamic_cast<DynaChart2D*>(static_cast<DestrBase*>(chartValue.getObject().getObject()));
  ASSERT_NE(chart, nullptr);
  RecordingDrawing recorder(chart);
  ExtValue args[] = {ExtValue(2.0), ExtValue(1.0)};  // last argument first
  ExtValue result;
  p.getEntry(p.findIdN("add", 3))->function.procedure(chartValue.getObject().getObject(), args, &result);
  EXPECT_EQ(chart->points.valueAgo(0), 1.0f);
  EXPECT_EQ(chart->points.valueAgo(1), 2.0f);
  EXPECT_EQ(recorder.refreshes, 1);
  p.getEntry(p.findIdN("clear", 5))->function.procedure(chartValue.getObject().getObject(), nullptr, &result);
  EXPECT_EQ(chart->points.count, 0);
  // This value held the last reference, so the raw chart pointer must not be used after it.
  chartValue.setNull();
  EXPECT_EQ(recorder.getOwner(), nullptr) << "the chart is gone";
}

}  // namespace
