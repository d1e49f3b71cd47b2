// tests/desktop/windows/vr/laser_dispatcher_test.cpp - the laser pointing at a GUI panel and the world behind it.
#include "desktop/windows/vr/laser_dispatcher.h"

#include "desktop/windows/vr/cast_ray.h"

#include "desktop/gui/core/gui_touch.h"
#include "desktop/windows/vr/gui3d_laser_handler.h"
#include "desktop/windows/vr/gui3d_root.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct TouchLog : GUIControl {
  std::vector<std::string> seen;
  void touchBegan(GUITouch* t) override {
    seen.push_back("began");
    t->addReceiver(this);
  }
  void touchMoved(GUITouch*) override { seen.push_back("moved"); }
  void touchEnded(GUITouch*) override { seen.push_back("ended"); }
  void touchCancelled(GUITouch*) override { seen.push_back("cancelled"); }
};

struct EventLog : LaserEventHandler {
  std::vector<LaserEvent> events;
  void laserEvent(const LaserEvent& e) override { events.push_back(e); }
  std::vector<int> pressBits() const {
    std::vector<int> b;
    for (const LaserEvent& e : events)
      if (e.type == LaserEvent::Press) b.push_back(e.buttons);
    return b;
  }
};

// A 200 x 150 pixel panel at z = -1000, 10 world units per pixel, with a 50 x 50 button at its top left;
// a world node far behind it.
struct Laser : ::testing::Test {
  INode3D scene;
  GUI3DRoot* panel = new GUI3DRoot(200, 150, 10);
  INode3D* world = new INode3D;
  TouchLog* button = new TouchLog;
  LaserDispatcher dispatcher;
  void SetUp() override {
    panel->flags = 4;
    panel->setPosition({0, 0, -1000});
    world->flags = 0x10;
    world->setBounds({0, 0, -5000}, 3000);
    world->setPosition({0, 0, 0});
    scene.addChild(panel);
    scene.addChild(world);
    button->setRect(0, 0, 50, 50);
    panel->gui().addChild(button);
    button->decref();  // the panel's GUI holds it
  }
  void TearDown() override { panel->gui().removeChild(button); }
  static LaserRay3 towards(float x, float y) { return {{x, y, 0}, {0, 0, -1}}; }
  static constexpr float BX = 250, BY = 1250;  // world x, y over the button
};

TEST_F(Laser, PanelHitsOnlyOverItsControls) {
  const RayHit onButton = castRay(panel, {BX, BY, 0}, {0, 0, -1}, ~0u);
  EXPECT_EQ(onButton.node, panel);
  EXPECT_FLOAT_EQ(onButton.distance, 1000);
  EXPECT_FLOAT_EQ(panel->pixelAt(onButton.point).x, 25);
  EXPECT_FLOAT_EQ(panel->pixelAt(onButton.point).y, 25);
  RayIntersection::Hit h;
  EXPECT_EQ(panel->intersect({BX, BY - 1000, 0}, {1, 0, 0}, h), RayIntersection::NO_HIT);  // parallel, in its plane
  EventLog panelEvents, worldEvents;
  dispatcher.add(&panelEvents, 44, 4);
  dispatcher.add(&worldEvents, 44, 24);
  dispatcher.dispatch(&scene, towards(1500, 500), 0, 0);  // on the panel, off the button
  EXPECT_EQ(dispatcher.lastHit().node, world);
  dispatcher.dispatch(&scene, towards(BX, BY), 0, 0.1);
  EXPECT_EQ(dispatcher.lastHit().node, panel);
}

// The panel turned and moved with its parent: the ray reaches it in its own coordinates.
TEST_F(Laser, PanelUnderATurnedParentIsHitWhereItIs) {
  INode3D turned;
  turned.setRotation(Quaternion::fromAxisAngle(float(M_PI / 2), Vec3f{0, 1, 0}));  // its -z is world -x
  turned.setPosition({-3000, 0, 0});
  panel->setPosition({0, 0, 0});
  turned.addChild(panel);  // taken from the scene
  const RayHit h = castRay(&turned, {0, BY, -BX}, {-1, 0, 0}, ~0u);  // local x = BX
  ASSERT_EQ(h.node, panel);
  EXPECT_NEAR(h.distance, 3000, 1e-2);
  EXPECT_NEAR(panel->pixelAt(h.point).x, 25, 1e-3);
  EXPECT_NEAR(panel->pixelAt(h.point).y, 25, 1e-3);
  scene.addChild(panel);
}

