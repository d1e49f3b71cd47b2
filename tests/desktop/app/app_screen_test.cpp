// tests/desktop/app/app_screen_test.cpp - the application screen in the running GUI: its tree, button rules, menu, show-change reset and a replayed session.
#include "desktop/app/app_screen.h"

#include "canvas/signal_view.h"
#include "canvas/world_user_input.h"
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/button_wheel.h"
#include "desktop/app/gl_display.h"
#include "desktop/app/gui_button_automatic_margin.h"
#include "desktop/app/gui_event_target.h"
#include "desktop/app/gui_replay.h"
#include "desktop/app/gui_side_panels.h"
#include "desktop/app/inner_view.h"
#include "desktop/app/mobi_app_root.h"
#include "desktop/app/mobi_view3df.h"
#include "desktop/app/popup_manager2.h"
#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_status_bar_job_display.h"
#include "desktop/gui/controls/gui_zylos_canvas.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_focus_ring.h"
#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/core/gui_pointer_event.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/app/banner_in_menu.h"
#include "desktop/app/menu_table_spec.h"
#include "desktop/gui/menu/gui_menu_style.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/popup/gui_pop_message_window.h"
#include "desktop/gui/popup/popup_bubble.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/gui/popup/tooltip_manager.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/v_user_input.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/bubble_target2.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include "desktop/render/effects/startup_splash.h"
#include "desktop/render/process_hooks.h"
#include "desktop/store/share_page.h"
#include "desktop/store/shopping_ui_grid.h"
#include "desktop/store/shopping_ui_grid_popup.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "foundation/files/string_file.h"
#include "foundation/value/ext_value.h"
#include "sim/camera/creature_selection.h"
#include "sim/simulator/simulator.h"
#include "sim/world/world.h"
#include "shell/manipulator.h"
#include "shell/show_manager.h"
#include "desktop/gui/menu/gui_menu_default_bright_style.h"
#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "desktop/gui/text/gui_label.h"
#include "tests/desktop/app/screen_buffer.h"
#include "tests/desktop/gui/menu/gui_menu_test_model.h"
#include "tests/desktop/app/running_app.h"
#include "tests/foundation/temp_dir.h"
#include "tests/test_support.h"
#include <GL/glew.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Screen size of the whole test; the pixel helpers below compute their buffer size and offsets
// from it, so pictures must be taken at this size, not after a resize.
constexpr int W = 640, H = 480;

// The whole application started by the GUI on a 640 × 480 screen, with a
// home and a resources folder of its own.
class AppScreenTest : public ::testing::Test {
 protected:
  // Starts the application with the services of install and fetches the objects the tests work on.
  // The ASSERTs end SetUp early, so screen and display are valid in a test body only when all of
  // them passed.
  void SetUp() override {
    ASSERT_TRUE(app.start(dir.path(), W, H, install));
    screen = appScreen();
    ASSERT_NE(screen, nullptr);
    display = dynamic_cast<GLDisplay*>(appSimulator()->runningInterface);
    ASSERT_NE(display, nullptr);
    // The start-up splash would cover the screen for seconds of real time; pictures show the GUI.
    StartupSplash::instance().fadeEnd = 0;
    frames(1);
    ASSERT_FALSE(StartupSplash::instance().showing());
  }
  // Runs a script line as the application's command line would. Its printed output is captured and
  // dropped; errors can still be found in the log capture.
  void run(const std::string& line) {
    testing::internal::CaptureStdout();
    appRunCommandLine(line);
    testing::internal::GetCapturedStdout();
  }
  // Lets the animations end: GUI time runs on by frames of the application clock.
  void frames(int n) {
    for (int i = 0; i < n; i++) guiRender();
  }

  std::function<void()> install;  // platform services, set before the start
  LogCapture log;
  TempDir dir;
  RunningApp app;
  AppScreen* screen = nullptr;
  GLDisplay* display = nullptr;
};

TEST_F(AppScreenTest, TheTreeStandsUnderTheRootInItsOrder) {
  GUIRoot* root = guiAppRoot();
  EXPECT_EQ(screen->appRoot->getParent(), root);
  // The order of the children is the stacking order, so the checks by index matter: the panels lie
  // at the bottom and the popup layer comes after them.
  const std::vector<GUIControl*>& top = screen->appRoot->getChildren();
  ASSERT_EQ(top.size(), 4u);
  EXPECT_EQ(top[0], static_cast<GUIControl*>(screen->panels));
  EXPECT_EQ(top[2], screen->popupLayer);
  EXPECT_EQ(screen->popups->getParent(), screen->popupLayer);
  EXPECT_EQ(screen->panels->getMain(), static_cast<GUIControl*>(screen->mainView));
  EXPECT_EQ(screen->panels->getPanel(), nullptr) << "the menu starts hidden";
  const std::vector<GUIControl*>& view = screen->mainView->getChildren();
  ASSERT_EQ(view.size(), 7u);
  EXPECT_EQ(view[3], static_cast<GUIControl*>(screen->worldInput));
  EXPECT_EQ(view[5], &appScriptGUI()->getGroup()) << "the script GUI's group under the button bars";
  EXPECT_EQ(view[6], static_cast<GUIControl*>(screen->inner));
  EXPECT_EQ(screen->mainView->getRect().width, W);
  EXPECT_EQ(screen->inner->getRect().height, H);
  EXPECT_EQ(guiServices().popupManager(), static_cast<GUIPopupMgrInterface*>(screen->popups));
  EXPECT_EQ(screen->navigator->title, "Menu");
  EXPECT_TRUE(screen->menuButton->visible);
  EXPECT_FALSE(screen->backButton->visible);
  // The ring is optional: it is made only for a navigation mode that uses the keyboard, and code
  // using focusRing has to expect null otherwise.
  EXPECT_EQ(screen->focusRing != nullptr, guiKeyboardNavigation(root->navigationMode));
  // Without an audio device the sound layer logs errors ("OAL", and the WAV loader without a name); nothing else may.
  for (const LogCapture::Entry& e : log.entries())
    EXPECT_TRUE(e.level < LOG_ERROR || e.object == "OAL" || e.object.empty()) << e.object << "." << e.method << ": " << e.text;
}

