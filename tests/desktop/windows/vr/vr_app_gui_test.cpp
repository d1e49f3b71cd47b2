// tests/desktop/windows/vr/vr_app_gui_test.cpp - switching VR mode, the welcome's answers, Escape, the gear and the settings bar's commands.
#include "desktop/windows/vr/vr_app_gui.h"

#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/windows/vr/combined_vr_settings_gui.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/gui3d_root.h"
#include "desktop/windows/vr/gui_controls_app_vr_mode_listener.h"
#include "desktop/windows/vr/mouse_laser_controller.h"
#include "desktop/windows/vr/vr_app_crosshair.h"
#include "desktop/windows/vr/vr_app_settings_buttons.h"
#include "desktop/windows/vr/vr_cockpit.h"
#include "desktop/windows/vr/vr_game_input.h"
#include "desktop/windows/vr/vr_laser.h"
#include "desktop/windows/vr/vr_mode_switch.h"
#include "desktop/windows/vr/vr_settings_group_gui.h"
#include "desktop/windows/vr/vr_view.h"
#include "desktop/windows/vr/vr_welcome.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/stdio_files.h"
#include "foundation/files/virt_file.h"
#include "tests/desktop/windows/vr/vr_gui_fixture.h"
#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Keeps the calls in the order they arrive, so a test can compare the whole sequence and also
// notice an extra or a missing one.
struct ListenerLog : VRModeListener {
  std::vector<std::string> heard;
  void vrModeChanged(bool on) override { heard.push_back(on ? "on" : "off"); }
  void vrViewChanged() override { heard.push_back("view"); }
};

// An 800 × 600 application root in a fresh current directory whose plain
// files are the application's file system; VR mode off before and after.
class VRMode : public vrtest::VRGUIFixture {
 protected:
  void SetUp() override {
    VRGUIFixture::SetUp();
    saved = std::filesystem::current_path();
    // The process id keeps test processes running at the same time out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("vrappgui_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The settings are written under the relative name vr.config, so the current directory decides
    // where they land.
    std::filesystem::current_path(dir);
    previous = VirtFILE::vfs;
    VirtFILE::selectFileSystem(&plain);
    // The base fixture's root is replaced by one of known size, on which the pixel values below
    // rest; it must be made the application root before VR mode is entered, as the screen attaches
    // itself there.
    root->decref();
    root = new GUIRoot(800, 600);
    guiSetAppRoot(root);
  }
  void TearDown() override {
    // VR mode ends while the root and the file system are still in place. Tests may already have
    // switched it off or released the screen, so both calls here have to work a second time.
    setVRMode(false, nullptr);
    releaseVRAppGUI();
    guiSetAppRoot(nullptr);
    VirtFILE::selectFileSystem(previous);
    // Goes back before the directory is removed, so the process is not left in one that no longer
    // exists.
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(dir);
    VRGUIFixture::TearDown();
  }
  // The reference stays usable after VR mode is switched off, but not after releaseVRAppGUI().
  VRAppGUI& enter() {
    setVRMode(true, &log);
    VRAppGUI* app = vrAppGUI();
    EXPECT_NE(app, nullptr);
    app->layoutIfNeeded();
    return *app;
  }
  // Lets the running fades end and their completions run.
  void finishAnimations(VRAppGUI& app) {
    // The clock only moves forward, from 100 to 110 on the first call, which is past the end of
    // the fades. The steps then see them finished, and guiRunCalls() runs what they queued, such
    // as the welcome's removal.
    now += 10;
    setTime(now);
    // Either may be absent: the welcome is gone once it has been answered.
    if (app.welcome()) app.welcome()->animationStep();
    if (app.settingsBar()) app.settingsBar()->animationStep();
    guiRunCalls();
  }
  VRAppGUI& enterAndContinue() {
    VRAppGUI& app = enter();
    // Taps go to screen positions, so the welcome's buttons need their places before one is
    // tapped.
    app.welcome()->layoutIfNeeded();
    tap(app.welcome()->continueButton());
    finishAnimations(app);
    return app;
  }
  // Looks through the headset sliders first, then the geometry ones, by exact label. An unknown
  // label records a failure and returns an empty entry.
  SliderArrayGUI::Entry slider(VRAppGUI& app, const std::string& text) {
    for (SliderArrayGUI* g : {static_cast<SliderArrayGUI*>(app.settingsPanel()->headset()),
                              static_cast<SliderArrayGUI*>(app.settingsPanel()->geometry())})
      for (const SliderArrayGUI::Entry& e : g->entries())
        if (e.text == text) return e;
    ADD_FAILURE() << "no slider " << text;
    return {};
  }
  void dragTo(const SliderArrayGUI::Entry& e, float fraction) {
    e.slider->layoutIfNeeded();
    const Rectf thumb = e.slider->localToScreenRect(e.slider->thumbRect(e.slider->value));
    const Rectf track = e.slider->getScreenRect();
    const float y = thumb.y + thumb.height / 2;
    // The thumb's centre can travel only the track's width less its own. With a track of 200 and a
    // thumb of 20, fraction 0.5 puts it 10 + 180 * 0.5 = 100 from the left; 0 and 1 are the
    // slider's lowest and highest values.
    const float x = track.x + thumb.width / 2 + (track.width - thumb.width) * fraction;
    begin(1, thumb.x + thumb.width / 2, y);
    move(1, x, y);
    end(1, x, y);
  }
  void press(VRAppGUI& app, int command) {
    app.settingsBar()->layoutIfNeeded();
    tap(app.settingsBar()->button(command));
    finishAnimations(app);
  }

