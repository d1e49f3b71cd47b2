// tests/viewer/app/show_hooks_test.cpp - what a show change resets, and what a loaded show updates.
#include "viewer/app/show_hooks.h"

#include "sim/camera/creature_selection.h"
#include "sim/camera/creatures_camera.h"
#include "tests/viewer/app/viewer_shell_fixture.h"
#include "viewer/app/visual_style_target.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks what VandorShowHooks does when the show manager fires its two lists: the unloading list
// puts the display, the signal view and the camera back to their defaults, and the changed list
// refreshes the banner text. The tests reach the hooks by switching shows, or by firing the
// unloading list by hand. The style here is a recorder that keeps the names it is asked to reload,
// so a test can tell when a style was asked for without loading one.
struct RecordedStyle : VisualStyleTarget {
  ParamInterface* getStyleParam() override { return nullptr; }
  MutableParamInterface* getStyleNotifier() override { return nullptr; }
  void reloadStyle(const SString& name) override { reloads.push_back(name.c_str()); }
  std::vector<std::string> reloads;
};

class ShowHooks : public ViewerShell {
 protected:
  void SetUp() override {
    ViewerShell::SetUp();
    makeShell();
    camera = std::make_unique<CreaturesCamera>(&selection, &simulator->getWorld());
    hooks = std::make_unique<VandorShowHooks>(*display, *shows, *simulator, *camera, &style);
  }
  void TearDown() override {
    // The hooks were built over the camera and the shell's objects, so they go first; the camera,
    // built over the simulator's world, goes before the shell.
    hooks.reset();
    camera.reset();
    ViewerShell::TearDown();
  }
  CreatureSelection selection;
  std::unique_ptr<CreaturesCamera> camera;
  RecordedStyle style;
  std::unique_ptr<VandorShowHooks> hooks;
};

TEST_F(ShowHooks, ANewShowStartsFromTheDefaults) {
  writeShow("welcome", "");
  run("GLDisplay.fpsvisible = 1; GLDisplay.createWindow(31, \"A window\", null);");
  ASSERT_EQ(display->getScriptWindowCount(), 1);
  simulator->getSignalView().add(SignalViewSettings::Entry());
  Param& cameraParam = camera->getParam();
  const int speed = cameraParam.findId("cam_trspeed");
  ASSERT_GE(speed, 0);
  const double defaultSpeed = cameraParam.getDouble(speed);
  // Halving moves the value off the default, so the comparison after the unloading shows a real
  // reset.
  cameraParam.setDouble(speed, defaultSpeed / 2);

  // No switchTo has run in this test yet, so the resets checked below come from the unloading step
  // alone.
  shows->getShowUnloading().action(-1);  // as a load begins
  EXPECT_EQ(display->fpsvisible, 0);
  EXPECT_EQ(display->getMeterLabel(), nullptr);
  EXPECT_EQ(display->getScriptWindowCount(), 0);
  EXPECT_EQ(root.childCount(), 0);
  EXPECT_TRUE(simulator->getSignalView().getEntries().empty());
  EXPECT_EQ(simulator->getSignalView().mode, SignalViewSettings::MODE_OFF);
  EXPECT_DOUBLE_EQ(cameraParam.getDouble(speed), defaultSpeed);
  EXPECT_TRUE(style.reloads.empty()) << "only the welcome show goes back to the standard style";

  run("GLDisplay.fpsvisible = 1;");
  shows->switchTo("welcome");
  EXPECT_EQ(display->fpsvisible, 0);
  EXPECT_EQ(style.reloads, std::vector<std::string>{"standard"});
}

TEST_F(ShowHooks, ALoadedShowRebuildsTheBannerTextAndRunsOnResize) {
  writeShow("resizing", "function onResize() { Simulator.print(\"resized\"); }\n");
  shows->switchTo("resizing");
  // The name and the description are each followed by a blank line, with an empty banner at the
  // end.
  EXPECT_EQ(std::string(display->getTextDisplay().c_str()), "\nTitle resizing\n\nabout resizing\n\n");
  EXPECT_TRUE(log.has("Script", "Message", LOG_INFO, "resized")) << log.text();
  shows->getShowObject().setIntById("dispinfo", 0);
  EXPECT_EQ(display->getTextDisplay().len(), 0);
}

TEST_F(ShowHooks, TheHooksLeaveTheManagersListsWithThem) {
  // Sizes are compared with their earlier values because the hooks need not be the only listeners.
  const int changed = shows->getShowChanged().size(), unloading = shows->getShowUnloading().size();
  hooks.reset();
  EXPECT_EQ(shows->getShowChanged().size(), changed - 1);
  EXPECT_EQ(shows->getShowUnloading().size(), unloading - 1);
}

}  // namespace