// The tooltip layer hears every hovering pointer but takes no press.
TEST_F(AppScreenTest, TheTooltipLayerHearsEveryHoveringPointer) {
  GUIRoot* root = guiAppRoot();
  const std::vector<GUIControl*>& hovering = root->hoverControls();
  EXPECT_NE(std::find(hovering.begin(), hovering.end(), screen->tooltips), hovering.end());
  EXPECT_EQ(screen->tooltips->hoverMode, AppScreen::TOOLTIP_HOVER_MODE);
  const Rectf menu = screen->menuButton->getScreenRect();
  EXPECT_FALSE(screen->tooltips->hitTest({menu.x + menu.width / 2, menu.y + menu.height / 2}))
      << "presses go through to the screen below";
}

// Stands outside the test so that the sound hook, a lambda without captures, can reach it.
std::vector<int> playedSounds;

// A choice sounds 4, a closing 9.
TEST_F(AppScreenTest, TheButtonsSoundTheirKind) {
  guiServices().soundHook = [](int kind) { playedSounds.push_back(kind); };
  struct Case {
    GUIButtonBase* button;
    int sound;
    const char* note;
  };
  const Case cases[] = {{screen->backButton, AppScreen::SOUND_CLOSE, "back"},
                        {screen->wheel->getButtons()[0], AppScreen::SOUND_SELECT, "wheel, eye"},
                        {screen->wheel->getButtons()[1], AppScreen::SOUND_SELECT, "wheel, manipulator"},
                        {screen->modeButtons[AppScreen::MODE_NORMAL], AppScreen::SOUND_SELECT, "gear"},
                        {screen->modeButtons[AppScreen::MODE_VR], AppScreen::SOUND_SELECT, "VR"},
                        {screen->modeButtons[AppScreen::MODE_AR], AppScreen::SOUND_SELECT, "AR"}};
  for (const Case& c : cases) {
    // Emptied for each button, so that comparing with a list of one element also catches a click
    // that sounds twice.
    playedSounds.clear();
    c.button->click(nullptr);
    EXPECT_EQ(playedSounds, std::vector<int>{c.sound}) << c.note;
  }
  guiServices().soundHook = nullptr;
}

// With keyboard navigation the ring around the focused control is a third of a text line thick.
TEST_F(AppScreenTest, TheFocusRingIsAThirdOfALineThick) {
  auto* ring = new GUIFocusRing();
  // A ring of the test's own is put in, so the check works in every navigation mode, also where
  // the screen made none. The thickness is set during layout, hence the request and the frame.
  screen->appRoot->focusRing = ring;
  screen->appRoot->setNeedsLayout();
  frames(1);
  EXPECT_GT(guiLineHeight(nullptr), 0);
  EXPECT_FLOAT_EQ(ring->thickness, guiLineHeight(nullptr) / 3);
  // The screen's own ring, or null, goes back before the test releases its ring, so that appRoot
  // is not left with a pointer to a deleted object.
  screen->appRoot->focusRing = screen->focusRing;
  ring->decref();
}

// Signals placed by a show go with it.
TEST_F(AppScreenTest, AShowChangeClearsTheWorldsSignals) {
  run("World.signals.add(XYZ.new(1, 2, 0), \"w\"); World.signals.add(XYZ.new(3, 4, 0), \"w\");");
  ASSERT_EQ(appSimulator()->getWorld().getSignalSet().size(), 2);
  // Fires the unloading callbacks directly, without loading another show. Both signals share the
  // name "w" and count separately, so the set goes from 2 to 0.
  appShowManager()->getShowUnloading().action(0);
  EXPECT_EQ(appSimulator()->getWorld().getSignalSet().size(), 0);
}

// Scripts reach the whole scene but change only the script objects: the program keeps pointers to the rest.
TEST_F(AppScreenTest, ScriptsCannotFreeOrMoveTheProgramsScene) {
  INode3D* world3d = display->world3dNode;
  ASSERT_NE(world3d, nullptr);
  INode3D* sceneRoot = world3d->getParent();
  ASSERT_NE(sceneRoot, nullptr);
  // A snapshot of the root's children by address. Comparing it later with sceneNow detects a
  // removed, added, replaced or reordered node.
  std::vector<INode3D*> scene;
  for (int i = 0; i < sceneRoot->childCount(); i++) scene.push_back(sceneRoot->getChild(i));
  auto sceneNow = [&] {
    std::vector<INode3D*> now;
    for (int i = 0; i < sceneRoot->childCount(); i++) now.push_back(sceneRoot->getChild(i));
    return now;
  };
  struct Case {
    const char* script;
    const char* member;
  };
  // The second column is the member the error must be logged under. It is the call that was
  // refused, which in the line with two calls is the first, "add".
  const Case cases[] = {
      {"GLDisplay.world3d.parent.get(0).delete();", "delete"},
      {"GLDisplay.world3d.delete();", "delete"},
      {"GLDisplay.world3d.removeFromParent();", "removeFromParent"},
      {"GLDisplay.world3d.parent.get(2).removeFromParent();", "removeFromParent"},
      {"GLDisplay.world3d.parent.deleteChildren();", "deleteChildren"},
      {"GLDisplay.world3d.parent.add(Obj3D.newEmpty());", "add"},
      {"var w = GLDisplay.world3d; w.add(w.parent.get(3)); w.deleteChildren();", "add"},
      {"Obj3D.newEmpty().add(GLDisplay.world3d.parent);", "add"},
      {"Obj3D.newBillboard(GLDisplay.world3d.parent.get(0));", "newBillboard"},
  };
  for (const Case& c : cases) {
    // Hides the fixture's capture inside the loop, so an error from an earlier script cannot
    // satisfy the check for the current one.
    LogCapture log;
    run(c.script);
    EXPECT_TRUE(log.has("Obj3D", c.member, LOG_ERROR)) << c.script << log.text();
    // Each of these reaches a node of the scene: ASan tells a freed one.
    run("GLDisplay.skybox = \"other\"; GLDisplay.dustcolor = 0x123456; GLDisplay.world_visibility = 3;"
        "GLDisplay.world_visibility = 31; GLDisplay.world3d.add(Obj3D.newEmpty());");
    frames(1);
    EXPECT_EQ(sceneNow(), scene) << c.script;
    EXPECT_EQ(world3d->getParent(), sceneRoot) << c.script;
    // The one child is the empty object added by the line above, which also shows that adding
    // script objects still works after the refusal. It is removed again so that the next case
    // starts empty.
    EXPECT_EQ(world3d->childCount(), 1) << c.script;
    world3d->removeChildren(true);
  }
  // A show change empties the script objects only.
  run("GLDisplay.world3d.add(Obj3D.newEmpty());");
  // The same callbacks as at a show change: the object just added must go, while the program's own
  // nodes stay in place and in order.
  appShowManager()->getShowUnloading().action(0);
  EXPECT_EQ(world3d->childCount(), 0);
  EXPECT_EQ(sceneNow(), scene);
}

