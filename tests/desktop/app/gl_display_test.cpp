// tests/desktop/app/gl_display_test.cpp - GLDisplay: the key chain (show onKey, back action, popups, menu key), the back button and modes.
#include "desktop/app/gl_display.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/world_display.h"
#include "desktop/scene/world_particle_display.h"
#include "foundation/value/ext_value.h"
#include "script/vm_code.h"
#include "tests/shell/fixed_pacing_clock.h"
#include "shell/show_manager.h"
#include "tests/desktop/gui/popup/gui_popup_support.h"
#include "tests/foundation/files/app_options.h"
#include "tests/foundation/temp_dir.h"
#include "tests/sim/simulator_files.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives GLDisplay through key(), its setters and the properties scripts see, then checks the
// answers and what reached the attached objects. Show code writes GLDisplay.banner, so the banner
// tells whether a script ran and with which value. The setters answer 2 when the value changed and
// 0 when it was already set. DisplayKeys joins simulator, command code, display and show manager
// by raw pointers; tests hang local objects on the display and must set those pointers back to
// null before the locals die. EscapeOverPopups builds the same chain over a popup manager.
std::vector<int> sounds;
void recordSound(int kind) { sounds.push_back(kind); }

// A simulator, the command code with GLDisplay in it, a show manager over it
// and the show written by load.
class DisplayKeys : public SimulatorFiles {
 protected:
  // The order matters: the display needs the simulator, and the show manager needs command code
  // that already has the user code as parent and the display's param as an object. That is how
  // show code can name GLDisplay. The sounds are global, so they are emptied here for each test.
  void SetUp() override {
    SimulatorFiles::SetUp();
    makeSimulator();
    display = std::make_unique<GLDisplay>(*simulator, clock, simulator->getVM());
    simulator->runningInterface = display.get();
    commandCode.setParent(&simulator->getUserCode());
    commandCode.addObject(&display->param);
    shows = std::make_unique<ShowManager>(*simulator, &commandCode, simulator->getVM());
    display->shows = shows.get();
    sounds.clear();
    guiServices().soundHook = recordSound;
  }
  // The display outlives this method, so its pointer to the show manager is cleared before the
  // manager is destroyed. The command code and the simulator also let go of what they point to,
  // since the fixture's members are destroyed later.
  void TearDown() override {
    guiServices().soundHook = nullptr;
    display->shows = nullptr;
    shows.reset();
    commandCode.setParent(nullptr);
    simulator->runningInterface = nullptr;
  }
  // Puts the code between the two tildes of the show's code field, then switches to the show by
  // its bare file name, without directory or extension.
  void load(const std::string& code) {
    write("scripts/k.show", "show:\nname:Keys\ncode:~\n" + code + "~\n\n");
    shows->switchTo(SString("k"));
  }

  FixedPacingClock clock;
  VMCode commandCode;
  std::unique_ptr<GLDisplay> display;
  std::unique_ptr<ShowManager> shows;
};

// The back action is set, yet Escape (27) is not handled and the banner stays empty: the action is
// show code and needs a show manager to run it.
TEST_F(DisplayKeys, WithoutShowManagerNothingIsHandled) {
  display->shows = nullptr;
  display->setBackAction(SString("GLDisplay.banner = \"back\";"));
  EXPECT_FALSE(display->key(27, 0));
  EXPECT_STREQ(display->getBanner().c_str(), "");
}

// mark() exists only in the loaded show, so the banner can become "back" only if the action runs
// where the show's functions are known.
TEST_F(DisplayKeys, UnhandledEscapeRunsTheBackActionAsShowCode) {
  load("function mark() { GLDisplay.banner = \"back\"; }\n");
  EXPECT_FALSE(display->key(27, 0)) << "no back action yet";
  display->setBackAction(SString("mark();"));
  EXPECT_TRUE(display->key(27, 0));
  EXPECT_STREQ(display->getBanner().c_str(), "back") << log.text();
  EXPECT_FALSE(display->key('a', 0)) << "other keys do not run it";
}

// Once a show has onKey, its answer is final. For 27 it returns false, and the banner reads "27"
// rather than "back", so the back action was not tried.
TEST_F(DisplayKeys, ShowsOnKeyDecidesBeforeTheBackAction) {
  load("function onKey(k) { GLDisplay.banner = \"\" + k; return k == 65; }\n");
  display->setBackAction(SString("GLDisplay.banner = \"back\";"));
  struct Case {
    int key;
    bool handled;
    const char* banner;
  };
  // 4097 is a special key, sent with 4096 added to its code; onKey gets it unchanged, like the
  // plain keys.
  const Case cases[] = {{65, true, "65"}, {66, false, "66"}, {27, false, "27"}, {4097, false, "4097"}};
  for (const Case& c : cases) {
    EXPECT_EQ(display->key(c.key, 0), c.handled) << c.key;
    EXPECT_STREQ(display->getBanner().c_str(), c.banner) << c.key;
  }
}