  std::filesystem::path dir, saved;
  VirtFileSystem* previous = nullptr;
  StdioFileSystem plain;
  ListenerLog log;
  double now = 100;
};

TEST_F(VRMode, EnteringTwiceDoesNothingTheSecondTime) {
  VRAppGUI& app = enter();
  VRWelcome* welcome = app.welcome();
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(app.getParent(), root);
  EXPECT_FALSE(app.view()->visible);
  EXPECT_TRUE(vrGameInput().chain() != nullptr);
  setVRMode(true, &log);
  EXPECT_EQ(app.welcome(), welcome);
  EXPECT_EQ(root->indexOfChild(&app), int(root->getChildren().size()) - 1);
  EXPECT_EQ(std::count(root->getChildren().begin(), root->getChildren().end(), &app), 1);
  // Nothing is heard yet because the welcome is unanswered; entering alone does not reach the
  // listener.
  EXPECT_TRUE(log.heard.empty());
}

TEST_F(VRMode, TheControlsLinkCarriesTheRootsControlsOntoTheCentredPanelAndBack) {
  // The test keeps its own reference to both controls besides the parent's, so they can be
  // examined after leaving a parent; the decref calls at the end give them up.
  GUIControl* a = new GUIControl;
  GUIControl* b = new GUIControl;
  root->addChild(a);
  root->addChild(b);
  a->setRect(1, 2, 30, 40);
  b->setRect(5, 6, 70, 80);
  VRAppGUI& app = enterAndContinue();
  EXPECT_EQ(app.next, vrControlsListener());
  EXPECT_EQ(log.heard, (std::vector<std::string>{"on", "view"})) << "the link passes both on";
  GUI3DRoot& panel = *app.vrRig().panel();
  EXPECT_EQ(a->getParent(), &panel.gui());
  EXPECT_EQ(b->getParent(), &panel.gui());
  // Their order is kept, and with it which one lies on top.
  EXPECT_LT(panel.gui().indexOfChild(a), panel.gui().indexOfChild(b));
  EXPECT_EQ(root->getChildren(), std::vector<GUIControl*>{&app});
  const float s = panel.panelScale();
  // The panel's position is its bottom left corner, so centring moves it back by half its size in
  // world units: 200 pixels at scale 10 would stand at x = -1000.
  EXPECT_FLOAT_EQ(panel.getPosition().x, -panel.gui().getWidth() * s / 2);
  EXPECT_FLOAT_EQ(panel.getPosition().y, -panel.gui().getHeight() * s / 2);
  EXPECT_FLOAT_EQ(panel.getPosition().z, -3000);
  EXPECT_EQ(app.head().position.x, 0);
  EXPECT_EQ(app.head().position.y, 0);
  EXPECT_EQ(app.head().position.z, 0);
  EXPECT_TRUE(app.vrRig().cockpit()->flags & 4);
  EXPECT_TRUE(panel.flags & 4);
  EXPECT_TRUE(vrControlsListener()->sendsKeysToPanel());

  setVRMode(false, &log);
  EXPECT_EQ(log.heard.back(), "off");
  // Both the order and the rectangles are as they were before entering, with the VR screen itself
  // gone from the root.
  EXPECT_EQ(root->getChildren(), (std::vector<GUIControl*>{a, b}));
  EXPECT_EQ(a->getRect().x, 1);
  EXPECT_EQ(a->getRect().height, 40);
  EXPECT_EQ(b->getRect().width, 70);
  EXPECT_FALSE(vrControlsListener()->sendsKeysToPanel());

  // One taken off the panel meanwhile stays where it went; the screen going puts the rest back.
  enterAndContinue();
  b->removeFromParent();  // the test's own reference keeps it
  // Released without switching VR mode off first, so the screen's own end must return the
  // controls. The app and panel references above are not to be used from here on.
  releaseVRAppGUI();
  EXPECT_EQ(root->getChildren(), std::vector<GUIControl*>{a});
  EXPECT_EQ(b->getParent(), nullptr);
  a->decref();
  b->decref();
}