TEST_F(AppScreenTest, UserInteractionDecidesTheButtonsAndTheWorldInputMode) {
  struct Case {
    int32_t bits;
    int32_t inputMode;
    bool wheel, menu;
    const char* note;
  };
  // Bit 1 allows the menu, bit 2 the camera and bit 4 the manipulator. The wheel switches between
  // the last two, so it appears only when both are set: 7 shows it, 2 or 4 alone does not. When
  // both are allowed, the camera is the mode chosen.
  const Case cases[] = {
      {127, AppScreen::INPUT_CAMERA, true, true, "the default"},
      {4, AppScreen::INPUT_MANIPULATOR, false, false, "only the manipulator: no wheel"},
      {2, AppScreen::INPUT_CAMERA, false, false, "only the camera"},
      {0, AppScreen::INPUT_NONE, false, false, "nothing allowed"},
      {1 | 2 | 4, AppScreen::INPUT_CAMERA, true, true, "camera and manipulator"},
      {255, AppScreen::INPUT_CAMERA, true, true, "every bit"},
  };
  for (const Case& c : cases) {
    display->setUserInteraction(c.bits);
    // The cases run on one screen, so the mode has to be worked out again at each change: after 0
    // has switched the input off, 7 must bring the camera back.
    EXPECT_EQ(screen->worldInput->buttonFlags, c.inputMode) << c.note;
    EXPECT_EQ(screen->wheel->visible, c.wheel) << c.note;
    EXPECT_EQ(screen->menuButton->visible, c.menu) << c.note;
    for (int m = 0; m < AppScreen::MODE_COUNT; m++)
      EXPECT_FALSE(screen->modeButtons[m]->visible) << "this build has no VR: " << c.note << ", button " << m;
  }
}

// The screen of a platform with VR (Vivarion's): the gear shows with its user_interaction bit.
class AppScreenWithVR : public AppScreenTest {
 protected:
  void SetUp() override {
    // Only stored here; the application's start runs it. It therefore has to be set before the
    // base SetUp, which is what starts the application.
    install = [] { guiServices().vrAvailable = [] { return true; }; };
    AppScreenTest::SetUp();
  }
  // A mouse click at the centre of the control, through the GUI's entry points.
  void click(GUIControl* control) {
    // The rectangle is read at each click, so a control that has moved since the last one is still
    // hit. Press and release share one position, so no drag can come of it.
    const Rectf r = control->getScreenRect();
    GUIPointerEvent e;
    e.x = r.x + r.width / 2;
    e.y = r.y + r.height / 2;
    e.id = 1;
    e.type = GUIPointerEvent::Mouse;
    e.pressure = 1;
    guiPointerBegin(1, &e);
    guiPointerEnded(1, &e);
    frames(4);  // a bubble shows at the redraw after its target asked
  }
  // Returns null both before the options are first made and while they are hidden, since a hidden
  // bubble has no parent. A bubble that exists but is not shown therefore does not count.
  PopupBubble* shownBubble() {
    PopupBubble* bubble = screen->displayOptions ? screen->displayOptions->getBubble() : nullptr;
    return bubble && bubble->getParent() ? bubble : nullptr;
  }
};

