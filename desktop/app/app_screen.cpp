// desktop/app/app_screen.cpp - building the application screen, its button rules and the reset a show change brings.
#include "desktop/app/app_screen.h"

#include "canvas/canvas_window_container.h"
#include "canvas/signal_view.h"
#include "canvas/world_user_input.h"
#include "desktop/app/banner_text.h"
#include "desktop/app/restricted_gui_banner.h"
#include "desktop/app/button_wheel.h"
#include "desktop/app/refreshable_menu_table.h"
#include "desktop/app/disp_mode_options.h"
#include "desktop/app/dummy_mobi_view3df.h"
#include "desktop/app/gl_display.h"
#include "desktop/app/gui_button_automatic_margin.h"
#include "desktop/app/gui_side_panels.h"
#include "desktop/app/inner_view.h"
#include "desktop/app/mobi_app_root.h"
#include "desktop/app/mobi_view3df.h"
#include "desktop/app/param_menu_model.h"
#include "desktop/app/popup_manager2.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_status_bar_job_display.h"
#include "desktop/gui/controls/gui_zylos_canvas.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_focus_ring.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/menu/gui_menu_default_bright_style.h"
#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_navigation_bar.h"
#include "desktop/gui/navigation/gui_page_navigator.h"
#include "desktop/gui/popup/popup_bubble.h"
#include "desktop/gui/popup/tooltip_manager.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/render/process_hooks.h"
#include "desktop/scene/inode3d.h"
#include "desktop/scene/v_user_input.h"
#include "desktop/scene/world_display.h"
#include "desktop/scriptgui/bubble_target2.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_fonts.h"
#include "foundation/containers/function_callback_node.h"
#include "shell/manipulator.h"
#include "shell/show_manager.h"
#include "sim/camera/creature_selection.h"
#include "sim/camera/creatures_camera.h"
#include "sim/simulator/simulator.h"
#include "sim/world/world.h"

namespace {

constexpr float DRAG_DISTANCE_CM = 0.5f;
constexpr uint32_t BACKGROUND_COLOR = 0xff444444, BACKGROUND_COLOR2 = 0x44666666;
constexpr float DEFAULT_BACKGROUND_TILE = 128;
constexpr const char* BACKGROUND_TEXTURE = "tlo_vivarion_hi_opt:x1y1";  // repeats both ways
// The navigator's back button shows the inline image "close-icon".
const std::string CLOSE_TEXT = std::string(1, '\x1a') + "close-icon";

// True when every wanted bit is set, not just one of them: bits 5 with wanted 4 gives true, while
// bits 5 with wanted 6 gives 5 & 6 = 4, which is not 6.
bool hasAll(int32_t bits, int32_t wanted) { return (bits & wanted) == wanted; }

// The world view's size changes reach the screen.
class ResizeForwarder : public View3DF::ResizeCallback {
 public:
  using Function = void (*)(void* screen, const int* size);
  // A plain function pointer with a void* for the screen; a lambda without captures converts to
  // it, which is how buildMainView reaches a method of the screen.
  ResizeForwarder(void* screen, Function function) : screen(screen), function(function) {}
  void call(const int* size) override { function(screen, size); }

 private:
  void* screen;
  Function function;
};

// The returned pointer is borrowed: the parent holds the one remaining reference, so the canvas
// goes with the parent. The drawing stays the caller's and has to outlast the canvas.
GUIZylosCanvas* addCanvas(GUIControl* parent, CanvasDrawing* drawing) {
  auto* canvas = new GUIZylosCanvas(drawing);
  fillParent(canvas);
  parent->addChild(canvas);
  canvas->decref();
  return canvas;
}

}  // namespace

// The fonts were made again for the new screen before this runs.
void AppScreen::screenChanged() {
  // Process-wide values, set without any screen object. The constructor calls this for the first
  // screen and the resize hook calls it again after every change, since both the pixel count and
  // the font pointers may differ then.
  guiDragThreshold = guiCmToPixels(DRAG_DISTANCE_CM);
  // Signal labels and log windows draw through the canvas fonts; white text keeps an outline.
  canvasFont = scriptGUIFont(SCRIPT_GUI_OUTLINE);
  canvasColourFont = scriptGUIFont(SCRIPT_GUI_STANDARD);
}