// Nodes that answer rays themselves (the world's ground) are asked with the ray in their own coordinates.
TEST(CastRay, AnsweringNodeGetsTheRayInItsCoordinates) {
  struct Ground : INode3D, RayIntersection {
    Vec3f seenOrigin;
    void computeBounds() override { setBounds({0, 0, 0}, 1e6f); }
    int intersect(const Vec3f& o, const Vec3f& d, Hit& hit) override {
      seenOrigin = o;
      if (d.z >= 0) return NO_HIT;
      hit.node = this;
      hit.distance = -o.z / d.z;
      hit.point = o + d * hit.distance;
      return HIT;
    }
  };
  INode3D root;
  Ground* ground = new Ground;
  ground->flags = 0x10;
  ground->setPosition({0, 0, -50});
  root.addChild(ground);
  const RayHit h = castRay(&root, {1, 2, 0}, {0, 0, -1}, 0x10);
  EXPECT_EQ(h.node, ground);
  EXPECT_FLOAT_EQ(ground->seenOrigin.z, 50);
  EXPECT_FLOAT_EQ(h.distance, 50);
  EXPECT_EQ(castRay(&root, {1, 2, 0}, {0, 0, 1}, 0x10).node, nullptr);
  EXPECT_EQ(castRay(&root, {1, 2, 0}, {0, 0, -1}, 0x4).node, nullptr);  // its flags do not meet the mask
}

// The desktop's scene: a plain root over never-culled displays (creatures), whose own sphere stays empty.
TEST(CastRay, AParentWithAnEmptySphereIsSearched) {
  INode3D root, *display = new INode3D, *creature = new INode3D;
  display->noCull = true;
  display->flags = creature->flags = 0x10;
  creature->setBounds({0, 10, 0}, 1);
  display->addChild(creature);
  root.addChild(display);
  ASSERT_FALSE(root.getWorldBounds().radius > 0);
  const RayHit h = castRay(&root, {0, -5, 0}, {0, 1, 0}, 0x10);
  EXPECT_EQ(h.node, creature);
  EXPECT_FLOAT_EQ(h.distance, 14);
  EXPECT_EQ(castRay(&root, {0, -5, 0}, {1, 0, 0}, 0x10).node, nullptr) << "past the creature";
}

TEST_F(Laser, QuickSecondPressCarriesTheDoubleClickBit) {
  struct Case { double gap; int bit; };
  for (const Case& c : {Case{0.3, 0x80}, Case{0.5, 0}}) {
    LaserDispatcher d;
    EventLog log;
    d.add(&log, 44, 4);
    d.dispatch(&scene, towards(BX, BY), 1, 10);
    d.dispatch(&scene, towards(BX, BY), 0, 10.1);
    d.dispatch(&scene, towards(BX, BY), 1, 10 + c.gap);
    EXPECT_EQ(log.pressBits(), (std::vector<int>{1, 1 | c.bit})) << c.gap;
  }
}

TEST_F(Laser, PanelHandlerTurnsPressDragReleaseIntoATouchAndCancelsOffThePanel) {
  GUI3DLaserHandler handler;
  dispatcher.add(&handler, 44, 4);
  dispatcher.dispatch(&scene, towards(BX, BY), 1, 0);
  EXPECT_TRUE(handler.isCaptured());
  dispatcher.dispatch(&scene, towards(BX + 10, BY), 1, 0.1);
  dispatcher.dispatch(&scene, towards(BX + 10, BY), 0, 0.2);
  EXPECT_EQ(button->seen, (std::vector<std::string>{"began", "moved", "ended"}));
  button->seen.clear();
  dispatcher.dispatch(&scene, towards(BX, BY), 2, 1);
  dispatcher.dispatch(&scene, towards(9000, 9000), 2, 1.1);  // dragged off the panel
  EXPECT_FALSE(handler.isCaptured());
  dispatcher.dispatch(&scene, towards(BX, BY), 0, 1.2);
  EXPECT_EQ(button->seen, (std::vector<std::string>{"began", "cancelled"}));
}

TEST_F(Laser, CapturedNodeThatGoesIsForgotten) {
  EventLog log;
  dispatcher.add(&log, 44, 24);
  dispatcher.dispatch(&scene, towards(1000, -1000), 1, 0);
  ASSERT_EQ(log.pressBits().size(), 1u);
  EXPECT_EQ(log.events[0].hit.node, world);
  delete world;
  world = nullptr;
  dispatcher.dispatch(&scene, towards(1000, -1000), 1, 0.1);
  dispatcher.dispatch(&scene, towards(1000, -1000), 0, 0.2);
  EXPECT_EQ(log.events.size(), 1u);  // no drag or release for a node that is gone
}

}  // namespace