TEST_F(AppScreenWithVR, TheGearShowsAndHidesTheDisplayOptionsAndLosingTheGearClosesThem) {
  // Adds the gear's bit to the default value; 127 by itself leaves the gear hidden, as the end of
  // the test shows.
  display->setUserInteraction(127 | AppScreen::MODE_BUTTONS);
  GUIButtonAutomaticMargin* gear = screen->modeButtons[AppScreen::MODE_NORMAL];
  ASSERT_TRUE(gear->visible);
  frames(2);
  EXPECT_EQ(screen->displayOptions, nullptr) << "made at the first press";
  click(gear);
  PopupBubble* bubble = shownBubble();
  ASSERT_NE(bubble, nullptr) << "the first press shows the options";
  EXPECT_EQ(bubble->getParent(), screen->popups->getControl()) << "in the popup manager's layer";
  EXPECT_EQ(bubble->background.color2, PopupBubble::MENU_COLOUR);
  EXPECT_EQ(screen->displayOptions->getParent(), static_cast<GUIControl*>(gear));
  auto* table = dynamic_cast<GUIMenuTable*>(bubble->content);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->itemCount(), 1) << "the VR button's option; AR has no button";
  EXPECT_EQ(table->getItem(0)->identifier, "vr_enabled");
  // Both rectangles are in screen coordinates, so they can be compared although the bubble hangs
  // in the popup layer and not under the gear.
  const Rectf g = gear->getScreenRect(), b = bubble->getScreenRect();
  EXPECT_GT(b.height, 0) << b.x << "," << b.y << " " << b.width << "x" << b.height << " gear " << g.x << "," << g.y << " " << g.width << "x" << g.height;
  EXPECT_TRUE(b.y >= 0 && b.y + b.height <= H && b.x >= 0 && b.x + b.width <= W) << "within the screen";
  EXPECT_LE(b.x, g.x + g.width) << "beside the gear";

  click(gear);
  EXPECT_EQ(shownBubble(), nullptr) << "the second press hides them";
  EXPECT_FALSE(screen->isDisplayOptionsShown());
  click(gear);
  ASSERT_NE(shownBubble(), nullptr) << "and the third shows them again";
  // Hiding only takes the bubble out of the tree. The same object comes back at the next press, so
  // pointers to it stay good between the presses.
  EXPECT_EQ(shownBubble(), bubble) << "the same popup";

  // Taking the gear's bit away hides the button and, in the same call, detaches both the bubble
  // and the options object. The options object itself is kept, as the last check reads it.
  display->setUserInteraction(127);
  EXPECT_FALSE(gear->visible);
  EXPECT_EQ(shownBubble(), nullptr) << "the hidden gear takes its popup along";
  EXPECT_EQ(screen->displayOptions->getParent(), nullptr);
}

TEST_F(AppScreenTest, TheExtractButtonNeedsItsBitAndOneSelectedCreature) {
  // The button needs a selected creature besides its bit, so one is made and selected first and
  // the cases vary only the bits.
  run("CreatureSelection.add(Populations[0].add(\"X\"));");
  ASSERT_EQ(appSimulator() != nullptr, true);
  struct Case {
    int32_t bits;
    bool visible;
  };
  // 127 holds bit 64 (0x7f & 0x40).
  for (const Case& c : {Case{255, true}, Case{63, false}, Case{127, true}, Case{64, true}}) {
    // 63 is 0x3f and lacks bit 64, so the button hides although the creature is still selected. 64
    // alone is enough to show it.
    display->setUserInteraction(c.bits);
    EXPECT_EQ(screen->extractButton->visible, c.visible) << c.bits;
  }
  // No call to setUserInteraction follows: the change of the selection must itself make the screen
  // decide about the button again.
  run("CreatureSelection.clear();");
  EXPECT_FALSE(screen->extractButton->visible) << "the selection change decides again";
}

TEST_F(AppScreenTest, TheWorldInputDragsWithTheManipulatorAndTheExtractButtonExtracts) {
  // The world input is a general control that forwards to a target; the casts check that the
  // target is the world's input and that its grabber is the manipulator.
  auto* world = dynamic_cast<WorldUserInput*>(screen->worldInput->target);
  ASSERT_NE(world, nullptr);
  EXPECT_NE(dynamic_cast<Manipulator*>(world->getGrabber()), nullptr);
  run("CreatureSelection.add(Populations[0].add(\"X\"));");
  display->setUserInteraction(127);
  ASSERT_TRUE(screen->extractButton->visible);
  // A new popup may wait in the queue before it reaches the stack, so both are counted. After the
  // frames below it has to be on the stack, where its window is read.
  const size_t before = screen->popups->getStack().size() + screen->popups->getQueue().size();
  screen->extractButton->click(nullptr);
  frames(3);
  ASSERT_EQ(screen->popups->getStack().size() + screen->popups->getQueue().size(), before + 1);
  auto* window = dynamic_cast<GUIPopMessageWindow*>(screen->popups->getStack().back().control);
  ASSERT_NE(window, nullptr) << "the extraction's message window";
  EXPECT_EQ(window->buttons.size(), 2u) << "Make clone, Cancel";
}

TEST_F(AppScreenTest, TheWheelTogglesTheWorldInputBetweenCameraAndManipulator) {
  ASSERT_TRUE(screen->wheel->visible);
  EXPECT_EQ(screen->wheel->getIndex(), 1) << "camera mode shows button 1";
  // Button 1 is the current one, so pressing it moves on to the next, which with two buttons is 0.
  // The second press hits the same button while 0 is current, and so selects 1. Index 1 goes with
  // the camera and index 0 with the manipulator.
  screen->wheel->press(1);
  EXPECT_EQ(screen->wheel->getIndex(), 0) << "the current button advances";
  EXPECT_EQ(screen->worldInput->buttonFlags, AppScreen::INPUT_MANIPULATOR);
  screen->wheel->press(1);
  EXPECT_EQ(screen->wheel->getIndex(), 1) << "the other button selects itself";
  EXPECT_EQ(screen->worldInput->buttonFlags, AppScreen::INPUT_CAMERA);
}

TEST_F(AppScreenTest, TheMenuSlidesInBesideTheWorldAndOutAgain) {
  display->setMenuVisible(1);
  EXPECT_EQ(display->getMenuVisible(), 1);
  EXPECT_EQ(screen->panels->getPanel(), static_cast<GUIControl*>(screen->navigator));
  EXPECT_FALSE(screen->menuButton->visible);
  display->setMenuVisible(0);
  EXPECT_EQ(screen->panels->getPanel(), nullptr);
  EXPECT_TRUE(screen->menuButton->visible);

  // Escape goes one page back inside the menu; the root page's close button hides it.
  // The main menu is the root page already.
  display->setMenuVisible(1);
  // The main menu is the only page, so the page pushed below is the second. Escape has a page to
  // go back to and leaves the menu open.
  ASSERT_EQ(screen->navigator->getFlip()->pages.size(), 1u);
  auto* page = new GUIControl();
  screen->navigator->push(page, false, false, 0);
  page->decref();
  ASSERT_EQ(screen->navigator->getFlip()->pages.size(), 2u);
  EXPECT_TRUE(display->key(27, 0));
  // Enough frames for the slide between the pages to end before the current page is read.
  frames(40);
  EXPECT_EQ(screen->navigator->getFlip()->getCurrent(), 0);
  EXPECT_EQ(display->getMenuVisible(), 1);
  // Called on the root page, where there is nothing to go back to, so it closes the menu instead.
  screen->navigator->back();
  frames(1);
  EXPECT_EQ(display->getMenuVisible(), 0) << "closed from its root page";
  EXPECT_EQ(screen->panels->getPanel(), nullptr);

  // 126 is 127 without bit 1, the menu's. The menu can still be opened and closed by the program,
  // but its button must not return after the closing.
  display->setUserInteraction(126);
  display->setMenuVisible(1);
  display->setMenuVisible(0);
  EXPECT_FALSE(screen->menuButton->visible) << "without menu access";
}