TEST_F(VRMode, ContinueSwitchesTheChainOnAndTheFadedWelcomeLeaves) {
  VRAppGUI& app = enterAndContinue();
  EXPECT_EQ(log.heard, (std::vector<std::string>{"on", "view"}));
  EXPECT_TRUE(app.view()->visible);
  EXPECT_EQ(app.color, 0xff000000u);
  EXPECT_EQ(app.welcome(), nullptr);
  // The text kept on entering is what Cancel in the settings goes back to; nothing has been
  // changed yet, so it equals the current settings.
  EXPECT_EQ(app.keptSettings(), settingsText(lensSettingsRefs(app.lensSettings())));
  setVRMode(false, &log);
  EXPECT_EQ(log.heard.back(), "off");
  // Off the root but not destroyed, so it can still be asked.
  EXPECT_EQ(app.getParent(), nullptr);
  EXPECT_FALSE(app.view()->visible);
}

TEST_F(VRMode, TheMouseOverTheViewAimsTheRigsLaserAndItsButtonPresses) {
  VRAppGUI& app = enterAndContinue();
  app.layoutIfNeeded();
  const LaserAim& aim = app.vrRig().laser()->aim;
  const Rectf r = app.getScreenRect();
  begin(1, r.x + r.width / 4, r.y + r.height / 2);
  EXPECT_NE(aim.buttons & 1, 0) << "held";
  // Yaw runs from 1 at the left edge to -1 at the right: 1 - 2 * 0.25 = 0.5. Half way down, pitch
  // is 0 in the same way.
  EXPECT_FLOAT_EQ(aim.yaw, 0.5f) << "a quarter from the left";
  EXPECT_NEAR(aim.pitch, 0, 1e-6);
  end(1, r.x + r.width / 4, r.y + r.height / 2);
  EXPECT_EQ(aim.buttons, 0);
  app.layoutIfNeeded();
  tap(app.closeButton());  // the buttons stay above the laser's control
  EXPECT_FALSE(vrModeOn());
  EXPECT_FALSE(app.mouseLaserControl()->visible);
}

TEST_F(VRMode, AHoveringMouseAimsTheLaserWithoutFiringIt) {
  VRAppGUI& app = enterAndContinue();
  app.layoutIfNeeded();
  const LaserAim& aim = app.vrRig().laser()->aim;
  const Rectf r = app.getScreenRect();
  // Button -1 means that no button is down, so the whole sequence moves the aim but leaves its
  // button bits at 0.
  begin(1, r.x + r.width / 4, r.y + r.height / 4, -1);
  move(1, r.x + r.width * 3 / 4, r.y + r.height * 3 / 4, -1);
  EXPECT_FLOAT_EQ(aim.yaw, -0.5f) << "a quarter from the right";
  EXPECT_FLOAT_EQ(aim.pitch, -0.5f) << "a quarter from the bottom";
  EXPECT_EQ(aim.buttons, 0);
  end(1, r.x + r.width * 3 / 4, r.y + r.height * 3 / 4, -1);
}

