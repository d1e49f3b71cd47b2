// tests/desktop/windows/vr/vr_rig_test.cpp - the VR scene's tree, the cockpit following the head and the laser's frame.
#include "desktop/windows/vr/vr_rig.h"

#include "desktop/gui/core/gui_touch.h"
#include "desktop/windows/vr/gui3d_root.h"
#include "desktop/windows/vr/vr_cockpit.h"
#include "desktop/windows/vr/vr_laser.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

Vec3f forwardOf(const Quaternion& q) {
  Vec3f f{0, 0, -1};
  q.rotateVector(f);
  return f;
}

struct TouchLog : GUIControl {
  std::vector<Vec2f> began;
  void touchBegan(GUITouch* t) override {
    began.push_back(t->position());
    t->addReceiver(this);
  }
};

TEST(VRRig, InitBuildsTheHeadCockpitLaserAndPanelOnce) {
  VRRig rig;
  rig.settings.fov = 60;
  rig.init();
  EXPECT_FLOAT_EQ(rig.settings.fov, 90);  // the defaults
  ASSERT_NE(rig.root(), nullptr);
  EXPECT_EQ(rig.cockpit()->getParent(), rig.root());
  EXPECT_EQ(rig.laser()->getParent(), rig.cockpit());
  EXPECT_EQ(rig.panel()->getParent(), rig.cockpit());
  EXPECT_FLOAT_EQ(rig.panel()->getPosition().z, -1000);
  EXPECT_EQ(rig.offscreenTargets, std::vector<GUI3DRoot*>{rig.panel()});
  EXPECT_FLOAT_EQ(rig.panel()->gui().getWidth(), 20 * VRRig::DEFAULT_LINE_HEIGHT);
  rig.setLineHeight(30);
  EXPECT_FLOAT_EQ(rig.panel()->gui().getWidth(), 600);
  EXPECT_FLOAT_EQ(rig.panel()->gui().getHeight(), 450);
  EXPECT_FLOAT_EQ(rig.panel()->panelScale(), 10.0f / 30);  // 200 × 150 world units whatever the font
  GUI3DRoot* panel = rig.panel();
  rig.init();
  EXPECT_EQ(rig.panel(), panel);
}

TEST(VRCockpit, TurnsPartOfTheWayAndAtOnceAfterAPause) {
  struct Case { float dt; float turned; };
  const float target = float(M_PI / 2);
  for (const Case& c : {Case{0.5f, 0.1f}, Case{0.0f, 0}, Case{1.0f, 1}, Case{3.0f, 1}}) {
    VRCockpit cockpit;
    VRHead head;
    head.orientation = Quaternion::fromAxisAngle(target, Vec3f{0, 1, 0});
    head.position = {1, 2, 3};
    cockpit.follow(head, c.dt);
    EXPECT_NEAR(cockpit.getRotation().angle(), c.turned * target, 1e-3) << c.dt;
    EXPECT_FLOAT_EQ(cockpit.getPosition().y, 2) << c.dt;
  }
}

// The cockpit lags the head; the laser still points where the head looks.
TEST(VRRig, LaserAimsWithinTheHeadsViewWhileTheCockpitLags) {
  VRRig rig;
  rig.init();
  rig.head.orientation = Quaternion::fromAxisAngle(float(M_PI / 2), Vec3f{0, 1, 0});  // looking along -x
  rig.update(0.5f, 0);  // the cockpit turned a tenth of the way
  const Vec3f d = rig.lastRay().direction;
  EXPECT_NEAR(d.x, -1, 1e-4);
  EXPECT_NEAR(d.z, 0, 1e-4);
  rig.update(2, 1);  // now with the head
  EXPECT_NEAR(rig.lastRay().direction.x, -1, 1e-4);
  const Vec3f f = forwardOf(rig.cockpit()->getRotation());
  EXPECT_NEAR(f.x, -1, 1e-4);
}

// A panel at the beam's end: the laser's press reaches the control under it; the marker sits on the panel.
TEST(VRRig, LaserPressesTheControlItPointsAtAndMarksTheSpot) {
  VRRig rig;
  rig.init();
  rig.cockpit()->addFlags(4, false);  // as VR mode marks the cockpit and its panel for the laser
  GUI3DRoot* panel = rig.panel();     // 400 × 300 pixels, 0.5 world units each
  panel->flags |= 4;
  panel->setPosition({300, -500, -1500});  // the unaimed beam (x 400, y -400) meets pixel (200, 100)
  TouchLog* control = new TouchLog;
  control->setRect(150, 50, 100, 100);
  panel->gui().addChild(control);
  control->decref();
  rig.dispatcher.add(&rig.panelHandler, 44, 4);
  rig.update(0, 0);
  ASSERT_EQ(rig.dispatcher.lastHit().node, panel);
  INode3D* marker = rig.laser()->getChild(rig.laser()->childCount() - 1);
  ASSERT_TRUE(marker->visible);
  const Vec3f at = marker->worldMatrix().getTranslation();
  EXPECT_NEAR(at.x, 400, 1e-2);
  EXPECT_NEAR(at.y, -400, 1e-2);
  EXPECT_NEAR(at.z, -1500, 1e-2);
  rig.laser()->aim.buttons = LaserAim::Primary;
  rig.update(0, 0.1);
  ASSERT_EQ(control->began.size(), 1u);
  EXPECT_NEAR(control->began[0].x, 200, 1e-2);
  EXPECT_NEAR(control->began[0].y, 100, 1e-2);
  rig.laser()->aim.buttons = 0;
  rig.laser()->aim.setAim(0.9f, 0);  // off the panel: the marker goes
  rig.update(0, 0.2);
  EXPECT_FALSE(marker->visible);
  panel->gui().removeChild(control);
}

}  // namespace
