// desktop/windows/vr/vr_app_gui.cpp - the VR screen's layout, the settings bar and its commands, and the welcome's life.
#include "desktop/windows/vr/vr_app_gui.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/windows/vr/combined_vr_settings_gui.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/mouse_laser_controller.h"
#include "desktop/windows/vr/vr_app_crosshair.h"
#include "desktop/windows/vr/vr_app_settings_buttons.h"
#include "desktop/windows/vr/vr_config.h"
#include "desktop/windows/vr/vr_game_input.h"
#include "desktop/windows/vr/vr_laser.h"
#include "desktop/windows/vr/vr_view.h"
#include "desktop/windows/vr/vr_welcome.h"
#include "foundation/log/log.h"
#include <algorithm>

namespace {

// Runs the VR screen, stacking the stereo view, the mouse's aiming area, the settings panel and
// the buttons over one another. vrModeChanged shows or hides the view and its controls. The gear
// steps through the panel's states by showSettings, and settingsCommand saves, reverts or resets
// the lens settings, which refs reads and writes as text. The welcome has its own life:
// showWelcome puts it up, welcomeAnswered may enter VR, and it is released once its fade ends.
constexpr int ESCAPE_KEY = 27;
// Positions in the refs list; its order must match, or a crop change would not lay the view out
// again.
constexpr int CROP_X = 6, CROP_Y = 7;  // in lensSettingsRefs

GUIButton* iconButton(const char* image) {
  auto* b = new GUIButton;
  b->setImage(image);
  b->icon.color2 = 0xccffffff;
  b->stretchContent = true;
  return b;
}

}  // namespace

VRAppGUI::VRAppGUI(VRGameInput& gameInput) : vr(gameInput) {
  // The view, its scene and the laser's aim below are taken from the rig, so it is set up first.
  rig.init();
  refs = lensSettingsRefs(settings);
  applyVRConfig(settings);
  stereoView = new VRView(&settings, &rig.head);
  stereoView->stereoScale = 1;
  stereoView->passCount = 1;
  stereoView->passes[0].zNear = 10;
  stereoView->passes[0].zFar = 30000;
  stereoView->scene = rig.root();
  stereoView->beforeEyes = [this] {
    rig.update(stereoView->frameSeconds(), stereoView->time());
    rig.renderOffscreen();
  };
  stereoView->setVisible(false);
  addChild(stereoView);
  stereoView->decref();

  // Over the view, under the buttons and the panel, so they are tapped first.
  mouseLaser = new MouseLaserController(rig.laser()->aim);
  mouseLaser->setVisible(false);
  addChild(mouseLaser);
  mouseLaser->decref();

  panel = new CombinedVRSettingsGUI(this, settings);
  panel->setVisible(false);
  addChild(panel);
  panel->decref();

  gear = iconButton("gear-icon-shadow");
  gear->callback = GUIMethodCallback<VRAppGUI>::make(this, &VRAppGUI::gearClicked);
  gear->setVisible(false);  // with the view: a cancelled welcome leaves nothing over the normal screen
  addChild(gear);
  gear->decref();

  close = iconButton("close-icon");
  close->setVisible(false);
  close->callback = GUIMethodCallback<VRAppGUI>::make(this, &VRAppGUI::closeClicked);
  addChild(close);
  close->decref();
  laysOutChildren = true;
}

VRAppGUI::~VRAppGUI() {
  guiCancelCalls(this);
  delete crosshair;  // before the rig's tree, which would take it along
  dismissWelcome();
}

// Going off also closes the settings, so that the panel and the crosshair don't outlast the view.
// Going on keeps the text that CANCEL later parses back. The chain hears of it last, when this
// screen has already switched.
void VRAppGUI::vrModeChanged(bool on) {
  stereoView->setVisible(on);
  mouseLaser->setVisible(on);
  // A hovering mouse aims too, not only a held one.
  mouseLaser->setHoverMode(on ? 1 : 0);
  close->setVisible(on);
  gear->setVisible(on);
  if (bar) bar->setVisible(on);
  if (!on && state != 0) showSettings(0);
  color = on ? 0xff000000 : 0;
  if (on) kept = settingsText(refs);
  setNeedsLayout();
  VRModeListenerChain::vrModeChanged(on);
}