TEST_F(VRMode, ACancelledWelcomeLeavesNothingOfTheVRScreenOverTheNormalOne) {
  // The second pass also shows that a cancelled screen can be entered again and brings a new
  // welcome.
  for (bool byEscape : {false, true}) {
    VRAppGUI& app = enter();
    if (byEscape) {
      app.key(27, 0);
    } else {
      app.welcome()->layoutIfNeeded();
      tap(app.welcome()->cancelButton());
    }
    finishAnimations(app);
    ASSERT_EQ(app.welcome(), nullptr) << byEscape;
    for (GUIControl* c : app.getChildren()) EXPECT_FALSE(c->visible) << byEscape << " " << c;
    // Fully transparent, where Continue leaves opaque black; otherwise the normal screen would be
    // covered though no child shows.
    EXPECT_EQ(app.color, 0u);
    // Cancelling does not end VR mode by itself here; without this call the next enter() would
    // find it on and do nothing.
    setVRMode(false, &log);
  }
}

TEST_F(VRMode, TheLoweredSettingsBarLeavesOnlyTheGearOnScreen) {
  VRAppGUI& app = enterAndContinue();
  for (int command : {VRAppGUI::SettingsButtons::USE, VRAppGUI::SettingsButtons::CANCEL}) {
    app.showSettings(2);
    finishAnimations(app);
    press(app, command);
    app.layoutIfNeeded();
    app.settingsBar()->layoutIfNeeded();
    EXPECT_TRUE(app.gearButton()->isVisibleOnScreen()) << command;
    const float bottom = app.getScreenRect().y + app.getScreenRect().height;
    for (GUIControl* c : app.settingsBar()->getChildren()) {
      // The gear is a child of the bar, yet must stay within reach when the bar is lowered.
      if (c == app.gearButton()) continue;
      // Screen y grows downwards, so a top edge at or past the bottom is out of sight; the small
      // margin allows for rounding.
      EXPECT_GE(c->getScreenRect().y, bottom - 1e-3) << command << ": below the edge";
    }
  }
}

TEST_F(VRMode, NoSettingsButtonLiesAcrossTheSeamBetweenTheEyes) {
  VRAppGUI& app = enterAndContinue();
  app.showSettings(2);
  finishAnimations(app);
  app.settingsBar()->layoutIfNeeded();
  const float seam = app.view()->getScreenRect().x + app.view()->getScreenRect().width / 2;
  for (int command : {VRAppGUI::SettingsButtons::USE, VRAppGUI::SettingsButtons::CANCEL,
                      VRAppGUI::SettingsButtons::RESTORE_DEFAULTS}) {
    const Rectf r = app.settingsBar()->button(command)->getScreenRect();
    // A button without a width would pass the seam check wherever it lay.
    EXPECT_GT(r.width, 0) << command;
    // Each eye sees one half of the view, so a button has to end before the middle or start after
    // it; in a view 800 wide the middle is 400.
    EXPECT_TRUE(r.x + r.width <= seam || r.x >= seam) << command << ": " << r.x << " + " << r.width;
  }
}

TEST_F(VRMode, EscapeClosesTheWelcomeButIsNotTakenOnceTheViewShows) {
  VRAppGUI& app = enter();
  EXPECT_TRUE(app.key(27, 0));
  finishAnimations(app);
  EXPECT_EQ(app.welcome(), nullptr);
  EXPECT_FALSE(app.view()->visible) << "cancelled: the view stays hidden";
  // No "on" is heard, since the chain is switched on by Continue and not by entering.
  EXPECT_EQ(log.heard, (std::vector<std::string>{"view"}));
  setVRMode(false, &log);
  // Calling the listener method directly shows the view without going through the welcome. Escape
  // is then refused, which leaves the key to others.
  app.vrModeChanged(true);
  EXPECT_FALSE(app.key(27, 0));
}

