// tests/desktop/windows/vr/vr_mode_in_app_test.cpp - VR mode in the whole application: the display's mode 1 shows the welcome, "Continue" and leaving set the background.
#include "desktop/windows/vr/gl_display_vr_link.h"

#include "desktop/scene/view3df.h"
#include "desktop/scene/world_display.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/glut_game_input.h"
#include "sim/camera/camera.h"
#include <GL/freeglut.h>
#include <cmath>
#include "desktop/windows/vr/gui3d_root.h"
#include "desktop/windows/vr/gui_controls_app_vr_mode_listener.h"
#include "desktop/windows/vr/vr_help.h"
#include "desktop/windows/vr/vr_cockpit.h"
#include "desktop/windows/vr/vr_laser.h"

#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_screen.h"
#include "desktop/base/app_clock.h"
#include "desktop/app/gl_display.h"
#include "desktop/app/mobi_app_root.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_focus_ring.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_touch.h"
#include "desktop/windows/vr/vr_app_gui.h"
#include "desktop/windows/vr/vr_mode_switch.h"
#include "desktop/windows/vr/vr_view.h"
#include "desktop/windows/vr/vr_welcome.h"
#include "model/geno.h"
#include "sim/camera/creature_selection.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_part.h"
#include "sim/population/creature.h"
#include "sim/population/live_library.h"
#include "sim/simulator/simulator.h"
#include "tests/desktop/app/running_app.h"
#include "tests/desktop/gui/tap_control.h"
#include "tests/desktop/render/shaded_fragments.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <chrono>
#include <filesystem>
#include <thread>
#include <ostream>
#include <typeinfo>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One control of the application's tree: where it hangs and how it lies.
struct PlacedControl {
  // Compared as an address, so a control that was rebuilt in the same place still counts as a
  // difference. It must be alive when a failed comparison is printed, because PrintTo() reads its
  // dynamic type.
  const GUIControl* control;
  const GUIControl* parent;
  // Place among the parent's children, -1 for a control without a parent. With it a control that
  // comes back in the wrong order is noticed even if its rectangle is right.
  int index;
  float x, y, width, height;
  bool visible;
  // The floats are compared exactly, which is why tests call settle() before they collect a tree.
  bool operator==(const PlacedControl&) const = default;
};

// Googletest finds this by name through the argument's namespace and uses it to print the elements
// of a failed vector comparison.
void PrintTo(const PlacedControl& p, std::ostream* os) {
  *os << typeid(*p.control).name() << " #" << p.index << " (" << p.x << ", " << p.y << ", " << p.width << ", "
      << p.height << ")" << (p.visible ? "" : " hidden");
}

// Appends the control first and then its children in order, so two trees give equal lists only
// when structure and order match. The list is not cleared here: a caller that reuses one has to do
// it.
void collectTree(const GUIControl* c, std::vector<PlacedControl>& out) {
  const GUIControl* parent = c->getParent();
  const Rectf r = c->getRect();
  out.push_back({c, parent, parent ? parent->indexOfChild(c) : -1, r.x, r.y, r.width, r.height, c->visible});
  for (const GUIControl* child : c->getChildren()) collectTree(child, out);
}

// A control of the application that records what reaches it.
class Probe : public GUIControl {
 public:
  void touchBegan(GUITouch* touch) override {
    // Joining the touch's receivers is what brings touchEnded() to this control later.
    touch->addReceiver(this);
    touches++;
  }
  void touchEnded(GUITouch*) override { ended++; }
  bool key(int k, int) override {
    keys.push_back(k);
    // Reports the key as taken, so guiKey() returns true when it ends up here.
    return true;
  }
  void draw() override {
    draws++;
    GUIControl::draw();
  }
  int touches = 0, ended = 0, draws = 0;
  std::vector<int> keys;
};