// Most controls here follow one pattern: new, addChild, decref, which leaves the parent as the
// owner and the member as a borrowed pointer. The popup manager, the focus ring, the navigator,
// the placeholder, the banner label and the display options skip the decref and are released by
// hand in the destructor. A control moved from one group to the other needs its release changed
// too.
AppScreen::AppScreen(GUIRoot& r, const AppScreenParts& p) : root(r), parts(p) {
  screenChanged();
  appRoot = new MobiAppRoot();
  appRoot->setRect(0, 0, root.getWidth(), root.getHeight());
  root.laysOutChildren = true;  // the application control follows the screen
  root.addChild(appRoot);
  appRoot->decref();

  panels = new GUISidePanels();
  fillParent(panels);
  appRoot->addChild(panels);
  panels->decref();

  tooltips = new TooltipManager();
  tooltips->passThrough = true;
  appRoot->addChild(tooltips);
  tooltips->decref();
  tooltips->setHoverMode(TOOLTIP_HOVER_MODE);  // every hovering pointer, wherever it is

  popupLayer = new GUIControl();
  popupLayer->passThrough = true;
  popupLayer->laysOutChildren = true;
  fillParent(popupLayer);
  appRoot->addChild(popupLayer);
  popupLayer->decref();

  jobDisplay = new GUIStatusBarJobDisplay();
  fillParent(jobDisplay);
  appRoot->addChild(jobDisplay);
  jobDisplay->decref();

  popups = new PopupManager2();
  popups->root = appRoot;
  fillParent(popups);
  // Kept by the screen too: the manager leaves the tree whenever its last popup closes.
  popupLayer->addChild(popups);
  if (parts.display) parts.display->popups = popups;

  // Without keyboard navigation the ring stays unset, and the destructor tests for that before
  // undoing these links.
  if (guiKeyboardNavigation(root.navigationMode)) {
    focusRing = new GUIFocusRing();
    focusRing->ringColour = FOCUS_RING_COLOR;
    root.addChild(focusRing);
    root.setFocusDisplay(focusRing);
    appRoot->focusRing = focusRing;
  }

  navigationBar = new GUINavigationBar(GUINavigationBarStyle());
  navigator = new GUIPageNavigator(navigationBar);  // takes over the bar's reference
  navigator->laysOutChildren = true;  // the background fills it
  navigator->title = "Menu";
  navigator->rootBackTitle = CLOSE_TEXT;
  // The back button of the root page has no page to return to, so it closes the whole menu
  // instead.
  navigator->rootBackCallback = GUIMethodCallback<AppScreen>::make(this, &AppScreen::menuClosed);
  background = new GUIImage(BACKGROUND_TEXTURE);
  background->mode = GUIImage::TILED;
  background->color = BACKGROUND_COLOR;
  background->color2 = BACKGROUND_COLOR2;
  background->sliceFraction = background->sliceSize = DEFAULT_BACKGROUND_TILE;
  fillParent(background);
  navigator->addChild(background, 0);
  background->decref();
  appRoot->panels = panels;
  appRoot->background = background;
  appRoot->tooltips = tooltips;

  buildMainView();
  // The panels take their own reference to the main view, so the one from new can go right after.
  panels->setMain(mainView);
  mainView->decref();

  if (parts.selection)
    selectionNode = parts.selection->changedCallbacks.add(new FunctionCallbackNode(&AppScreen::selectionChanged, this));
  if (parts.shows)
    unloadingNode = parts.shows->getShowUnloading().add(new FunctionCallbackNode(&AppScreen::showUnloading, this));
  // Comes after buildMainView because it uses the world input, the wheel and the buttons made
  // there.
  userInteractionChanged();
  // Shown until the first selection change or user_interaction change decides.
  extractButton->setVisible(true);
  menuButton->setVisible(true);
}

