// tests/canvas/dyna_chart_test.cpp - DynaChart: what it keeps and draws, scaling and marking by mouse, the script class.
#include "canvas/dyna_chart.h"

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "tests/canvas/recording_drawing.h"
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

using Calls = std::vector<std::string>;

// rfind with position 0 tests the start of the string only, and the comparison adds 1 or 0 to the
// count.
int countOf(const Calls& calls, const std::string& prefix) {
  int n = 0;
  for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
  return n;
}

// 100 by 50 pixels; "1 x" is 12 pixels wide and 10 high.
struct Chart : ::testing::Test {
  DynaChart chart;
  RecordingDrawing recorder{&chart};
  void SetUp() override { chart.resize(100, 50); }
  // Starts from 0 at each call, so a second ramp continues the count of additions but not the
  // values.
  void addRamp(int n) {
    for (int i = 0; i < n; i++) chart.add(i);
  }
  Calls draw() {
    recorder.take();
    chart.draw();
    return recorder.take();
  }
};

TEST_F(Chart, KeepsTwentyValuesAColumnAndShowsScaleValuesPerColumn) {
  addRamp(2500);
  // 100 columns of 20 values make 2000, so after 2500 additions the values 500 to 2499 are left.
  EXPECT_EQ(chart.values.capacity, 2000);
  EXPECT_EQ(chart.values.count, 2000);
  struct Case {
    int scale, lines;
  };
  // The newest column is a moveTo, so 100 columns give 99 lines. At 30 values a column the ring
  // ends early: 2000 / 30 leaves 66 whole steps back from the newest value.
  const Case cases[] = {{1, 99}, {20, 99}, {30, 66}};  // 30: more than the ring holds per column
  for (const Case& c : cases) {
    chart.scale = c.scale;
    const Calls calls = draw();
    EXPECT_EQ(countOf(calls, "lineTo "), c.lines) << c.scale;
  }
  chart.scale = 20;
  const Calls calls = draw();
  // The ring held 48 to 2047 when the minimum was recomputed, and 48 still counts although it has
  // left since. The value 519 is 1980 below the newest, 2499, in a range of 2451, and 50 * 1980 /
  // 2451 is about 40.4, drawn at 40.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "moveTo 99 0"), calls.end()) << "the newest at the top right";
  // 1980 additions old: 519. The minimum is 48, from the recompute at 2048 additions.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "lineTo 0 40"), calls.end());
}

TEST_F(Chart, AConstantSeriesLiesAtTheTop) {
  // Equal values make a range of zero, which cannot be divided by; the expected result is the top
  // row for all of them.
  for (int i = 0; i < 5; i++) chart.add(3.5);
  const Calls calls = draw();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "moveTo 99 0"), calls.end());
  for (const std::string& c : calls)
    if (c.rfind("lineTo ", 0) == 0) {
      EXPECT_EQ(c.substr(c.rfind(" ")), " 0") << c;
    }
}

TEST_F(Chart, ValuesOffTheChartStayBounded) {
  chart.add(1);
  chart.add(std::numeric_limits<double>::infinity());  // the range and the infinite value make no number
  // The text searched for is the smallest 32-bit integer, the usual x86 result of converting NaN
  // or a value out of range to int.
  for (const std::string& c : draw()) EXPECT_EQ(c.find("-2147483648"), std::string::npos) << c;
}

TEST_F(Chart, DraggingTheScaleLabel) {
  struct Case {
    int dx, scale;
  };
  // 35 pixels raise the scale by three and 9 pixels by nothing, so part steps are dropped. 300
  // pixels stop at the upper limit 20 and -40 at the lower limit 1.
  const Case cases[] = {{35, 4}, {300, 20}, {-40, 1}, {9, 1}};
  for (const Case& c : cases) {
    // A drag changes the scale found at the press, so each case must start from 1 again.
    chart.scale = 1;
    EXPECT_EQ(chart.mouseDown(5, 5, MouseInput::FIRST_BUTTON), 1);
    chart.mouseMove(5 + c.dx, 5, MouseInput::FIRST_BUTTON);
    chart.mouseUp(5 + c.dx, 5, 0);
    EXPECT_EQ(chart.scale, c.scale) << c.dx;
    EXPECT_EQ(chart.holdSample, -1) << "a drag on the label marks nothing";
  }
  chart.mouseMove(50, 5, MouseInput::FIRST_BUTTON);
  EXPECT_EQ(chart.scale, 1) << "after the release moves do nothing";
}

TEST_F(Chart, PressesOutsideOrWithoutTheFirstButtonAreNotTaken) {
  EXPECT_EQ(chart.mouseDown(-1, 5, MouseInput::FIRST_BUTTON), 0);
  // Columns run from 0 to 99 and rows from 0 to 49, so x = 100 and y = 50 are the first positions
  // outside.
  EXPECT_EQ(chart.mouseDown(100, 5, MouseInput::FIRST_BUTTON), 0);
  EXPECT_EQ(chart.mouseDown(5, 50, MouseInput::FIRST_BUTTON), 0);
  EXPECT_EQ(chart.mouseDown(50, 30, MouseInput::SECOND_BUTTON), 0);
  // A refused press must start neither a marking nor a scaling, or later moves would act on it.
  EXPECT_FALSE(chart.holding || chart.scaling);
}