// The application with VR installed, started by the GUI on a 640 × 480 screen.
class VRInApp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The VR installer is passed into the start itself, so VR mode is in place before any test
    // asks for mode 1.
    ASSERT_TRUE(app.start(dir.path(), 640, 480, installVRMode));
    ASSERT_NE(appScreen(), nullptr);
    display = appScreen()->displayObject();
    ASSERT_NE(display, nullptr);
  }
  void TearDown() override { setAppTime(-1); }
  void frames(int n) {
    for (int i = 0; i < n; i++) guiRender();
  }
  // Running animations (the button wheel's) end, so geometry can be compared.
  void settle() {
    // Ten seconds pass on the application's clock at once, without waiting; the two frames then
    // let the animations see the new time and lay out their end state.
    setAppTime(appTime() + 10);
    frames(2);
  }
  // Mode 1, then "Continue" and the welcome's fade.
  VRAppGUI* enterVR() {
    display->setMode(1);
    frames(2);
    VRAppGUI* app = vrAppGUI();
    if (!app || !app->welcome()) return nullptr;
    tapControl(app->welcome()->continueButton());
    // The fade has to begin at the old time before the clock jumps; one second then exceeds its
    // 0.5 s, and the next frames remove the welcome.
    frames(1);
    setAppTime(appTime() + 1);
    frames(2);
    return app;
  }
  uint32_t background() const { return appScreen()->background->color; }
  // A probe control on the application's root (held by the root).
  Probe* addProbe() {
    auto* probe = new Probe;
    appScreen()->appRoot->addChild(probe);
    // The root keeps its own reference from addChild(), so the pointer returned stays usable while
    // the probe hangs in the tree.
    probe->decref();
    probe->setRect(40, 30, 60, 40);
    return probe;
  }

  LogCapture log;
  // Declared before the application, so the directory is deleted only after the application has
  // been destroyed.
  TempDir dir;
  RunningApp app;
  GLDisplay* display = nullptr;
};

TEST_F(VRInApp, ModeOneWelcomesThenContinueAndLeavingSetTheBackground) {
  EXPECT_EQ(display->getSupportedModes(), 3);
  EXPECT_EQ(background(), GLDisplayVRLink::BACKGROUND_NORMAL);
  display->setMode(1);
  frames(2);
  VRAppGUI* app = vrAppGUI();
  ASSERT_NE(app, nullptr);
  ASSERT_NE(app->welcome(), nullptr);
  EXPECT_EQ(app->getParent(), guiAppRoot());
  EXPECT_EQ(app->welcome()->continueButton()->label.getText(), "Continue anyway") << "a desktop screen";
  tapControl(app->welcome()->continueButton());
  // The welcome fades out in 0.5 s: a frame now and one a second later.
  frames(1);
  setAppTime(appTime() + 1);
  frames(2);
  EXPECT_TRUE(app->view()->visible);
  EXPECT_EQ(background(), GLDisplayVRLink::BACKGROUND_VR);
  EXPECT_EQ(app->welcome(), nullptr);

  // The close button is tapped at its rectangle, which needs a layout once the view has come up.
  app->layoutIfNeeded();
  tapControl(app->closeButton());
  frames(2);
  EXPECT_FALSE(vrModeOn());
  EXPECT_EQ(display->getMode(), 0);
  EXPECT_EQ(background(), GLDisplayVRLink::BACKGROUND_NORMAL);
  // Leaving takes the VR screen out of the application's tree.
  EXPECT_EQ(app->getParent(), nullptr);
}

// The welcome hides the whole screen: what lies under it costs no drawing until it fades.
TEST_F(VRInApp, TheScreenUnderTheWelcomeIsNotDrawnUntilItFades) {
  Probe* probe = addProbe();
  display->setMode(1);
  frames(2);
  VRWelcome* welcome = vrAppGUI() ? vrAppGUI()->welcome() : nullptr;
  ASSERT_NE(welcome, nullptr);
  // Counts from here, since the frames before the welcome covered the screen may have drawn the
  // probe.
  probe->draws = 0;
  const long long frame = shadedFragments([&] { frames(1); });
  EXPECT_EQ(probe->draws, 0) << "the application's screen under the welcome";
  const long long own = shadedFragments([&] { welcome->draw(); });
  // A negative count means the fragments could not be measured; the draw counter above still
  // checks the rule then.
  if (frame >= 0) {
    EXPECT_LE(frame, own) << "the frame shades the welcome's outlines, message and buttons, nothing else";
  }
  // Cancelling fades the welcome as well, and during the fade the screen beneath shows through and
  // has to be drawn again.
  tapControl(welcome->cancelButton());
  frames(1);
  ASSERT_TRUE(welcome->isAnimating());
  frames(1);
  EXPECT_GT(probe->draws, 0) << "while the welcome fades";
  setAppTime(appTime() + 1);
  frames(2);
  EXPECT_EQ(vrAppGUI()->welcome(), nullptr);
  probe->draws = 0;
  frames(1);
  // Exactly one draw per frame: the screen is back, and is not drawn a second time by anything
  // left from the welcome.
  EXPECT_EQ(probe->draws, 1);
}