void AppScreen::buildMainView() {
  mainView = new MobiView3DF();
  mainView->root = parts.sceneRoot;
  mainView->camera = parts.camera;
  mainView->laysOutChildren = true;
  // The listener list keeps its own reference to the forwarder, so the one from new is dropped in
  // the same statement.
  mainView->resizeListeners.add(new ResizeForwarder(this, [](void* s, const int* size) {
    static_cast<AppScreen*>(s)->resized(size);
  }))->decref();
  // Not added to any parent here, so its reference from new is kept and the destructor drops it.
  // It gets the same overlays as the main view, and attachScriptGUI keeps the two in step.
  placeholder = new DummyMobiView3DF();
  placeholder->camera = parts.camera;

  bannerLabel = new GUILabel();
  bannerLabel->font = scriptGUIFont(SCRIPT_GUI_OUTLINE);
  bannerLabel->setText(INITIAL_BANNER, true);
  fillParent(bannerLabel);
  // Kept counted: the label moves into the main menu's banner row, which may go first.
  mainView->addChild(bannerLabel);

  // Both objects need the simulator and the camera, and the world input also takes a reference to
  // the selection, so parts that bring the first two must bring a selection as well. Otherwise
  // worldUserInput and signalView stay null, and later uses test for that.
  if (parts.simulator && parts.camera) {
    Simulator& sim = *parts.simulator;
    worldUserInput = std::make_unique<WorldUserInput>(sim, mainView->projection, *parts.selection, parts.camera,
                                                      std::make_unique<Manipulator>());
    signalView = std::make_unique<SignalView>(sim.getSignalView(), sim.getSignalChannels(), &mainView->projection,
                                              *parts.camera, &sim.getVM(), &sim.getUserCode());
    signalCanvas = addCanvas(mainView, signalView.get());
  }
  if (parts.logContainer) logCanvas = addCanvas(mainView, parts.logContainer);

  worldInput = new VUserInput();
  // The input control holds a raw pointer to an object the screen owns; it is null when there is
  // no simulator or camera.
  worldInput->target = worldUserInput.get();
  fillParent(worldInput);
  mainView->addChild(worldInput);
  worldInput->decref();

  logInput = new VUserInput();
  logInput->target = parts.logContainer;
  logInput->passThrough = true;
  fillParent(logInput);
  mainView->addChild(logInput);
  logInput->decref();

  // Also the anchor for the script GUI: attachScriptGUI inserts the script group directly before
  // this control among the main view's children.
  inner = new InnerView();
  inner->shows = parts.shows;
  mainView->addChild(inner);
  inner->decref();
  mainView->overlays.inner = inner;
  placeholder->overlays.inner = inner;
  buildBars();
}

// The chain keeps the button, so the returned pointer is borrowed and good for as long as the bar
// is there. The method runs on this screen, whose destructor cancels its outstanding GUI calls.
GUIButton* AppScreen::addButton(GUIControl* chain, const char* image,
                                void (AppScreen::*method)(const GUICallbackArg&, intptr_t)) {
  auto* b = new GUIButton();
  b->setImage(image);
  b->color2 = BUTTON_COLOR;
  b->callback = GUIMethodCallback<AppScreen>::make(this, method);
  chain->addChild(b);
  b->decref();
  return b;
}