TEST_F(AppScreenTest, TheMainMenuIsTheRootPageWithTheBannerRow) {
  auto* menu = dynamic_cast<MenuTableSpec*>(screen->navigator->getFlip()->pages.at(0));
  ASSERT_NE(menu, nullptr);
  // Reads the identifiers anew at each call, because the rows are rebuilt when the menu is dirty;
  // a list taken earlier would not follow.
  auto ids = [menu] {
    std::vector<std::string> out;
    for (int i = 0; i < menu->itemCount(); i++) out.push_back(menu->getItem(i)->identifier);
    return out;
  };
  ASSERT_GE(menu->itemCount(), 2);
  EXPECT_EQ(menu->getItem(0)->identifier, "show") << "the default user_interaction has bit 16";
  // A show property of its own keeps rows in the menu once the show controls go.
  ASSERT_GE(appShowManager()->getShowProperties().addProperty(nullptr, "pace", "d 0 5", "Pace"), 0);
  // Clears bit 16 and leaves the rest. The change only marks the menu dirty and the rows follow in
  // guiIdle, so the identifiers are read after it.
  display->setUserInteraction(display->getUserInteraction() & ~16);
  guiIdle();
  const std::vector<std::string> before = ids();
  ASSERT_GE(before.size(), 2u);
  EXPECT_EQ(before[1], "banner");
  EXPECT_EQ(std::count(before.begin(), before.end(), "show"), 0) << "show controls need bit 16";

  display->setUserInteraction(display->getUserInteraction() | 16);
  // Between the change and the next guiIdle the menu still has its old rows, which is why the
  // dirty mark is checked on both sides of the call.
  EXPECT_TRUE(menu->isDirty());
  guiIdle();
  EXPECT_FALSE(menu->isDirty());
  ASSERT_EQ(ids().at(0), "show");
  EXPECT_EQ(ids().at(1), "banner");
  EXPECT_EQ(menu->rowHeight(0), 2 * menu->getStyle()->defaultRowHeight());

  display->setMenuVisible(1);
  frames(40);
  // The banner label is a single control that changes its parent: while the menu is open it
  // belongs to the menu's banner row.
  EXPECT_NE(dynamic_cast<BannerInMenu*>(screen->bannerLabel->getParent()), nullptr)
      << "the banner label moved into the menu";
  display->setMenuVisible(0);
  frames(40);
}

TEST_F(AppScreenTest, AShowChangeKeepsFourPropertiesAndResetsTheRest) {
  // Gives each property a value other than its default, so a reset can be told from a value that
  // was kept. Mode, menu visibility and back action must survive; banner, user interaction, skybox
  // and script windows must not.
  display->setMode(2);
  display->setMenuVisible(1);
  display->setBackAction("Simulator.print(1);");
  display->setBanner("hello");
  display->setUserInteraction(5);
  display->setSkybox("other_");
  run("GLDisplay.createWindow(1, \"w\", null);");
  ASSERT_EQ(display->getScriptWindowCount(), 1);
  // Three pages over the root make four; the reset has to take off all of them and leave the root.
  for (int i = 0; i < 3; i++) {
    auto* page = new GUIControl();
    screen->navigator->push(page, false, false, 0);
    page->decref();
  }
  // The restricted banner depends on the running show's name matching the initial one. It is set
  // to the current name here, and to a different one further down to get the opposite result.
  screen->setInitialShow(appShowManager()->getShowName());
  appShowManager()->getShowUnloading().action(0);
  EXPECT_EQ(display->getMode(), 2);
  EXPECT_EQ(display->getMenuVisible(), 1);
  EXPECT_STREQ(display->getBackAction().c_str(), "Simulator.print(1);");
  EXPECT_TRUE(screen->backButton->visible);
  EXPECT_STREQ(display->getBanner().c_str(), "");
  EXPECT_EQ(display->getUserInteraction(), 127);
  // The input mode is worked out again from the restored value 127, not left over from the 5 set
  // above, which allowed only the menu and the manipulator.
  EXPECT_EQ(screen->worldInput->buttonFlags, AppScreen::INPUT_CAMERA) << "the buttons follow the reset";
  EXPECT_EQ(display->getScriptWindowCount(), 0);
  EXPECT_STREQ(display->getSkybox().c_str(), "field_");
  EXPECT_EQ(screen->navigator->getFlip()->pages.size(), 1u) << "the menu back at its root page";
  EXPECT_TRUE(screen->isRestrictedBannerShown()) << "the initial show";

  screen->setInitialShow("some other show");
  appShowManager()->getShowUnloading().action(0);
  EXPECT_FALSE(screen->isRestrictedBannerShown());
}