void VRAppGUI::vrSettingChanged(int index) {
  // The crop changes the view's rectangle, and it is laid out at once so that the picture follows
  // the slider.
  if (index == CROP_X || index == CROP_Y) {
    setNeedsLayout();
    layoutIfNeeded();
  }
}

void VRAppGUI::gearClicked(const GUICallbackArg&, intptr_t) { showSettings((state + 1) % 3); }

void VRAppGUI::closeClicked(const GUICallbackArg&, intptr_t) {
  if (closeCallback) guiCallNow(closeCallback, GUICallbackArg(static_cast<GUIControl*>(this), 0));
}

void VRAppGUI::showSettings(int newState) {
  if (newState < 0 || newState > 2) {
    logPrintf("VRAppGUI", "showSettings", LOG_ERROR, "settings state %d is not 0, 1 or 2", newState);
    return;
  }
  // The bar is made on first use and takes the gear from this control, so the two then move
  // together.
  if (!bar) {
    bar = new SettingsButtons(*this);
    addChild(bar);
    bar->decref();
    gear->incref();  // kept across the move
    gear->removeFromParent();
    bar->addChild(gear);
    gear->decref();
    // barTop reads the panel's rectangle, so a pending layout has to run before the bar gets the
    // first place, from which its animation starts.
    layoutIfNeeded();
    placeBar();
  }
  state = newState;
  panel->setVisible(state != 0);
  if (state != 0 && !crosshair && stereoView->scene) {
    crosshair = new Crosshair(*stereoView);
    stereoView->scene->addChild(crosshair);
  } else if (state == 0) {
    delete crosshair;  // leaves the scene
    crosshair = nullptr;
  }
  // The new place is set between the two save calls, so the bar slides there from its old one.
  bar->animSaveStart();
  placeBar();
  bar->animSaveEnd();
  bar->animStart(guiEaseSmooth, BAR_ANIMATION);
}

Rectf VRAppGUI::area() const {
  return {margins.left, margins.top, std::max(0.f, getWidth() - margins.left - margins.right),
          std::max(0.f, getHeight() - margins.top - margins.bottom)};
}

float VRAppGUI::barTop(int forState) const {
  const float line = guiLineHeight(nullptr);
  const Rectf a = area();
  // With a line of 20, an area from 0 to 1000 and a panel ending at 400, the top is 955, 677.5 or
  // 400 for states 0, 1 and 2. A panel reaching below 955 leaves the bar lowered in all three.
  const float lowered = a.y + a.height - 2.25f * line;
  const float raised = std::min(lowered, panel->getRect().y + panel->getRect().height);
  return forState == 0 ? lowered : forState == 1 ? (lowered + raised) / 2 : raised;
}

void VRAppGUI::placeBar() {
  if (!bar) return;
  const float line = guiLineHeight(nullptr);
  const Rectf a = area();
  const float width = std::min(a.width, std::max(30 * line, panel->getPreferredWidth() / 2));
  // Lowered, the bar starts 2.25 lines above the area's bottom, so 2.75 of its 5 lines hang below;
  // the gear, ending at 2.125, still fits.
  bar->setRect(a.x + (a.width - width) / 2, barTop(state), width, 5 * line);
  gear->setRect((width - 2 * line) / 2, 0.125f * line, 2 * line, 2 * line);
}

void VRAppGUI::settingsCommand(int command) {
  switch (command) {
    case SettingsButtons::USE:
      saveVRConfig(settingsText(refs));
      showSettings(0);
      break;
    case SettingsButtons::CANCEL:
      parseSettings(refs, kept);
      panel->reloadValues();
      setNeedsLayout();
      showSettings(0);
      break;
    case SettingsButtons::RESTORE_DEFAULTS:
      // Assigned in place, so refs stays bound to the same variables. Nothing is saved until USE.
      settings = VRLensSettings();
      panel->reloadValues();
      setNeedsLayout();
      break;
    default: logPrintf("VRAppGUI", "settingsCommand", LOG_ERROR, "unknown settings command %d", command);
  }
}