// The empty show has no onKey to take the key, so it gets as far as the menu button. The click
// sound is the evidence of the press.
TEST_F(DisplayKeys, MenuKeyPressesTheVisibleMenuButton) {
  load("");
  GUIButton button;
  button.soundKind = GUIButton::CLICK_SOUND;
  display->menuButton = &button;
  EXPECT_TRUE(display->key(GLDisplay::MENU_KEY, 0));
  EXPECT_EQ(sounds, (std::vector<int>{GUIButton::CLICK_SOUND}));
  // A hidden button leaves the key unhandled and makes no sound, so the count stays at 1.
  button.setVisible(false);
  EXPECT_FALSE(display->key(GLDisplay::MENU_KEY, 0));
  EXPECT_EQ(sounds.size(), 1u);
  display->menuButton = nullptr;
}

// The button is hidden by hand first, so that its becoming visible can only come from
// setBackAction.
TEST_F(DisplayKeys, BackButtonIsVisibleExactlyWhileThereIsABackAction) {
  GUIButton back;
  back.setVisible(false);
  display->backButton = &back;
  EXPECT_EQ(display->setBackAction(SString("x();")), 2);
  EXPECT_TRUE(back.visible);
  EXPECT_EQ(display->setBackAction(SString("")), 2);
  EXPECT_FALSE(back.visible);
  display->backButton = nullptr;
}