TEST_F(AppScreenTest, TheBannerFollowsTheShowsDispinfo) {
  display->setBanner("hello");
  Param& show = appShowManager()->getShowObject();
  const std::string name = appShowManager()->getTitle().c_str(), info = show.getStringById("info").c_str();
  struct Case {
    int32_t dispinfo;
    bool empty;
  };
  // 0 leaves the label empty although a banner is set, 1 shows the banner and 2 shows it together
  // with the show's title. The label is read without a frame in between, so it has to follow the
  // parameter at once.
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    show.setIntById("dispinfo", c.dispinfo);
    const std::string text = screen->bannerLabel->getText();
    EXPECT_EQ(text.empty(), c.empty) << c.dispinfo;
    if (!c.empty) {
      EXPECT_NE(text.find("hello"), std::string::npos) << c.dispinfo << ": " << text;
    }
    // An empty title would be found in every text, so the check is made only when there is one.
    if (c.dispinfo == 2 && !name.empty()) {
      EXPECT_NE(text.find(name), std::string::npos) << text;
    }
  }
}

TEST_F(AppScreenTest, EnterAtTheRestrictedBannerEndsTheStartupHold) {
  ShowManager& shows = *appShowManager();
  ASSERT_TRUE(screen->isRestrictedBannerShown());
  EXPECT_TRUE(shows.isStartupHold()) << "start-up marks the show started";
  // An ordinary key goes first to show that the hold does not end at just any key; 13 is the code
  // of Enter.
  display->key('a', 0);
  EXPECT_TRUE(shows.isStartupHold()) << "other keys keep it";
  display->key(13, 0);
  EXPECT_FALSE(shows.isStartupHold());
}

TEST_F(AppScreenTest, MenuStateOpensItsPathInTheNavigatorExceptWhileAShowResets) {
  // Builds a menu of two levels, main with the submenu "colors" and one plain row in it. The menu
  // state names the open submenu by its identifier, not by the title "Colors".
  auto colors = std::make_shared<guitest::TestModel>();
  colors->add(MenuItemType::Plain, "Red", "red");
  auto main = std::make_shared<guitest::TestModel>();
  main->add(MenuItemType::SubMenu, "Colors", "colors")->sub = colors;
  auto* menu = new GUIMenuTable(&GUIMenuTableBase::DefaultBrightStyle::instance(), main, nullptr, "Menu", "main");
  // Pushed so that it becomes page 0, the root that paths start from, unlike the pages other tests
  // lay on top of the main menu.
  screen->navigator->push(menu, false, true, 0);
  menu->decref();
  ASSERT_EQ(screen->navigator->getFlip()->getCurrent(), 0);
  // Bit 2 of the result reports that the menu changed: it is set when the path opens and clear
  // when the same path is set again.
  EXPECT_EQ(display->param.setStringById("menu_state", SString("colors")) & 2, 2);
  EXPECT_STREQ(display->param.getStringById("menu_state").c_str(), "colors");
  EXPECT_EQ(display->param.setStringById("menu_state", SString("colors")) & 2, 0) << "already open";
  // During a reset the empty default must not close the menu: the call returns 0 and the state
  // remains "colors". Once the flag is off, the same call goes back to the root and returns 2.
  display->setResettingDefaults(true);
  EXPECT_EQ(display->setMenuState(""), 0);
  display->setResettingDefaults(false);
  EXPECT_STREQ(display->getMenuState().c_str(), "colors");
  EXPECT_EQ(display->setMenuState(""), 2);
  EXPECT_STREQ(display->getMenuState().c_str(), "");
}

TEST_F(AppScreenTest, ANewScreenResizesTheTreeAndKeepsPanelsAndTooltipsInsideTheUsableArea) {
  // The usable area leaves different insets at the sides: left 10, top 20, right 500 - 10 - 470 =
  // 20 and bottom 400 - 20 - 360 = 20.
  GUIScreen s;
  s.width = 500;
  s.height = 400;
  s.dpi = 96;
  s.safeX = 10;
  s.safeY = 20;
  s.safeWidth = 470;
  s.safeHeight = 360;
  guiResize(s);
  frames(2);
  EXPECT_EQ(display->size_x, 500) << "the display follows the world view's new size";
  EXPECT_EQ(display->size_y, 400);
  // The world view itself fills the whole 500 pixels and only passes the insets on; the bars and
  // the tooltips inside are what keeps to the 470.
  EXPECT_EQ(screen->mainView->getRect().width, 500);
  EXPECT_EQ(screen->mainView->getMargins().left, 10) << "the side panels hand the insets on";
  EXPECT_EQ(screen->mainView->getMargins().right, 20);
  EXPECT_EQ(screen->mainView->getMargins().bottom, 20);
  EXPECT_EQ(screen->inner->getRect().x, 10) << "the bars stay inside the usable area";
  EXPECT_EQ(screen->inner->getRect().width, 470);
  const Rectf tips = screen->tooltips->getScreenRect();
  EXPECT_EQ(tips.x, 10);
  EXPECT_EQ(tips.y, 20);
  EXPECT_EQ(tips.width, 470);
  EXPECT_EQ(tips.height, 360);
  EXPECT_FLOAT_EQ(guiDragThreshold, guiCmToPixels(0.5f)) << "the drag distance follows the screen";
}

TEST_F(AppScreenTest, AResizeRebuildsTheScriptButtonsLooks) {
  run("GUI.newButton(\"b\", \"OK\");");
  ScriptGUIElement* element = appScriptGUI()->find("b");
  ASSERT_NE(element, nullptr);
  auto* button = dynamic_cast<GUIButton*>(element->control);
  ASSERT_NE(button, nullptr);
  button->label.marginLeft = -1;  // stale: a look made for another font height
  GUIScreen s;
  s.width = 500;
  s.height = 400;
  s.dpi = 96;
  guiResize(s);
  frames(2);
  // The margin is half a line height cut to whole pixels. It can never be the -1 set above, so a
  // match proves that the look was rebuilt and not kept.
  EXPECT_EQ(button->label.marginLeft, std::trunc(0.5f * guiLineHeight(nullptr)))
      << "the look is made again for the resized screen's font";
  run("GUI.removeAll();");
}