TEST_F(Chart, AMarkedSampleMovesLeftAndLeaves) {
  addRamp(200);
  chart.scale = 2;
  EXPECT_EQ(chart.mouseDown(90, 30, MouseInput::FIRST_BUTTON), 1);
  chart.mouseUp(90, 30, 0);
  // holdSample counts additions since the start, not a position in the ring. The press at 90 is
  // 100 - 90 = 10 columns back, 20 values at scale 2, so sample 180 is marked.
  EXPECT_EQ(chart.holdSample, 200 - 20) << "ten columns of two values";
  Calls calls = draw();
  // Finds the marker as the first "line" call with a 0 between spaces, a vertical line from the
  // top, and returns its x. stoi stops at the space after x; -1 means no marker.
  auto markerAt = [&](const Calls& drawn) {
    for (const std::string& c : drawn)
      if (c.rfind("line ", 0) == 0 && c.find(" 0 ") != std::string::npos) return std::stoi(c.substr(5));
    return -1;
  };
  EXPECT_EQ(markerAt(calls), 90);
  addRamp(10);
  // Now 210 - 180 = 30 values back, which is 15 columns, so the marker is at 100 - 15 = 85.
  EXPECT_EQ(markerAt(draw()), 85);
  addRamp(171);  // 201 ago: column 100, still on the chart
  EXPECT_EQ(markerAt(draw()), 0);
  // At 202 values back the sample reaches column 101, past the left edge, and the mark is given
  // up.
  chart.add(0);
  EXPECT_EQ(markerAt(draw()), -1);
  EXPECT_EQ(chart.holdSample, -1);
}

TEST_F(Chart, APressBeyondTheStoredValuesMarksNothing) {
  addRamp(10);
  // The press is 80 columns back while 10 values are stored, so there is no sample to mark, yet a
  // redraw is still requested.
  chart.mouseDown(20, 30, MouseInput::FIRST_BUTTON);
  EXPECT_EQ(chart.holdSample, -1);
  EXPECT_GT(recorder.refreshes, 0);
}

TEST_F(Chart, HintOnTheScaleLabel) {
  EXPECT_EQ(std::string(chart.hint(1, 1).c_str()), "Horizontal scaling");
  // The label area is 14 by 12, one pixel of margin around the text on each side, so (13, 11) is
  // its last pixel and x = 14 is outside.
  EXPECT_EQ(std::string(chart.hint(13, 11).c_str()), "Horizontal scaling");
  EXPECT_EQ(chart.hint(14, 1).len(), 0);
  EXPECT_EQ(chart.hint(-1, 1).len(), 0);
}

TEST_F(Chart, LabelsAndTheScaleLabelAreDrawn) {
  addRamp(3);
  const Calls calls = draw();
  // The ramp is 0, 1, 2, and the labels show its largest and smallest value.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "drawText 2 -1"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "drawText 0 -1"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "fillRect 0 0 14 12"), calls.end());
  // Being the last call, the scale label lies on top of the lines.
  EXPECT_EQ(calls.back(), "drawText 1 x -1");
}

// The script class: procedures by id, arguments last first.
ExtValue call(ExtValue& object, const char* id, std::vector<ExtValue> args = {}) {
  Param& p = DynaChart::getStaticParam();
  const ParamEntry* e = p.getEntry(p.findIdN(id, int(strlen(id))));
  ExtValue result;
  // With no arguments args.data() points at nothing that may be read, which suits "clear" because
  // it takes none.
  e->function.procedure(object.getObject().getObject(), args.data(), &result);
  return result;
}

TEST(DynaChartScript, NewChartsAreCountedAndDieWithTheirLastValue) {
  Param& p = DynaChart::getStaticParam();
  ExtValue chartValue;
  p.getEntry(p.findIdN("new", 3))->function.classProcedure(nullptr, &chartValue);
  DynaChart* chart = dynamic_cast<DynaChart*>(static_cast<DestrBase*>(chartValue.getObject().getObject()));
  ASSERT_NE(chart, nullptr);
  // chartValue holds the one reference; the raw pointer adds none and is valid only until setNull
  // below.
  EXPECT_EQ(chart->getRefCount(), 1);
  RecordingDrawing recorder(chart);
  chart->resize(10, 10);
  call(chartValue, "add", {ExtValue(2.5)});
  EXPECT_EQ(chart->values.valueAgo(0), 2.5f);
  EXPECT_EQ(recorder.refreshes, 1);
  call(chartValue, "clear");
  EXPECT_EQ(chart->values.count, 0);
  EXPECT_EQ(recorder.refreshes, 1) << "clearing asks for no redraw";
  Param bound(DynaChart::getStaticParam().getParamTable(), chartValue.getObject().getObject());
  const int xscale = bound.findIdN("xscale", 6);
  bound.setInt(xscale, 7);
  EXPECT_EQ(bound.getInt(xscale), 7);
  // The type text carries the same limits, 1 and 20, that stop a drag on the scale label.
  EXPECT_STREQ(bound.getType(xscale), "d 1 20");
  chartValue.setNull();
  EXPECT_EQ(recorder.getOwner(), nullptr) << "the chart is gone";
}

}  // namespace