TEST_F(VRInApp, EnteringScalesTheRigAndHangsTheWorldUnderTheLevelHead) {
  ASSERT_NE(display->world, nullptr);
  ASSERT_NE(display->mainView, nullptr);
  // The world's parent and the view's scene are noted before entering, as entering changes where
  // the scene hangs and leaving has to restore both.
  INode3D* worldParent = display->world->getParent();
  INode3D* scene = display->mainView->root;
  ASSERT_NE(scene, nullptr);
  VRAppGUI* app = enterVR();
  ASSERT_NE(app, nullptr);
  VRRig& rig = app->vrRig();
  const VRView& view = *app->view();
  // The same checks run after the first entry, a repeated request and a second session. They catch
  // state that builds up: a scale of 0.001 applied twice would be 0.000001.
  const auto entered = [&](const char* session) {
    SCOPED_TRACE(session);
    EXPECT_FLOAT_EQ(rig.getScale(), 0.001f);
    // A reach of 40000 in the rig's own units becomes 40 in the world's.
    EXPECT_FLOAT_EQ(rig.maxRayLength(), 40000 * 0.001f);
    EXPECT_FLOAT_EQ(view.stereoScale, 0.001f);
    EXPECT_FLOAT_EQ(view.passes[0].zNear, 0.01f);
    EXPECT_FLOAT_EQ(view.passes[0].zFar, 1000);
    // The first pass covers depths from 0.01 to 1000, the second the short range from 0.5 to 10.
    // The panel, 3 units away, lies inside the second.
    EXPECT_EQ(view.passCount, 2);
    EXPECT_FLOAT_EQ(view.passes[1].zNear, 0.5f);
    EXPECT_FLOAT_EQ(view.passes[1].zFar, 10);
    EXPECT_FLOAT_EQ(rig.head.position.x, 0.25f);
    EXPECT_FLOAT_EQ(rig.head.position.y, -3);
    EXPECT_FLOAT_EQ(rig.head.position.z, 2.5f);
    EXPECT_TRUE(rig.head.lockLevel);
    EXPECT_EQ(scene->getParent(), rig.root()) << "the desktop's whole scene";
    EXPECT_EQ(display->mainView->root, nullptr) << "the desktop's view, on the panel, draws none of it";
    EXPECT_EQ(display->world->getParent(), scene);
    EXPECT_FLOAT_EQ(rig.panel()->getPosition().z, -3);
    // The panel's origin is its left edge, so it is moved left by half of 28 × 0.17 = 4.76, that
    // is to -2.38.
    EXPECT_FLOAT_EQ(rig.panel()->getPosition().x, -28 * 0.17f / 2);
    EXPECT_TRUE(rig.panel()->flags & 4);
    // The second pass (the panel and the laser) descends only through nodes of its layer.
    const VRView::Pass& near = view.passes[1];
    for (INode3D* node : {rig.root(), static_cast<INode3D*>(rig.cockpit()), static_cast<INode3D*>(rig.panel()),
                          static_cast<INode3D*>(rig.laser())})
      EXPECT_TRUE((node->flags & near.renderSettings[0]) && !(node->flags & near.renderSettings[1])) << node->name;
    EXPECT_TRUE(rig.panel()->flags & view.passes[0].renderSettings[1]) << "the first pass leaves the panel out";
    EXPECT_EQ(background(), GLDisplayVRLink::BACKGROUND_VR);
  };
  entered("first");

  display->setMode(1);  // asked again while on: nothing changes
  frames(1);
  EXPECT_EQ(app->welcome(), nullptr);
  entered("asked twice");

  display->setMode(0);
  frames(1);
  EXPECT_EQ(display->world->getParent(), worldParent) << "the world goes back";
  EXPECT_EQ(display->mainView->root, scene);
  EXPECT_EQ(scene->getParent(), nullptr);
  EXPECT_EQ(background(), GLDisplayVRLink::BACKGROUND_NORMAL);

  // The same object comes back, so pointers to it and its rig stay good across sessions.
  ASSERT_EQ(enterVR(), app) << "the screen and its rig persist";
  entered("second session");
}

