// tests/desktop/windows/vr/vr_gui_decrippler_test.cpp - the panel handler in front of the panel's own: all forwarded, presses noticed.
#include "desktop/windows/vr/vr_gui_decrippler.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct EventLog : LaserEventHandler {
  std::vector<int> types;
  void laserEvent(const LaserEvent& e) override { types.push_back(e.type); }
};

TEST(VRGUIDecrippler, ForwardsEveryEventAndRunsThePressActionFirst) {
  EventLog panel;
  std::vector<int> order;
  VRGUIDecrippler front(panel, [&] { order.push_back(int(panel.types.size())); });
  for (int type : {LaserEvent::Enter, LaserEvent::Press, LaserEvent::Drag, LaserEvent::Release, LaserEvent::Press}) {
    LaserEvent e;
    e.type = type;
    front.laserEvent(e);
  }
  EXPECT_EQ(panel.types, (std::vector<int>{1, 4, 32, 8, 4}));
  EXPECT_EQ(order, (std::vector<int>{1, 4}));  // before the panel saw each press
  VRGUIDecrippler plain(panel, nullptr);
  LaserEvent press;
  press.type = LaserEvent::Press;
  plain.laserEvent(press);
  EXPECT_EQ(panel.types.size(), 6u);
}

}  // namespace
