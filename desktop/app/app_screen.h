// desktop/app/app_screen.h - AppScreen, the application's screen: its control tree, its buttons and what they follow.
//
// Tree (children in order):
//   GUI root
//     MobiAppRoot (fills the root)
//       GUISidePanels: main control the world view, side panel the page navigator
//       TooltipManager
//       popup layer (PopupManager2 inside)
//       GUIStatusBarJobDisplay
//     GUIFocusRing, with a keyboard navigation mode only
//   world view (MobiView3DF): banner label, signal canvas, log canvas, world
//     input, log input, the script GUI's group, InnerView with the top bar
//     (back | extract) and the bottom bar (wheel, gear, AR, VR | menu)
//
// The display (GLDisplay) tells the screen when user_interaction or
// menu_visible change; the screen then shows and hides its buttons and sets
// the world input's mode. The gear, shown where VR runs, toggles a bubble
// over the display options; hiding the gear closes it. A show change resets
// the display through showUnloading. Built after the show manager and before
// the script GUI, deleted after the script GUI. GUI thread only.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/gui/core/gui_callback.h"
#include "foundation/text/sstring.h"
#include <cstdint>
#include <memory>
#include <string>

class BubbleTarget2;
class ButtonWheel;
class CanvasWindowContainer;
class CallbackNode;
class CreatureSelection;
class CreaturesCamera;
class DispModeOptions;
class DummyMobiView3DF;
class GLDisplay;
class GUIButton;
class GUIButtonAutomaticMargin;
class GUIControl;
class GUIFocusRing;
class GUIImage;
class GUILabel;
class GUINavigationBar;
class GUIPageNavigator;
class GUIRoot;
class GUISidePanels;
class GUIStatusBarJobDisplay;
class GUIZylosCanvas;
class INode3D;
class InnerView;
class MobiAppRoot;
class MobiView3DF;
class PopupManager2;
class RestrictedGUIBanner;
class ScriptGUI;
class ShowManager;
class SignalView;
class Simulator;
class TooltipManager;
class VUserInput;
class WorldDisplay;
class WorldUserInput;

// What the screen works with; none is owned, all outlive the screen.
struct AppScreenParts {
  GLDisplay* display = nullptr;
  ShowManager* shows = nullptr;
  Simulator* simulator = nullptr;
  CreaturesCamera* camera = nullptr;
  CreatureSelection* selection = nullptr;
  INode3D* sceneRoot = nullptr;  // the main view's tree: the world, script objects, creatures and particles
  CanvasWindowContainer* logContainer = nullptr;
  DispModeOptions* options = nullptr;
};

class AppScreen {
 public:
  // Display modes, also the mode buttons' indices.
  enum Mode { MODE_NORMAL = 0, MODE_VR = 1, MODE_AR = 2, MODE_COUNT = 3 };
  // World input modes (VUserInput::buttonFlags).
  static constexpr int32_t INPUT_NONE = 0, INPUT_CAMERA = 1, INPUT_MANIPULATOR = 17;
  // user_interaction bits.
  static constexpr int32_t MENU_ACCESS = 1, ROTATE_CAMERA = 2, USE_MANIPULATOR = 4, SELECT_CREATURES = 8,
                           CHANGE_MODE = 32, EXTRACT_GENOTYPE = 64, MODE_BUTTONS = 128;
  // Sound codes the buttons give the GUI's sound hook: a choice, a closing.
  static constexpr int32_t SOUND_SELECT = 4, SOUND_CLOSE = 9;
  static constexpr int TOOLTIP_HOVER_MODE = 2;
  static constexpr float MENU_SLIDE_SECONDS = 0.5f;
  static constexpr float MENU_PANEL_FRACTION = 0.33f;
  static constexpr uint32_t BUTTON_COLOR = 0xccffffff;
  static constexpr uint32_t FOCUS_RING_COLOR = 0xffffff00;
  static constexpr const char* DEFAULT_SKY_BOX = "field_";
  static constexpr const char* INITIAL_BANNER = "to jest banner\nczyli labelek\n:-P";

  GLDisplay* displayObject() const { return parts.display; }
  // What the screen was built over, for other views of the world to share.
  const AppScreenParts& worldParts() const { return parts; }