void AppScreen::buildBars() {
  wheel = new ButtonWheel();
  for (const char* image : {"input-mode-eye", "input-mode-manip"}) wheel->addButton(image)->soundKind = SOUND_SELECT;
  wheel->action = GUIMethodCallback<AppScreen>::make(this, &AppScreen::wheelTurned);
  // The wheel starts hidden by an explicit call because updateWheel compares against its current
  // visibility and does nothing when the two agree.
  wheel->setVisible(false);
  inner->bottomBar.startChain.addChild(wheel);
  wheel->decref();
  // Made gear, AR, VR; kept under their mode numbers.
  struct ModeButton {
    Mode mode;
    const char* image;
  };
  // The list gives the order on the bar, while the array index is the mode number, so the buttons
  // can be rearranged here without changing what modeButtons[MODE_VR] means.
  for (const ModeButton& m : {ModeButton{MODE_NORMAL, "gear-icon-shadow"}, ModeButton{MODE_AR, "ar-icon-shadow"},
                              ModeButton{MODE_VR, "vr-icon-shadow"}}) {
    auto* b = new GUIButtonAutomaticMargin();
    b->setImage(m.image);
    b->soundKind = SOUND_SELECT;
    // The mode travels as the callback's argument, so one handler serves all three buttons.
    b->callback = GUIMethodCallback<AppScreen>::make(this, &AppScreen::modePressed, m.mode);
    b->laysOutChildren = true;  // the display options' target covers the gear
    inner->bottomBar.startChain.addChild(b);
    b->decref();
    modeButtons[m.mode] = b;
  }
  updateModeButtons();
  extractButton = addButton(&inner->topBar.endChain, "extract-icon-shadow", &AppScreen::extractPressed);
  backButton = addButton(&inner->topBar.startChain, "back-icon-shadow", &AppScreen::backPressed);
  backButton->soundKind = SOUND_CLOSE;
  backButton->setVisible(false);
  menuButton = addButton(&inner->bottomBar.endChain, "menu-icon-shadow", &AppScreen::menuPressed);
  // The display gets borrowed pointers to these controls; the destructor sets them to null again
  // because the display outlives the screen.
  if (GLDisplay* d = parts.display) {
    d->menuButton = menuButton;
    d->backButton = backButton;
    d->mainView = mainView;
  }
}

// Goes from the outside in: first queued calls, the display's pointers and the callback nodes, so
// nothing can call into a half-deleted screen, then the parts hung into the tree, and at the end
// the tree itself with the references kept by hand.
AppScreen::~AppScreen() {
  guiCancelCalls(this);
  if (parts.display) {
    GLDisplay& d = *parts.display;
    d.popups = nullptr;
    d.menuButton = nullptr;
    d.backButton = nullptr;
    d.mainView = nullptr;
  }
  // The selection and the show manager outlive the screen, and their nodes hold its raw pointer,
  // so a change after this point would otherwise call a deleted object.
  if (selectionNode) parts.selection->changedCallbacks.remove(selectionNode);
  if (unloadingNode) parts.shows->getShowUnloading().remove(unloadingNode);
  attachScriptGUI(nullptr);
  showRestrictedBanner(false);
  if (displayOptions) {
    displayOptions->removeFromParent();
    displayOptions->decref();  // its bubble leaves the popup layer with it
  }
  if (focusRing) {
    appRoot->focusRing = nullptr;
    root.setFocusDisplay(nullptr);
    focusRing->removeFromParent();
    focusRing->decref();
  }
  // The tree goes before the inputs and the signal view it points at.
  worldInput->target = nullptr;
  logInput->target = nullptr;
  // The panel lets go of the navigator before the screen drops its own reference, since the menu
  // may still be open at this moment.
  panels->hidePanel(navigator);
  navigator->removeFromParent();
  navigator->decref();
  placeholder->decref();
  popups->removeFromParent();
  popups->decref();
  appRoot->removeFromParent();
  bannerLabel->decref();
  canvasFont = canvasColourFont = nullptr;  // the fonts go with the GUI
}

// Passing null detaches, and doing that twice is harmless: appShutdown detaches before it deletes
// the script GUI, and the destructor's second call finds no group to remove.
void AppScreen::attachScriptGUI(ScriptGUI* gui) {
  GUIControl* group = gui ? &gui->getGroup() : nullptr;
  // The old group leaves the tree only when it really changes, so attaching the same script GUI
  // again does not take its controls out.
  if (mainView->overlays.scriptGroup && mainView->overlays.scriptGroup != group)
    mainView->overlays.scriptGroup->removeFromParent();
  mainView->overlays.scriptGroup = placeholder->overlays.scriptGroup = group;
  mainView->overlays.scriptGUI = placeholder->overlays.scriptGUI = gui;
  if (group) mainView->insertChildBefore(group, inner);
  mainView->setNeedsLayout();
}