TEST_F(VRInApp, TheFirstExtraActionPutsTheHeadWhereTheDesktopCameraLooksFrom) {
  // A second source on the application's own chain, so its keys reach the same VR bindings a real
  // controller would.
  GLUTGameInput keyboard(gameInputChain());
  keyboard.key('\\', true);
  VRAppGUI* app = enterVR();
  ASSERT_NE(app, nullptr);
  ASSERT_NE(display->mainView, nullptr);
  Camera& camera = *display->mainView->camera;
  keyboard.specialKey(GLUT_KEY_PAGE_UP, true, 0);  // input 22
  keyboard.key('\\', true);
  const Pt3D target = camera.getTarget();
  const VRHead& head = app->head();
  // The distance at which the headset's field of view spans what the desktop camera sees, times
  // 1.6. Dividing by 360 instead of 180 turns a full angle in degrees into half of it in radians.
  // With a distance of 10, a view angle of 60 and a fov of 90 it is 10 × 0.577 / 1 × 1.6, about
  // 9.24.
  const double back = camera.getDistance() * std::tan(camera.getViewAngle() * M_PI / 360) /
                      std::tan(app->vrRig().settings.fov * M_PI / 360) * 1.6;
  const Vec3f toTarget{float(target.x) - head.position.x, float(target.y) - head.position.y,
                       float(target.z) - head.position.z};
  // Tests the distance to the target, not the direction, with a tolerance of a thousandth of that
  // distance.
  EXPECT_NEAR(std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y + toTarget.z * toTarget.z), back,
              1e-3 * back);
}

TEST_F(VRInApp, TheChainRunsFromTheScreenThroughTheControlsLinkToTheDisplay) {
  VRAppGUI* app = enterVR();
  ASSERT_NE(app, nullptr);
  GUIControlsAppVRModeListener* controls = vrControlsListener();
  ASSERT_NE(controls, nullptr);
  // Mode changes pass along these links, so the order matters: first the screen, then the
  // controls, last the display.
  EXPECT_EQ(app->next, controls);
  EXPECT_NE(dynamic_cast<GLDisplayVRLink*>(controls->next), nullptr);
}

TEST_F(VRInApp, TheApplicationsControlsGoOntoThePanelAndBackWhereTheyWere) {
  MobiAppRoot* appRoot = appScreen()->appRoot;
  ASSERT_NE(appRoot, nullptr);
  // The button wheel may still be turning after the start, and a tree collected in motion would
  // never match the later one.
  settle();
  std::vector<PlacedControl> before;
  collectTree(guiAppRoot(), before);
  INode3D* scene = display->mainView->root;

  VRAppGUI* app = enterVR();
  ASSERT_NE(app, nullptr);
  GUIRoot& panel = app->vrRig().panel()->gui();
  // The application's root itself is moved, not copied, so its controls keep their identity and
  // state.
  EXPECT_EQ(appRoot->getParent(), &panel);
  EXPECT_EQ(appRoot->getRoot(), &panel);
  // Children with a lower index are drawn earlier, so the controls have to come before the ring.
  EXPECT_LT(panel.indexOfChild(appRoot), panel.indexOfChild(app->vrRig().panel()->focusRing()))
      << "the panel's focus ring draws over the controls";
  for (GUIControl* c : guiAppRoot()->getChildren())
    EXPECT_TRUE(c == app || dynamic_cast<GUIFocusRing*>(c)) << "only the VR screen and the root's focus ring stay";
  panel.layoutIfNeeded();
  EXPECT_EQ(appRoot->getRect().width, panel.getWidth()) << "the application fills the panel";
  EXPECT_EQ(appRoot->getRect().height, panel.getHeight());
  EXPECT_EQ(display->mainView->root, nullptr) << "the VR view draws the world, not the panel";

  display->setMode(0);
  settle();
  std::vector<PlacedControl> after;
  collectTree(guiAppRoot(), after);
  // Compares parents, sibling order, rectangles and visibility of the whole tree in one go, and
  // the print function above shows which control differs.
  EXPECT_EQ(after, before);
  EXPECT_EQ(display->mainView->root, scene);

  // A second session moves them again, and again back.
  ASSERT_EQ(enterVR(), app);
  EXPECT_EQ(appRoot->getParent(), &panel);
  display->setMode(0);
  settle();
  // collectTree() appends, so the first session's entries have to go.
  after.clear();
  collectTree(guiAppRoot(), after);
  EXPECT_EQ(after, before);
}