TEST_F(DisplayKeys, ModeChangeRunsOnResizeAndReevaluatesButtonsExceptForVR) {
  load("function onResize() { GLDisplay.banner = GLDisplay.banner + \"r\"; }\n");
  // Read after load, so that anything onResize added while the show was starting does not count
  // towards the three changes below.
  std::string before = display->getBanner().c_str();
  int evaluations = 0;
  display->modeButtonsChanged = [&] { evaluations++; };
  struct Case {
    int mode, result, evaluations;
  };
  // Mode 1 is the VR mode: entering it is a change (2) but leaves the buttons alone. Setting 1
  // again changes nothing and does not run onResize. Modes 2 and 0 each evaluate the buttons once,
  // so three changes give "rrr" but only two evaluations.
  const Case cases[] = {{1, 2, 0}, {1, 0, 0}, {2, 2, 1}, {0, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(display->setMode(c.mode), c.result) << c.mode;
    EXPECT_EQ(evaluations, c.evaluations) << c.mode;
  }
  EXPECT_EQ(std::string(display->getBanner().c_str()), before + "rrr") << "onResize after each change" << log.text();
  EXPECT_EQ(display->getSupportedModes(), 1);
}

TEST_F(DisplayKeys, WorldVisibilityAndSkyBoxReachTheWorldDisplay) {
  WorldDisplay world(nullptr, nullptr);
  display->world = &world;
  struct Case {
    int32_t bits;
    int result, parts;
  };
  // The two lowest bits are the world's visible parts: 29 is 16 + 8 + 4 + 1, which leaves part 1.
  // Setting 31 answers 0 because all five bits are set from the start.
  const Case cases[] = {{31, 0, 3}, {28, 2, 0}, {29, 2, 1}, {2, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(display->setWorldVisibility(c.bits), c.result) << c.bits;
    EXPECT_EQ(world.getVisibleParts(), c.parts) << c.bits;
  }
  // Only the bit with value 2, which marks a change, is tested; the second call with the same name
  // must leave it clear.
  EXPECT_EQ(display->param.setStringById("skybox", SString("sky_")) & 2, 2);
  EXPECT_EQ(world.getSkyBox(), "sky_");
  EXPECT_EQ(display->param.setStringById("skybox", SString("sky_")) & 2, 0);
  EXPECT_STREQ(display->param.getStringById("skybox").c_str(), "sky_");
  display->world = nullptr;
}

TEST_F(DisplayKeys, WorldVisibilityReachesEveryDisplayOfTheScene) {
  WorldDisplay world(nullptr, nullptr);
  INode3D creatures;
  WorldParticleDisplay particles(simulator.get(), nullptr);
  display->world = &world;
  display->creatures = &creatures;
  display->particles = &particles;
  // The displays were attached after the visibility got its starting value, so it is applied to
  // them here without a change of the bits.
  display->applyWorldVisibility();
  EXPECT_EQ(particles.getSources(), WorldParticleDisplay::DUST | WorldParticleDisplay::ENERGY)
      << "dust and energy start shown";
  struct Case {
    int32_t bits;
    int parts;
    bool creaturesShown;
    int sources;
  };
  // Bits 1 and 2 are world parts, 4 the creatures, 8 the dust and 16 the energy. So 27 = 1 + 2 + 8
  // + 16 shows all but the creatures. Each row differs from the one before it, which is why every
  // call answers 2.
  const Case cases[] = {{0, 0, false, 0},
                        {4, 0, true, 0},
                        {8, 0, false, WorldParticleDisplay::DUST},
                        {16, 0, false, WorldParticleDisplay::ENERGY},
                        {27, 3, false, WorldParticleDisplay::DUST | WorldParticleDisplay::ENERGY},
                        {5, 1, true, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(display->setWorldVisibility(c.bits), 2) << c.bits;
    EXPECT_EQ(world.getVisibleParts(), c.parts) << c.bits;
    EXPECT_EQ(creatures.visible, c.creaturesShown) << c.bits;
    EXPECT_EQ(particles.getSources(), c.sources) << c.bits;
    // The mech world counts who uses its dust. The count must go back to 0 when the dust is hidden
    // and must not grow when it is shown again, as in the rows 8, 16, 27.
    EXPECT_EQ(simulator->getMechWorld().getDustUsers(), (c.sources & WorldParticleDisplay::DUST) ? 1 : 0) << c.bits;
  }
  display->world = nullptr;
  display->creatures = nullptr;
  display->particles = nullptr;
}

TEST_F(DisplayKeys, ColoursReachTheClearColourAndTheDust) {
  WorldParticleDisplay particles(simulator.get(), nullptr);
  display->particles = &particles;
  EXPECT_EQ(display->param.setIntById("bgcolor", 0x123456) & 2, 2);
  // The clear colour gets a full alpha byte in front of the RGB value, while the dust colour below
  // is passed on as it is.
  EXPECT_EQ(guiClearColor(), 0xff123456u);
  EXPECT_EQ(display->param.setIntById("bgcolor", 0x123456) & 2, 0);
  EXPECT_EQ(display->param.setIntById("dustcolor", 0x00ff00) & 2, 2);
  EXPECT_EQ(particles.dustColour, 0x00ff00);
  display->particles = nullptr;
  EXPECT_EQ(display->setDustcolor(0x0000ff), 2) << "without particles the value is only kept";
  EXPECT_EQ(display->param.getIntById("dustcolor"), 0x0000ff);
  // The clear colour is global to the GUI, so it is put back for the tests that follow.
  guiSetClearColor(GUI_CLEAR_COLOR);
}

// Escape with a popup over the screen: the popup closes, the GUI sound hook
// hears code 9, and the back action waits for the next Escape.
class EscapeOverPopups : public guitest::PopupFixture {
 protected:
  // The options name temporary home and resource directories and must be read before the file
  // system is set up; the simulator is initialised after that. No show is loaded here, as only the
  // popup should react.
  void SetUp() override {
    PopupFixture::SetUp();
    parseAppOptions(app, {"zylos", "-d" + home.path(), "-D" + resources.path()});
    app.setup();
    simulator.init();
    display = std::make_unique<GLDisplay>(simulator, clock, simulator.getVM());
    shows = std::make_unique<ShowManager>(simulator, nullptr, simulator.getVM());
    display->shows = shows.get();
    display->popups = manager;
  }
  // The display goes first because it points to both the show manager and the fixture's popup
  // manager, which the base TearDown may then take down.
  void TearDown() override {
    display.reset();
    shows.reset();
    PopupFixture::TearDown();
  }
  TempDir home, resources;
  AppFilesystem app;
  Simulator simulator;
  FixedPacingClock clock;
  std::unique_ptr<GLDisplay> display;
  std::unique_ptr<ShowManager> shows;
};

TEST_F(EscapeOverPopups, EscapeClosesTheTopPopupWithItsSound) {
  auto* popup = new guitest::NotedPopup(journal, "p", {200, 100});
  ASSERT_TRUE(manager->show(popup, nullptr, {0.5f, 0.5f}, 0.4f));
  // The manager holds its own reference from show() on, so the test gives up the one it got from
  // new.
  popup->decref();
  settle();
  display->setBackAction(SString("no_such_function();"));
  // Emptied after the popup has opened, so that only sounds made by the closing are counted.
  guitest::heardSounds().clear();
  EXPECT_TRUE(display->key(27, 0));
  EXPECT_EQ(guitest::heardSounds(), (std::vector<int>{GLDisplay::POPUP_CLOSED_SOUND}));
  EXPECT_TRUE(display->key(27, 0)) << "still closing: the key is taken";
  EXPECT_EQ(guitest::heardSounds().size(), 1u);
  settle();
  EXPECT_TRUE(manager->getStack().empty());
}

}  // namespace