// Remembers which show the program started with; showLoaded compares against this name to decide
// whether the restricted banner is shown.
void AppScreen::setInitialShow(const SString& name) {
  initialShow = name;
  showRestrictedBanner(true);
}

void AppScreen::showRestrictedBanner(bool show) {
  // Does nothing when the banner is already in the wanted state, so callers need not check, and a
  // second request to show it does not make a second banner.
  if (show == (restrictedBanner != nullptr)) return;
  if (!show) {
    inner->setBanner(nullptr, nullptr);
    restrictedBanner = nullptr;
    return;
  }
  restrictedBanner = new RestrictedGUIBanner(popups);
  inner->setBanner(restrictedBanner, restrictedBanner->getInfoButton());
  // The bar holds the banner from setBanner on, so the member is a borrowed pointer and has to be
  // set to null whenever the bar gives the banner up.
  restrictedBanner->decref();
}

// Turns the permission bits into control states. Neither the camera nor the manipulator allowed
// gives no input, the manipulator alone gives manipulator input, and the camera alone or both
// together give camera input. With both, the wheel lets the user change over. No display counts as
// no permissions at all.
void AppScreen::userInteractionChanged() {
  const int32_t bits = parts.display ? parts.display->getUserInteraction() : 0;
  menuButton->setVisible(menuHidden && (bits & MENU_ACCESS));
  const bool camera = bits & ROTATE_CAMERA, manipulator = bits & USE_MANIPULATOR;
  worldInput->buttonFlags = !camera && !manipulator ? INPUT_NONE : manipulator && !camera ? INPUT_MANIPULATOR : INPUT_CAMERA;
  if (worldUserInput) worldUserInput->selectionEnabled = (bits & SELECT_CREATURES) != 0;
  updateWheel();
  updateModeButtons();
  updateExtractButton();
  RefreshableMenuTable::markAllDirty();
}

void AppScreen::updateWheel() {
  const int32_t bits = parts.display ? parts.display->getUserInteraction() : 0;
  const int32_t mode = worldInput->buttonFlags;
  // The wheel makes sense only where there is a choice: both permissions set, an input mode active
  // and the display not in VR.
  const bool show = mode != INPUT_NONE && hasAll(bits, ROTATE_CAMERA | USE_MANIPULATOR) &&
                    !(parts.display && parts.display->getMode() == MODE_VR);
  if (show == wheel->visible) return;
  wheel->setVisible(show);
  if (show) wheel->showIndex(mode == INPUT_CAMERA ? 1 : 0);
  inner->bottomBar.startChain.setNeedsLayout();
}

// This build has no VR, so the gear and VR buttons stay hidden with AR.
void AppScreen::updateModeButtons() {
  const int32_t bits = parts.display ? parts.display->getUserInteraction() : 0;
  const int32_t mode = parts.display ? parts.display->getMode() : MODE_NORMAL;
  const bool vr = guiIsVRAvailable();
  const bool vrEnabled = parts.options && parts.options->vr_enabled;
  // The gear needs a mode-button permission and an available VR device. When it is hidden, its
  // options bubble is closed with it, because the bubble's target is a child of the gear and would
  // be left without an anchor.
  modeButtons[MODE_NORMAL]->setVisible((bits & MODE_BUTTONS) && vr);
  if (!modeButtons[MODE_NORMAL]->visible) closeDisplayOptions();
  modeButtons[MODE_VR]->setVisible((bits & CHANGE_MODE) && mode == MODE_NORMAL && vr && vrEnabled);
  modeButtons[MODE_AR]->setVisible(false);
  inner->bottomBar.startChain.setNeedsLayout();
}

void AppScreen::updateExtractButton() {
  const int32_t bits = parts.display ? parts.display->getUserInteraction() : 0;
  // Extraction works on a single creature, so the button needs a selection of exactly one: none or
  // two hide it again.
  extractButton->setVisible((bits & EXTRACT_GENOTYPE) && parts.selection && parts.selection->count() == 1);
  inner->topBar.endChain.setNeedsLayout();
}