// The screen's pixels as RGBA rows from the bottom, as GL reads them.
std::vector<uint8_t> readScreen() {
  std::vector<uint8_t> rgba(size_t(W * H * 4));
  // Asks for rows without padding, since pixel() computes offsets from a row length of exactly W x
  // 4 bytes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}
// Takes screen coordinates with y running down, while the rows of the picture start at the bottom,
// so y = 0 is row 479 and begins at byte 479 x 640 x 4 = 1226240. The pointer is good only as long
// as the vector, and x and y are not checked.
const uint8_t* pixel(const std::vector<uint8_t>& rgba, int x, int y) { return &rgba[size_t(((H - 1 - y) * W + x) * 4)]; }

// A label over the camera target: its black box and its green text show on the picture.
TEST_F(AppScreenTest, ASignalIsLabelledOverTheWorldView) {
  ScreenBuffer buffer(W, H);
  ASSERT_TRUE(buffer.ok());
  frames(2);
  // The point the camera looks at is sure to be in the view, so the signal placed there has a
  // label on the screen.
  const Pt3D target = screen->mainView->projection.getTarget();
  char line[256];
  std::snprintf(line, sizeof line,
                "SignalView.clear(); var s = World.signals.add(XYZ.new(%g, %g, %g), \"w\"); s.value = \"WWWW\";"
                "SignalView.mode = 1; SignalView.addMap(\"w\", 0xFF00);",
                target.x, target.y, target.z);
  // Draws and reads the screen once without the signal, so the box found later cannot be something
  // that was dark already.
  guiRender();
  const std::vector<uint8_t> before = readScreen();
  run(line);
  guiRender();
  const std::vector<uint8_t> after = readScreen();
  int at[2];
  ASSERT_TRUE(screen->mainView->projection.project(target, at));
  const int tw = screen->signalCanvas->textWidth("WWWW", 4), th = screen->signalCanvas->textHeight();
  ASSERT_GT(tw, 8);
  ASSERT_GT(th, 4);
  const Rectf view = screen->mainView->getScreenRect();
  // The projection gives positions within the world view, so the view's own origin is added. Half
  // the text size is taken off because the label is centred on the point.
  const int left = int(view.x) + at[0] - tw / 2, top = int(view.y) + at[1] - th / 2;
  // Counts the box's black and green pixels in a picture.
  auto count = [&](const std::vector<uint8_t>& shot, int& black, int& green) {
    // A pixel is black with all three channels below 8, and green with more than 100 in green and
    // at least 80 above red and blue. The wide gaps between the two leave the blended edges of the
    // letters out of both counts.
    black = green = 0;
    for (int y = top; y < top + th; y++)
      for (int x = left; x < left + tw; x++) {
        const uint8_t* c = pixel(shot, x, y);
        if (c[0] < 8 && c[1] < 8 && c[2] < 8) black++;
        if (c[1] > 100 && c[1] > c[0] + 80 && c[1] > c[2] + 80) green++;
      }
  };
  int black = 0, green = 0, blackBefore = 0, greenBefore = 0;
  count(before, blackBefore, greenBefore);
  count(after, black, green);
  EXPECT_LT(blackBefore, tw * th / 4) << "no box before the signal";
  // A quarter of the text's area is the limit both ways: the letters cover part of the box, so it
  // can never be wholly black.
  EXPECT_GT(black, tw * th / 4) << "the label's black box";
  EXPECT_GT(green, 10) << "the label's green text";
  run("World.signals.clear();");
  guiRender();
  count(readScreen(), black, green);
  EXPECT_LT(black, tw * th / 4) << "no signal, no label";
}

// Writes one press as three rows of a session, with a frame between the press and the release. For
// t = 0.1 the times are 0.1000, 0.1500 and 0.2000, so the next event should come later than t +
// 0.1.
std::string pressRows(double t, const Vec2f& p, int id) {
  char rows[256];
  std::snprintf(rows, sizeof rows, "%.4f\tbegin\t%g\t%g\t%d\t1\t1\t0\n%.4f\trender\n%.4f\tend\t%g\t%g\t%d\t1\t1\t0\n",
                t, double(p.x), double(p.y), id, t + 0.05, t + 0.1, double(p.x), double(p.y), id);
  return rows;
}

TEST_F(AppScreenTest, TheStoreAgentShowsItsScreensAndBusyMessagesOnTheScreen) {
  ShoppingUI::Agent* agent = appStoreAgent();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->jobDisplay, static_cast<GUIJobDisplay*>(screen->jobDisplay));
  // The screen's start has to have filled in this function; the test calls it below just as the
  // agent would to bring up a store page.
  ASSERT_TRUE(agent->showScreen);
  EXPECT_TRUE(agent->shop().canShop()) << "the simulated store offers tips";
  // Counts popups on the stack and in the queue together, because one may already be there from
  // the start-up; only the difference of one matters.
  const size_t before = screen->popups->getStack().size() + screen->popups->getQueue().size();
  ShoppingUI::Request request;
  request.kind = ShoppingUI::Request::SHOW_STORE;
  request.title = "Tip Jar";
  request.sections = tipJarSections(agent->shop());
  agent->showScreen(request);
  frames(3);
  ASSERT_EQ(screen->popups->getStack().size() + screen->popups->getQueue().size(), before + 1);
  auto* popup = dynamic_cast<ShoppingUI::GridPopup*>(screen->popups->getStack().back().control);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isListening());
  ASSERT_EQ(popup->getGrid()->getRows().size(), 1u);
  EXPECT_EQ(popup->getGrid()->getRows()[0].cells.size(), 5u) << "the five tips";
}

