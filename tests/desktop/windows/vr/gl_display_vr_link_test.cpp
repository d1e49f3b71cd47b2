// tests/desktop/windows/vr/gl_display_vr_link_test.cpp - the display's VR link: supported modes, mode 1 as the VR switch, and back to mode 0.
#include "desktop/windows/vr/gl_display_vr_link.h"

#include "desktop/app/gl_display.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/gl_display_game_input.h"
#include "desktop/windows/vr/glut_game_input.h"
#include "desktop/windows/vr/gui3d_root.h"
#include "desktop/windows/vr/gui_controls_app_vr_mode_listener.h"
#include "desktop/windows/vr/vr_app_gui.h"
#include "desktop/windows/vr/vr_help.h"
#include "desktop/windows/vr/vr_mode_switch.h"
#include "desktop/windows/vr/vr_welcome.h"
#include "tests/shell/fixed_pacing_clock.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// A display over a simulator, an 800 × 600 application root, and VR available.
class DisplayLink : public SimulatorFiles {
 protected:
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
    guiClearCalls();
    display = std::make_unique<GLDisplay>(*simulator, clock, simulator->getVM());
    root = new GUIRoot(800, 600);
    guiSetAppRoot(root);
    // The root is left to guiSetAppRoot from here on; the field is only a plain pointer for
    // comparing parents.
    root->decref();
  }
  // VR mode, its GUI, the application root and the services are global, so whatever a test leaves
  // set would carry over into the next one. The display is a member and still exists while VR is
  // being left here.
  void TearDown() override {
    setVRMode(false, nullptr);
    releaseVRAppGUI();
    guiSetAppRoot(nullptr);
    guiServices().vrAvailable = nullptr;
    guiClearCalls();
  }
  FixedPacingClock clock;
  std::unique_ptr<GLDisplay> display;
  GUIRoot* root = nullptr;
};

TEST_F(DisplayLink, SupportedModesFollowThePlatform) {
  // The result has one bit per mode: 1 is mode 0 alone, 3 is modes 0 and 1. The same display gives
  // both answers, so availability is asked at each call.
  EXPECT_EQ(display->getSupportedModes(), 1);
  guiServices().vrAvailable = [] { return true; };
  EXPECT_EQ(display->getSupportedModes(), 3);
}

TEST_F(DisplayLink, ModeOneAsksForVRAndLeavingVRGoesBackToModeZero) {
  GLDisplayVRLink link(*display);
  EXPECT_EQ(display->setMode(1), 2);
  EXPECT_TRUE(vrModeOn());
  ASSERT_NE(vrAppGUI(), nullptr);
  EXPECT_NE(vrAppGUI()->welcome(), nullptr);
  EXPECT_EQ(vrAppGUI()->getParent(), root);
  vrAppGUI()->vrModeChanged(true);  // "Continue"
  // Here VR ends from its own side, and the link has to bring the display back to mode 0. Further
  // down setMode(0) ends it from the display's side.
  setVRMode(false, &link);          // the close button
  EXPECT_FALSE(vrModeOn());
  EXPECT_EQ(display->getMode(), 0);
  // Leaving VR takes the GUI out of the root but does not release it, so it can still be asked for
  // its parent.
  EXPECT_EQ(vrAppGUI()->getParent(), nullptr);
  display->setMode(1);
  EXPECT_TRUE(vrModeOn()) << "again after leaving";
  display->setMode(0);
  EXPECT_FALSE(vrModeOn());
}

TEST_F(DisplayLink, ADisplayAlreadyInModeOneEntersVRWhenLinked) {
  display->setMode(1);  // a start-up command line, before the link
  EXPECT_FALSE(vrModeOn());
  // Without a link mode 1 is only a number kept by the display; the link's constructor reads it
  // and enters VR.
  GLDisplayVRLink link(*display);
  EXPECT_TRUE(vrModeOn());
  ASSERT_NE(vrAppGUI(), nullptr);
  EXPECT_NE(vrAppGUI()->welcome(), nullptr);
}

TEST_F(DisplayLink, AGoneLinkIsNoLongerTold) {
  {
    GLDisplayVRLink link(*display);
    display->setMode(1);
    ASSERT_TRUE(vrModeOn());
  }
  ASSERT_NE(vrControlsListener(), nullptr);
  // Listeners are linked through next. With the link gone, the list runs from the app GUI to the
  // controls listener and ends there.
  EXPECT_EQ(vrAppGUI()->next, vrControlsListener());
  EXPECT_EQ(vrControlsListener()->next, nullptr);
  vrAppGUI()->vrModeChanged(true);  // would reach the gone link
  setVRMode(false, nullptr);
  EXPECT_FALSE(vrModeOn());
}

TEST_F(DisplayLink, ControllerHelpOnThePanelAndTheDisplaysKeysPausedWhileOn) {
  GLDisplayVRLink link(*display);
  GLUTGameInput keyboard(gameInputChain());
  keyboard.key('\\', true);  // the keyboard source: controller class 3
  GLDisplayGameInput displayKeys(*display);
  // This is the global chain, not one owned by the test. displayKeys is declared after the
  // keyboard, so it leaves the chain first.
  gameInputChain().addClient(&displayKeys);
  const auto helpOnPanel = [] {
    for (GUIControl* c : vrAppGUI()->vrRig().panel()->gui().getChildren())
      if (dynamic_cast<VRHelp*>(c)) return true;
    return false;
  };
  // The second round shows that leaving VR restores enough for help and the pause to work again.
  for (int session = 0; session < 2; session++) {
    SCOPED_TRACE(session);
    display->setMode(1);
    // The display's keys pause as soon as VR starts, before "Continue". Were both clients active,
    // one press could be delivered twice.
    EXPECT_FALSE(displayKeys.isActive()) << "VR mode's client gives the keys";
    vrAppGUI()->vrModeChanged(true);  // "Continue"
    EXPECT_TRUE(helpOnPanel());
    setVRMode(false, &link);
    EXPECT_TRUE(displayKeys.isActive());
    EXPECT_FALSE(helpOnPanel());
  }
  // A second backslash switches the keyboard off, so the global chain is not left with this test's
  // source.
  keyboard.key('\\', true);
}

}  // namespace