// The display's side of the menu ends here, and the navigator panel is shown or hidden. The button
// and the panel exclude each other, and the button returns only when the show permits menu access.
void AppScreen::menuVisibilityChanged(bool shown) {
  menuHidden = !shown;
  if (shown) {
    menuButton->setVisible(false);
    panels->showPanel(navigator, MENU_PANEL_FRACTION);
  } else {
    panels->hidePanel(navigator);
    const int32_t bits = parts.display ? parts.display->getUserInteraction() : 0;
    menuButton->setVisible(bits & MENU_ACCESS);
  }
}

void AppScreen::bannerChanged() {
  if (!parts.display) return;
  // The default applies when there is no show manager; the label is then built from an empty name
  // and empty info.
  int32_t dispinfo = 1;
  std::string name, info;
  if (parts.shows) {
    Param& show = parts.shows->getShowObject();
    dispinfo = show.getIntById("dispinfo");
    name = parts.shows->getTitle().c_str();
    info = show.getStringById("info").c_str();
  }
  bannerLabel->setText(bannerLabelText(dispinfo, name, info, parts.display->getBanner().c_str()), true);
}

void AppScreen::menuPressed(const GUICallbackArg&, intptr_t) {
  // With a display the request goes through it, so its own menu state stays right; without one the
  // panel is switched directly.
  if (parts.display) parts.display->setMenuVisible(1);
  else menuVisibilityChanged(true);
}

void AppScreen::menuClosed(const GUICallbackArg&, intptr_t) {
  if (parts.display) parts.display->setMenuVisible(0);
  else menuVisibilityChanged(false);
}

// Steps back one page inside the open menu and tells the caller whether it did. With the root page
// and one submenu open there are 2 pages, so it goes back and returns true; with the root page
// alone, or another panel showing, it returns false and changes nothing.
bool AppScreen::menuBack() {
  GUIFlip* flip = navigator->getFlip();
  if (panels->getPanel() != navigator || !flip || flip->pages.size() < 2) return false;
  navigator->back();
  return true;
}

void AppScreen::backPressed(const GUICallbackArg&, intptr_t) {
  if (parts.display) parts.display->runBackAction();
}

void AppScreen::extractPressed(const GUICallbackArg&, intptr_t) {
  if (parts.display && parts.display->extractGenotype) parts.display->extractGenotype();
}

void AppScreen::modePressed(const GUICallbackArg&, intptr_t mode) {
  GLDisplay* d = parts.display;
  if (!d) return;
  if (mode == MODE_NORMAL) {
    toggleDisplayOptions();
    return;
  }
  // The permission is tested again at the press, so a press that arrives after the show withdrew
  // it changes nothing.
  if (!(d->getUserInteraction() & CHANGE_MODE)) return;
  // The button works as a toggle: pressing the button of the current mode returns to the normal
  // mode, and any other press enters that button's mode.
  d->setMode(d->getMode() == mode ? MODE_NORMAL : int32_t(mode));
}

// Having the object is not enough: after closeDisplayOptions it still exists but has no parent,
// which counts as not shown.
bool AppScreen::isDisplayOptionsShown() const {
  return displayOptions && displayOptions->getParent() == modeButtons[MODE_NORMAL] && displayOptions->visible;
}

// The table is built at the first press and kept; later presses only hang it under the gear or
// take it away. The screen's own reference keeps it alive while it has no parent.
void AppScreen::toggleDisplayOptions() {
  if (!parts.options) return;
  if (!displayOptions) {
    auto model = std::make_shared<ParamMenuModel>(&parts.options->getParam(), -1, parts.display, parts.shows);
    auto* table = new GUIMenuTable(&GUIMenuTableBase::DefaultBrightStyle::instance(), model, nullptr, "", "");
    auto* bubble = new PopupBubble(table);
    table->decref();
    bubble->setColor(PopupBubble::MENU_COLOUR);
    displayOptions = new BubbleTarget2(popups, false, bubble);
    fillParent(displayOptions);
  }
  if (isDisplayOptionsShown()) {
    closeDisplayOptions();
    return;
  }
  GUIButtonAutomaticMargin* gear = modeButtons[MODE_NORMAL];
  if (displayOptions->getParent() != gear) gear->addChild(displayOptions);
  displayOptions->setVisible(true);
  displayOptions->setNeedsLayout();  // its layout brings the bubble back, also at the same place
}

