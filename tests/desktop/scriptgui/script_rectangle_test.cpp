// tests/desktop/scriptgui/script_rectangle_test.cpp - RectObj: fitting an aspect, also where there is nothing to fit.
#include "desktop/scriptgui/script_rectangle.h"

#include <gtest/gtest.h>

namespace {

// The aspect is width over height. Fitting 1 into 100 x 50 is limited by the height and gives 50 x
// 50, centred at x = 10 + (100 - 50) / 2 = 35.
TEST(RectObjTest, FitAspectCentresTheLargestFitAndAnEmptyOneWithoutAPositiveSizeOrAspect) {
  struct Case {
    RectObj from;
    float aspect;
    RectObj expected;
  };
  // A size or aspect of zero or less gives an empty rectangle at the centre, so a height of -10
  // puts y at -10 / 2 = -5.
  const Case cases[] = {
      {{10, 20, 100, 50}, 1, {35, 20, 50, 50}},     {{10, 20, 100, 50}, 4, {10, 32.5f, 100, 25}},
      {{0, 0, 100, 100}, 0, {50, 50, 0, 0}},        {{0, 0, 100, 100}, -2, {50, 50, 0, 0}},
      {{0, 0, 0, 100}, 1, {0, 50, 0, 0}},           {{0, 0, 100, -10}, 1, {50, -5, 0, 0}},
  };
  for (const Case& c : cases) {
    const RectObj r = c.from.fitAspect(c.aspect);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.aspect;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.aspect;
    EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.aspect;
    EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.aspect;
  }
}

}  // namespace