  // Builds the tree under root and hooks the selection and the show manager.
  AppScreen(GUIRoot& root, const AppScreenParts& parts);
  // Takes the tree off the root and lets go of every hook.
  ~AppScreen();
  AppScreen(const AppScreen&) = delete;
  AppScreen& operator=(const AppScreen&) = delete;

  // The script GUI's group goes into the world view (null: it leaves).
  void attachScriptGUI(ScriptGUI* gui);
  // The show that start-up loaded; the restricted banner stays while it runs.
  void setInitialShow(const SString& name);
  bool isRestrictedBannerShown() const { return restrictedBanner != nullptr; }
  // A new banner each time it is shown; hiding deletes it.
  void showRestrictedBanner(bool show);

  // After user_interaction changed (and at start-up).
  void userInteractionChanged();
  // The menu shown (menu_visible 1) or hidden.
  void menuVisibilityChanged(bool shown);
  // Escape while the menu shows a page below its root: one page back (true).
  bool menuBack();
  void updateWheel();
  void updateModeButtons();
  void updateExtractButton();
  // The gear's bubble over the display options: made at the first press, then shown or hidden by each press.
  void toggleDisplayOptions();
  bool isDisplayOptionsShown() const;
  // The banner label shows the display's banner text.
  void bannerChanged();
  // What a show change resets (argument -1 at shutdown).
  void showLoaded(intptr_t argument);

  // After the screen changed size: the drag distance follows the resolution,
  // the canvas fonts the GUI's new fonts.
  static void screenChanged();

  MobiAppRoot* appRoot = nullptr;
  GUISidePanels* panels = nullptr;
  TooltipManager* tooltips = nullptr;
  GUIControl* popupLayer = nullptr;
  GUIStatusBarJobDisplay* jobDisplay = nullptr;
  PopupManager2* popups = nullptr;
  GUIFocusRing* focusRing = nullptr;  // null without keyboard navigation
  GUINavigationBar* navigationBar = nullptr;
  GUIPageNavigator* navigator = nullptr;
  GUIImage* background = nullptr;
  MobiView3DF* mainView = nullptr;
  DummyMobiView3DF* placeholder = nullptr;
  GUILabel* bannerLabel = nullptr;  // one reference of the screen's
  GUIZylosCanvas* signalCanvas = nullptr;
  GUIZylosCanvas* logCanvas = nullptr;
  VUserInput* worldInput = nullptr;
  VUserInput* logInput = nullptr;
  ButtonWheel* wheel = nullptr;
  InnerView* inner = nullptr;
  GUIButtonAutomaticMargin* modeButtons[MODE_COUNT] = {};
  GUIButton* extractButton = nullptr;
  GUIButton* menuButton = nullptr;
  GUIButton* backButton = nullptr;
  RestrictedGUIBanner* restrictedBanner = nullptr;  // held by the inner view while shown
  BubbleTarget2* displayOptions = nullptr;          // one reference; a child of the gear while shown
  bool menuHidden = true;

 private:
  void buildMainView();
  void buildBars();
  GUIButton* addButton(GUIControl* chain, const char* image, void (AppScreen::*method)(const GUICallbackArg&, intptr_t));
  void menuPressed(const GUICallbackArg& arg, intptr_t data);
  void menuClosed(const GUICallbackArg& arg, intptr_t data);
  void backPressed(const GUICallbackArg& arg, intptr_t data);
  void extractPressed(const GUICallbackArg& arg, intptr_t data);
  void modePressed(const GUICallbackArg& arg, intptr_t mode);
  void wheelTurned(const GUICallbackArg& arg, intptr_t data);
  void resized(const int* size);
  void closeDisplayOptions();
  static void selectionChanged(void* screen, intptr_t argument);
  static void showUnloading(void* screen, intptr_t argument);

  GUIRoot& root;
  AppScreenParts parts;
  std::unique_ptr<SignalView> signalView;
  std::unique_ptr<WorldUserInput> worldUserInput;
  CallbackNode* selectionNode = nullptr;
  CallbackNode* unloadingNode = nullptr;
  SString initialShow;
};