void AppScreen::closeDisplayOptions() {
  if (!displayOptions) return;
  displayOptions->closeBubble();
  displayOptions->removeFromParent();
}

void AppScreen::wheelTurned(const GUICallbackArg&, intptr_t) {
  const int32_t bits = parts.display ? parts.display->getUserInteraction() : 0;
  if (!hasAll(bits, ROTATE_CAMERA | USE_MANIPULATOR)) return;
  // Swaps the two input modes. With both permissions set, INPUT_NONE cannot come out of
  // userInteractionChanged, so anything other than the camera means the manipulator.
  worldInput->buttonFlags = worldInput->buttonFlags == INPUT_CAMERA ? INPUT_MANIPULATOR : INPUT_CAMERA;
  updateWheel();
}

// Takes the size of the whole screen, not the view size it is handed, so an open menu panel that
// narrows the view does not change the display's size. The script GUI is refreshed before the
// show's hook, so the hook's script sees elements already at their new sizes.
void AppScreen::resized(const int*) {
  if (!parts.display) return;
  const GUIScreen& screen = guiCurrentScreen();
  parts.display->setSize(screen.width, screen.height);
  inner->topBar.setNeedsLayout();
  inner->bottomBar.setNeedsLayout();
  if (ScriptGUI* gui = mainView->overlays.scriptGUI) gui->refreshAfterResize();
  if (parts.shows) parts.shows->runHook(ShowManager::ON_RESIZE);
}

void AppScreen::selectionChanged(void* screen, intptr_t) { static_cast<AppScreen*>(screen)->updateExtractButton(); }

void AppScreen::showUnloading(void* screen, intptr_t argument) { static_cast<AppScreen*>(screen)->showLoaded(argument); }

// Brings the program back to its starting state so nothing of one show leaks into the next. Script
// elements and nodes go first, then the menu returns to its root page, then display, signals,
// speed, camera and sky take their defaults. It also runs in appShutdown, so each part is tested
// before use.
void AppScreen::showLoaded(intptr_t) {
  if (ScriptGUI* gui = mainView->overlays.scriptGUI) {
    gui->clearTimers();
    gui->removeAllInCurrentContext();
  }
  if (parts.display && parts.display->world3dNode) parts.display->world3dNode->removeChildren(true);
  GUIFlip* flip = navigator->getFlip();
  // With one page the menu is already at its root. Otherwise it jumps there without an animation,
  // and the pages above, which may show fields of the old show, are then removed.
  if (flip && flip->pages.size() > 1) {
    flip->flipTo(0, GUIFlip::kNoFlip, nullptr, 0);
    navigator->removeAbove();
    navigator->updateBar(0);
  }
  if (GLDisplay* d = parts.display) {
    // The flag marks the following changes as a reset, so the display can tell them from changes
    // made by a user or script; it must be cleared again right afterwards.
    d->setResettingDefaults(true);
    d->param.setDefaults();
    d->setResettingDefaults(false);
    d->deleteScriptWindows();
  }
  if (parts.simulator) parts.simulator->getWorld().getSignalSet().clear();
  if (parts.shows) parts.shows->adjustUserSpeed();
  if (parts.camera) {
    // Setting the defaults changes the camera's parameters; restoreNow then applies the restore at
    // once.
    parts.camera->getParam().setDefaults();
    parts.camera->restoreNow();
  }
  if (parts.display && parts.display->world) parts.display->world->setSkyBox(DEFAULT_SKY_BOX);
  showRestrictedBanner(parts.shows && parts.shows->getShowName() == initialShow);
}