// Signal labels and log windows measure and draw their text with the canvas fonts.
TEST_F(AppScreenTest, TheCanvasFontsFollowTheScreensFonts) {
  EXPECT_NE(canvasFont, nullptr) << "else every canvas text measures 0 and is not drawn";
  EXPECT_EQ(canvasFont, scriptGUIFont(SCRIPT_GUI_OUTLINE)) << "white text keeps an outline";
  EXPECT_EQ(canvasColourFont, scriptGUIFont(SCRIPT_GUI_STANDARD));
  GUIScreen s;
  s.width = 500;
  s.height = 400;
  s.dpi = 96;
  // The resize makes the fonts for the new screen, and the canvas keeps plain pointers of its own.
  // They have to be set again at that moment, or they would still name the fonts of the old
  // screen.
  guiResize(s);
  frames(1);
  EXPECT_EQ(canvasFont, scriptGUIFont(SCRIPT_GUI_OUTLINE)) << "the fonts made for the new screen";
  EXPECT_EQ(canvasColourFont, scriptGUIFont(SCRIPT_GUI_STANDARD));
}

// A replayed session presses the menu button, then the wheel's front button; the picture shows the result.
TEST_F(AppScreenTest, AReplayedSessionOpensTheMenuAndTurnsTheWheel) {
  ScreenBuffer buffer(W, H);
  ASSERT_TRUE(buffer.ok());
  frames(3);
  // Both positions are measured before the session, with the menu hidden. The wheel is pressed
  // first because the opening menu pushes the world view to the right.
  const Rectf menu = screen->menuButton->getScreenRect();
  ButtonWheel* wheel = screen->wheel;
  ASSERT_TRUE(wheel->visible);
  const Rectf front = wheel->getButtons()[0]->getScreenRect();  // index 1: button 0 at the front
  ASSERT_GT(front.width, 0);
  std::string file = "#time\tevent\tx\ty\tid\ttype\tpressure\tbutton\n";
  // The first press lasts from 0.1 to 0.2 and its frames run from 0.3 to 0.8. The second lasts
  // from 0.9 to 1.0, with frames from 1.1 to 2.4. The times rise through the file, and each
  // animation gets frames enough to end before the next check or press.
  file += pressRows(0.1, {front.x + front.width / 2, front.y + front.height / 2}, 1);
  for (int i = 0; i < 6; i++) file += std::to_string(0.3 + 0.1 * i) + "\trender\n";  // the half-second turn
  file += pressRows(0.9, {menu.x + menu.width / 2, menu.y + menu.height / 2}, 2);
  for (int i = 0; i < 14; i++) file += std::to_string(1.1 + 0.1 * i) + "\trender\n";  // the one-second slide
  GUIEventTarget gui;
  GUIReplay replay(gui);
  ASSERT_TRUE(replay.startReplay(new StringFILE(file)));
  // The session has 26 rows, so 200 rounds are plenty. The limit turns a replay that never ends
  // into a failed check below instead of an endless loop.
  for (int i = 0; i < 200 && replay.isRunning(); i++) replay.render(0);
  ASSERT_FALSE(replay.isRunning());

  EXPECT_EQ(screen->worldInput->buttonFlags, AppScreen::INPUT_MANIPULATOR) << "the wheel was pressed";
  EXPECT_EQ(wheel->getIndex(), 0);
  EXPECT_EQ(display->getMenuVisible(), 1) << "the menu button was pressed";
  EXPECT_FALSE(screen->menuButton->visible);
  ASSERT_EQ(screen->panels->getPanel(), static_cast<GUIControl*>(screen->navigator));
  const Rectf panel = screen->navigator->getScreenRect();
  EXPECT_EQ(panel.x, 0) << "the navigator at the left side";
  // The panel's width is a fraction of the screen cut to whole pixels, and the world view starts
  // at exactly that column, with no gap or overlap.
  EXPECT_EQ(panel.width, int(AppScreen::MENU_PANEL_FRACTION * W));
  EXPECT_EQ(screen->mainView->getScreenRect().x, panel.width) << "the world beside it";

  guiRender();
  const std::vector<uint8_t> shot = readScreen();
  // The panel's striped tiles cover the left side; right of it the world view shows the clear colour.
  auto spread = [&](int x0, int x1, int y) {
    // Starts with the ends reversed so that the first pixel sets both. The result is the range of
    // the green channel along one row: large over stripes, near 0 over an even colour.
    int low = 255, high = 0;
    for (int x = x0; x < x1; x++) {
      low = std::min(low, int(pixel(shot, x, y)[1]));
      high = std::max(high, int(pixel(shot, x, y)[1]));
    }
    return high - low;
  };
  const int w = int(panel.width);
  for (int y : {150, 300}) EXPECT_GT(spread(10, w - 10, y), 3) << "stripes in the panel at y " << y;
  for (int y : {100, 350}) EXPECT_LT(spread(w + 10, W - 120, y), 3) << "an even world view at y " << y;
  // The wheel turned: button 1 (orange "manipulator") now stands at the front, where the placement puts it.
  const Rectf wheelRect = wheel->getScreenRect();
  // The placement is relative to the wheel, so the wheel's origin is added below. With the index
  // at 0, button 1 of the 2 must be where this function puts it, to within half a pixel.
  const Rectf expected = ButtonWheel::buttonRect(1, 2, float(wheel->getIndex()), wheelRect.width, wheelRect.height);
  const Rectf placed = wheel->getButtons()[1]->getScreenRect();
  EXPECT_NEAR(placed.x, wheelRect.x + expected.x, 0.5);
  EXPECT_NEAR(placed.y, wheelRect.y + expected.y, 0.5);
  // Right of the icon's dark centre, inside its orange disc.
  const int cx = int(placed.x + placed.width / 2 + 0.25f * std::min(placed.width, placed.height)),
            cy = int(placed.y + placed.height / 2);
  // The sample lies a quarter of the button's shorter side to the right of its centre: 15 pixels
  // for a button of 80 x 60.
  const uint8_t* c = pixel(shot, cx, cy);
  EXPECT_GT(c[0], c[2] + 60) << "orange on the front button: " << int(c[0]) << " " << int(c[1]) << " " << int(c[2]);
  const Rectf back = wheel->getButtons()[0]->getScreenRect();
  EXPECT_LT(back.width, placed.width) << "the eye button stands small at the back";
}

}  // namespace