TEST_F(VRMode, TheGearCyclesTheSettingsThroughTwoShownStatesBackToHidden) {
  VRAppGUI& app = enterAndContinue();
  EXPECT_FALSE(app.settingsPanel()->visible);
  const int expected[] = {1, 2, 0};
  for (int s : expected) {
    // The gear moves with the bar, so its place must be brought up to date before each tap.
    app.layoutIfNeeded();
    tap(app.gearButton());
    finishAnimations(app);
    EXPECT_EQ(app.settingsState(), s);
    EXPECT_EQ(app.settingsPanel()->visible, s != 0) << s;
    // The crosshair exists only while the settings show: it is made for state 1, stays through 2
    // and is dropped at 0.
    EXPECT_EQ(app.crosshairNode() != nullptr, s != 0) << s;
    if (app.crosshairNode()) {
      EXPECT_EQ(app.crosshairNode()->getParent(), app.view()->scene) << s;
    }
  }
  EXPECT_EQ(app.view()->scene->findChild("crosshair", true), nullptr) << "hidden: out of the scene";
  ASSERT_NE(app.settingsBar(), nullptr);
  EXPECT_EQ(app.gearButton()->getParent(), app.settingsBar());
  // The root is 600 high, so a top edge below 570 leaves less than 30 pixels of the bar on screen.
  EXPECT_GT(app.settingsBar()->getRect().y, 600 - 3 * 10) << "lowered again";
}

TEST_F(VRMode, UseWritesTheSettingsAndCancelGoesBackToThoseOfEntering) {
  VRAppGUI& app = enterAndContinue();
  const float entered = app.lensSettings().fov;
  app.showSettings(2);
  finishAnimations(app);
  dragTo(slider(app, "field of view"), 0);
  EXPECT_FLOAT_EQ(app.lensSettings().fov, 30);
  press(app, VRAppGUI::SettingsButtons::USE);
  EXPECT_EQ(app.settingsState(), 0);
  std::string file;
  ASSERT_TRUE(readCompleteFile("vr.config", file, false));
  // Both sides use settingsText here, so the search for the literal fov=30 after it checks that
  // the dragged value really reached the file.
  EXPECT_EQ(file, "v1:" + settingsText(lensSettingsRefs(app.lensSettings())));
  EXPECT_NE(file.find("fov=30,"), std::string::npos);

  app.showSettings(1);
  finishAnimations(app);
  dragTo(slider(app, "field of view"), 1);
  EXPECT_FLOAT_EQ(app.lensSettings().fov, 120);
  press(app, VRAppGUI::SettingsButtons::CANCEL);
  // Three values are in play: the one of entering, 30 saved by Use, and 120 just dragged. Cancel
  // must pick the first, even though Use came between.
  EXPECT_FLOAT_EQ(app.lensSettings().fov, entered) << "the settings of entering, not the saved ones";
  // The slider has to follow too, or it would show 120 beside a restored setting.
  EXPECT_FLOAT_EQ(slider(app, "field of view").slider->value, entered);
  EXPECT_EQ(app.settingsState(), 0);
}

TEST_F(VRMode, RestoreDefaultsKeepsTheSettingsOpenAndCropResizesTheViewAtOnce) {
  VRAppGUI& app = enterAndContinue();
  app.showSettings(2);
  finishAnimations(app);
  dragTo(slider(app, "crop x"), 0.5f);
  const float crop = app.lensSettings().cropX;
  EXPECT_LT(crop, 1);
  // Read straight after the drag, with neither a draw nor a layout call in between: at crop 0.5
  // the view would already be 400 wide.
  EXPECT_NEAR(app.view()->getRect().width, 800 * crop, 1e-3) << "no draw needed";
  press(app, VRAppGUI::SettingsButtons::RESTORE_DEFAULTS);
  // Unlike Use and Cancel, which return to state 0.
  EXPECT_EQ(app.settingsState(), 2);
  EXPECT_FLOAT_EQ(app.lensSettings().cropX, 1);
  EXPECT_FLOAT_EQ(slider(app, "crop x").slider->value, 1);
  app.layoutIfNeeded();
  EXPECT_NEAR(app.view()->getRect().width, 800, 1e-3);
}

TEST_F(VRMode, TheScreenFollowsTheWindowsSize) {
  VRAppGUI& app = enterAndContinue();
  root->setSize(1000, 700);
  // Only the root was resized. Drawing makes the screen take over the root's size, and the layout
  // after it passes the new width on to the view.
  app.draw();
  app.layoutIfNeeded();
  EXPECT_EQ(app.getWidth(), 1000);
  EXPECT_EQ(app.getHeight(), 700);
  EXPECT_NEAR(app.view()->getRect().width, 1000, 1e-3);
}

}  // namespace