void VRAppGUI::dismissWelcome() {
  if (!welcomeScreen) return;
  // Taken out of the chain and the tree first, since the last reference may go here.
  if (welcomeScreen->chain()) welcomeScreen->chain()->removeClient(welcomeScreen);
  welcomeScreen->removeFromParent();
  welcomeScreen->decref();
  welcomeScreen = nullptr;
}

void VRAppGUI::showWelcome(bool cancellable) {
  dismissWelcome();
  welcomeScreen = new VRWelcome(VRWelcome::LIST_STYLE, cancellable,
                                GUIMethodCallback<VRAppGUI>::make(this, &VRAppGUI::welcomeAnswered), vr);
  welcomeScreen->setRect(0, 0, getWidth(), getHeight());
  welcomeScreen->setMargins(margins);
  // No decref follows, unlike for the other children: this reference is held until dismissWelcome
  // drops it.
  addChild(welcomeScreen);
  if (vr.chain()) vr.chain()->addClient(welcomeScreen);
  welcomeScreen->updateMessage();
}

void VRAppGUI::welcomeAnswered(const GUICallbackArg& arg, intptr_t) {
  // VR starts before the fade, so the view is already there under the vanishing welcome.
  if (arg.id == VRWelcome::CONTINUE) vrModeChanged(true);
  closeWelcome();
}

void VRAppGUI::closeWelcome() {
  // A second answer or Escape during the fade must not start it again.
  if (!welcomeScreen || welcomeScreen->isAnimating()) return;
  welcomeScreen->animSaveStart();
  welcomeScreen->alpha = 0;
  welcomeScreen->animSaveEnd();
  welcomeScreen->animStart(guiEaseSmooth, WELCOME_ANIMATION);
  welcomeScreen->animCallback() = GUIMethodCallback<VRAppGUI>::make(this, &VRAppGUI::welcomeFaded);
}

void VRAppGUI::welcomeFaded(const GUICallbackArg&, intptr_t) {
  // A welcome shown since the fade began is not the one that faded.
  if (!welcomeScreen || welcomeScreen->alpha != 0 || welcomeScreen->isAnimating()) return;
  dismissWelcome();
  VRModeListenerChain::vrViewChanged();
}

bool VRAppGUI::key(int k, int modifiers) {
  // With the view showing, Escape goes on to the base class even while a welcome fades.
  if (k == ESCAPE_KEY && !stereoView->visible && welcomeScreen) {
    closeWelcome();
    return true;
  }
  return GUIControl::key(k, modifiers);
}

void VRAppGUI::setMargins(const GUIMargins& m) {
  margins = m;
  if (welcomeScreen) welcomeScreen->setMargins(m);
  setNeedsLayout();
}

void VRAppGUI::draw() {
  if (parent) setSize(parent->getWidth(), parent->getHeight());
  const float line = guiLineHeight(nullptr);
  if (line != panelLineHeight) {
    panelLineHeight = line;
    rig.setLineHeight(line);
  }
  GUIControl::draw();
}

void VRAppGUI::layoutChildren() {
  const Rectf a = area();
  const float line = guiLineHeight(nullptr);
  // A crop of 0.8 on a width of 1000 gives a view 800 wide, with 100 left free on either side.
  const float vw = a.width * settings.cropX, vh = a.height * settings.cropY;
  stereoView->setRect(a.x + (a.width - vw) / 2, a.y + (a.height - vh) / 2, vw, vh);
  mouseLaser->setRect(a.x, a.y, a.width, a.height);
  if (!bar) gear->setRect(a.x + (a.width - 2 * line) / 2, a.y + a.height - 2 * line, 2 * line, 2 * line);
  const float closeSide = 1.7f * line;
  close->setRect(a.x + (a.width - closeSide) / 2, a.y, closeSide, closeSide);
  const float pw = std::min(panel->getPreferredWidth(), a.width);
  panel->setRect(a.x + (a.width - pw) / 2, a.y, pw, panel->getPreferredHeight(pw));
  if (welcomeScreen) welcomeScreen->setRect(0, 0, getWidth(), getHeight());
  // Comes after the panel's rectangle, which barTop reads; a bar on the move is left to its
  // animation.
  if (bar && !bar->isAnimating()) placeBar();
  needsLayout = false;
}