TEST_F(VRInApp, TheLaserOnThePanelReachesAMovedApplicationControl) {
  // Added before VR mode starts, so it moves to the panel with the application's root and is not
  // placed there by the test.
  Probe* probe = addProbe();
  VRAppGUI* app = enterVR();
  ASSERT_NE(app, nullptr);
  VRRig& rig = app->vrRig();
  GUI3DRoot& panel = *rig.panel();
  // The move gives the controls a new size to fill, and the probe's screen rectangle is only worth
  // reading after that layout.
  panel.gui().layoutIfNeeded();
  ASSERT_EQ(probe->getRoot(), &panel.gui());
  // A ray straight into the panel at the probe's centre, through the rig's dispatcher.
  const Rectf r = probe->getScreenRect();
  const float scale = panel.panelScale();
  // GUI coordinates run down from the top, the panel's own run up from its lower edge, so y is
  // taken from the height. A point 50 pixels down on a panel 300 high lies 250 × scale up.
  const Vec3f onPanel{(r.x + r.width / 2) * scale, (panel.gui().getHeight() - (r.y + r.height / 2)) * scale, 0};
  const Matrix4& toWorld = panel.worldMatrix();
  const Vec3f normal = toWorld.transformVector({0, 0, 1});
  const Vec3f point = toWorld.transformPoint(onPanel);
  // Starts just in front of the panel and runs against its normal, so the first thing met is the
  // panel's face.
  const LaserRay3 ray{point + normal * 0.01f, normal * -1};
  // Button down at time 10 and up at 10.1 makes one complete touch; the probe has to see its
  // beginning and its end once each.
  rig.dispatcher.dispatch(rig.root(), ray, 1, 10);
  rig.dispatcher.dispatch(rig.root(), ray, 0, 10.1);
  EXPECT_EQ(probe->touches, 1);
  EXPECT_EQ(probe->ended, 1);
}

TEST_F(VRInApp, KeysGoToThePanelsFocusedControlWhileTheViewShows) {
  Probe* probe = addProbe();
  VRAppGUI* app = enterVR();
  ASSERT_NE(app, nullptr);
  GUIControlsAppVRModeListener& controls = *vrControlsListener();
  EXPECT_TRUE(controls.sendsKeysToPanel());
  // The focus is set in the panel's GUI, while the key below enters at the application's usual
  // entry point. Only the listener connects the two.
  app->vrRig().panel()->gui().setFocus(probe);
  EXPECT_TRUE(guiKey('x', 0));
  EXPECT_EQ(probe->keys, std::vector<int>{'x'});

  // The view hidden (the welcome up again): keys no longer go to the panel.
  app->view()->setVisible(false);
  controls.vrViewChanged();
  EXPECT_FALSE(controls.sendsKeysToPanel());
  app->view()->setVisible(true);
  // The view is visible again but the listener has not been told, so the key still does not reach
  // the probe: the listener goes by vrViewChanged().
  guiKey('y', 0);
  EXPECT_EQ(probe->keys, std::vector<int>{'x'});

  display->setMode(0);
  EXPECT_FALSE(controls.sendsKeysToPanel());
}

