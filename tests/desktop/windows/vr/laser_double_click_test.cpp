// tests/desktop/windows/vr/laser_double_click_test.cpp - the double-click bit of laser presses.
#include "desktop/windows/vr/laser_double_click.h"

#include <gtest/gtest.h>

namespace {

// A new LaserDoubleClick per case keeps presses from leaking across. The second press at 10.3 on
// the same node returns 0x80, at 10.5 it returns 0; two null nodes do not pair, even 0.1 apart.
TEST(LaserDoubleClick, SecondPressOnTheSameNodeWithinTheInterval) {
  int a = 0, b = 0;
  struct Case { const void* first; const void* second; double gap; int bit; };
  const Case cases[] = {{&a, &a, 0.3, 0x80}, {&a, &a, 0.5, 0}, {&a, &b, 0.3, 0}, {nullptr, nullptr, 0.1, 0}};
  for (const Case& c : cases) {
    LaserDoubleClick clicks;
    EXPECT_EQ(clicks.press(c.first, 10), 0);
    EXPECT_EQ(clicks.press(c.second, 10 + c.gap), c.bit) << c.gap;
  }
}

}  // namespace
