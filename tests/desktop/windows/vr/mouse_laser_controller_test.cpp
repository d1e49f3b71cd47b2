// tests/desktop/windows/vr/mouse_laser_controller_test.cpp - the mouse over the VR view aiming and firing the laser.
#include "desktop/windows/vr/mouse_laser_controller.h"

#include "desktop/gui/core/gui_root.h"
#include <gtest/gtest.h>

namespace {

GUIPointerEvent mouseAt(float x, float y, int button) {
  GUIPointerEvent e;
  e.id = 7;
  e.type = GUIPointerEvent::Mouse;
  e.x = x;
  e.y = y;
  e.button = button;
  e.pressure = 1;
  return e;
}

TEST(MouseLaserController, PointerPlaceAimsAndButtonsSetBits) {
  GUIRoot root(200, 100);
  LaserAim aim;
  aim.pitchLimit = 0.5f;
  MouseLaserController* control = new MouseLaserController(aim);
  control->setRect(0, 0, 200, 100);
  root.addChild(control);
  control->decref();  // the root holds it
  struct Step { float x, y; float pitch, yaw; };
  // Yaw is 1 - 2x/200, so the left edge gives 1 and x = 150 gives -0.5. Pitch is 1 - 2y/100 held
  // within pitchLimit: y = 25 gives 0.5, and y = 0 would give 1 but stops at 0.5 too.
  const Step steps[] = {{0, 0, 0.5f, 1}, {200, 100, -0.5f, -1}, {100, 50, 0, 0}, {150, 25, 0.5f, -0.5f}};
  GUIPointerEvent e = mouseAt(steps[0].x, steps[0].y, 1);
  root.pointerBegin(1, &e);
  EXPECT_EQ(aim.buttons, LaserAim::Secondary);
  for (const Step& s : steps) {
    e = mouseAt(s.x, s.y, 1);
    root.pointerMoved(1, &e);
    EXPECT_FLOAT_EQ(aim.pitch, s.pitch) << s.x << "," << s.y;
    EXPECT_FLOAT_EQ(aim.yaw, s.yaw) << s.x << "," << s.y;
  }
  root.pointerEnded(1, &e);
  EXPECT_EQ(aim.buttons, 0);
  // The aim is declared after the root and so is destroyed before it; the control, which writes to
  // the aim, has to leave first.
  root.removeChild(control);
}

}  // namespace