// The game input moves the head in the application's idle step, not as the view draws.
TEST_F(VRInApp, TheIdleStepTurnsTheHeadWhileTheViewShows) {
  GLUTGameInput keyboard(gameInputChain());
  keyboard.key('\\', true);
  VRAppGUI* app = enterVR();
  ASSERT_NE(app, nullptr);
  const auto facing = [&] {
    Vec3f forward{0, 0, -1};
    // Turns the straight-ahead vector in place, giving the direction the head faces in the world.
    app->head().orientation.rotateVector(forward);
    return forward;
  };
  const Vec3f start = facing();
  // Never released, so the stick stays deflected through the rest of the test.
  keyboard.key('a', true);  // the movement stick to the left
  frames(3);
  // An exact comparison: three frames with the stick held may not change the direction by even a
  // rounding step.
  EXPECT_EQ(facing().x, start.x) << "drawing moves nothing";
  guiIdle();
  // Real time has to pass between two idle steps for the head to have something to turn by. How
  // far it turns depends on the machine, so the check below asks only for the sign and a small
  // minimum.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  guiIdle();
  const Vec3f turned = facing();
  EXPECT_LT(turned.x, start.x - 1e-4f) << "turned left";
  EXPECT_NEAR(turned.z, 0, 1e-5) << "about the world's vertical";

  app->view()->setVisible(false);
  guiIdle();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  guiIdle();
  // The stick is still held and time passes as before, so it is the hidden view that stops the
  // turning.
  EXPECT_EQ(facing().x, turned.x) << "the welcome up: the head stays";
  EXPECT_EQ(facing().y, turned.y);
}

TEST_F(VRInApp, EscapeClosesTheControllerHelpBeforeAnythingElse) {
  GLUTGameInput keyboard(gameInputChain());
  keyboard.key('\\', true);  // the keyboard source: controller class 3, so the help shows
  VRAppGUI* app = enterVR();
  ASSERT_NE(app, nullptr);
  VRHelp* help = nullptr;
  // The help hangs directly under the panel's GUI, so it is found there by its type.
  for (GUIControl* c : app->vrRig().panel()->gui().getChildren())
    if (auto* h = dynamic_cast<VRHelp*>(c)) help = h;
  ASSERT_NE(help, nullptr);
  Probe* probe = addProbe();
  // Gives the focus to another control on purpose: the first Escape has to reach the help although
  // the help is not focused.
  app->vrRig().panel()->gui().setFocus(probe);
  ASSERT_TRUE(help->visible);
  EXPECT_TRUE(guiKey(27, 0));
  EXPECT_FALSE(help->visible);
  EXPECT_TRUE(probe->keys.empty()) << "the help took the Escape";
  EXPECT_TRUE(vrModeOn());
  EXPECT_TRUE(guiKey(27, 0));
  EXPECT_EQ(probe->keys, std::vector<int>{27}) << "then the panel's GUI gets it";
  EXPECT_TRUE(vrModeOn());
  keyboard.key(13, true);  // the controller's activate types its key the keyboard's way
  keyboard.key(13, false);
  // One 13 for a press and release: the key arrives once, and the release types nothing.
  EXPECT_EQ(probe->keys, (std::vector<int>{27, 13}));
  keyboard.key('\\', true);
}

TEST_F(VRInApp, TheHeadTurnsWithTheScreenAndTheFocusIsCleared) {
  GUIScreen turned;
  turned.width = 640;
  turned.height = 480;
  turned.dpi = 96;
  turned.orientation = 1;
  guiResize(turned);
  frames(1);
  // Confirms that the screen change was taken over; otherwise the head below would be compared
  // with the wrong rotation.
  ASSERT_EQ(guiCurrentScreen().orientation, 1);
  auto* probe = new Probe;
  appScreen()->appRoot->addChild(probe);
  probe->decref();
  // Put on the application's root before entering, so that there is a focus for VR mode to clear.
  guiAppRoot()->setFocus(probe);
  display->setMode(1);
  VRAppGUI* app = vrAppGUI();
  ASSERT_NE(app, nullptr);
  // A quarter turn back about the view axis (z).
  const Quaternion& q = app->head().orientation;
  EXPECT_NEAR(q.x, 0, 1e-6);
  EXPECT_NEAR(q.y, 0, 1e-6);
  // A turn by -90 degrees about z has sin(-45°) in z and cos(45°) in w, so -0.7071 and 0.7071.
  EXPECT_NEAR(q.z, -std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(q.w, std::sqrt(0.5), 1e-6);
  EXPECT_EQ(guiAppRoot()->getFocused(), nullptr);
}

// The laser aimed up past the panel, which holds the application's
// controls, and above the ground: whatever part lies on its ray is under the centre of the
// laser's camera, so a creature is put there.
class LaserInApp : public VRInApp {
 protected:
  void SetUp() override {
    VRInApp::SetUp();
    app = enterVR();
    ASSERT_NE(app, nullptr);
    app->vrRig().laser()->aim.setAim(1, 0);
    // The new aim takes effect in a frame, which also records the ray that the helpers below read.
    frames(1);
    const Vec3f d = app->vrRig().lastRay().direction;
    // A direction of zero length would mean no ray has been cast yet, and a creature placed along
    // it would sit at the origin of the ray.
    ASSERT_GT(d.dot(d), 0.5f) << "the laser has been placed";
    selection = appScreen()->worldParts().selection;
    ASSERT_NE(selection, nullptr);
  }
  Creature* creatureOnTheRay() {
    LiveLibrary& populations = appSimulator()->getPopulations();
    Creature* c = populations.createFromGeno(Geno(SString("//0\np:\n")), populations.getPopulation(0), 0);
    if (!c) return nullptr;
    frames(1);  // the world shows it
    putOnTheRay(c);
    frames(1);  // its node follows the body at the next frame
    return c;
  }
  // 5 units along the ray (the world may have moved it since).
  void putOnTheRay(Creature* c) {
    const LaserRay3& ray = app->vrRig().lastRay();
    const Vec3f p = ray.origin + ray.direction * 5;
    // The body is moved by an offset, not to a place, so the position of part 0 is subtracted;
    // that part lands on the point and the others keep their places around it.
    c->getBody()->move(Pt3D(p.x, p.y, p.z) - c->getBody()->getPart(0)->pos);
  }
  // One frame with the laser's buttons so.
  void buttons(int bits) {
    // A press or release is seen as a difference between frames, so each state needs a frame of
    // its own: a click is buttons(1) and then buttons(0).
    app->vrRig().laser()->aim.buttons = bits;
    frames(1);
  }

  VRAppGUI* app = nullptr;
  CreatureSelection* selection = nullptr;
};

TEST_F(LaserInApp, ADoubleClickOnACreatureSelectsItAndNotWhereNoCreatureIs) {
  Creature* c = creatureOnTheRay();
  ASSERT_NE(c, nullptr);
  // Moves the creature off the ray but leaves it in the world, so the double click below fails for
  // want of a hit and not for want of a creature.
  c->getBody()->move(Pt3D(3, 0, 0));  // beside the ray
  frames(1);
  buttons(1);
  buttons(0);
  buttons(1);
  buttons(0);
  EXPECT_EQ(selection->count(), 0) << "no creature under the laser";

  putOnTheRay(c);
  // One second exceeds the 0.4 s allowed between clicks, so the next press cannot pair up with
  // those made beside the creature.
  setAppTime(appTime() + 1);  // the next press starts afresh
  frames(1);
  buttons(1);
  buttons(0);
  EXPECT_EQ(selection->count(), 0) << "a single press does not select";
  buttons(1);  // within 0.4 s of the first: the double click
  buttons(0);
  ASSERT_EQ(selection->count(), 1);
  EXPECT_EQ(selection->get(0), c);
}

TEST_F(LaserInApp, TheSecondButtonGrabsTheCreatureUntilReleasedOrVRModeEnds) {
  Creature* c = creatureOnTheRay();
  ASSERT_NE(c, nullptr);
  MechObject* body = c->getBody();
  buttons(2);
  EXPECT_EQ(body->holders, 1) << "held by the laser's manipulator";
  EXPECT_EQ(selection->count(), 0) << "grabbing does not select";
  buttons(0);
  // The holder count goes from 1 back to 0, so the grab leaves nothing behind on the body.
  EXPECT_EQ(body->holders, 0) << "let go on release";

  setAppTime(appTime() + 1);  // not a double click, which would select
  // The grab may have shifted the creature, so it is brought back under the laser before the next
  // one.
  putOnTheRay(c);
  buttons(2);
  ASSERT_EQ(body->holders, 1);
  // VR mode ends with the button still down, so no release ever arrives to end the grab.
  display->setMode(0);
  frames(1);
  EXPECT_EQ(body->holders, 0) << "leaving VR lets go";
  EXPECT_EQ(enterVR(), app);
  // The aim still holds the 2 from the last session. Clearing it makes the 2 below a new press.
  buttons(0);
  putOnTheRay(c);
  buttons(2);
  EXPECT_EQ(body->holders, 1) << "the next session grabs again";
  buttons(0);
}

}  // namespace

