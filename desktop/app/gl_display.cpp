// desktop/app/gl_display.cpp - GLDisplay: the key chain, the back button, modes and projection.
#include "desktop/app/gl_display.h"

#include "desktop/app/app_screen.h"
#include "desktop/app/menu_path.h"
#include "desktop/app/pmenu_model.h"
#include "desktop/app/refreshable_menu_table.h"
#include "desktop/app/restricted_gui_banner.h"
#include "desktop/gui/controls/gui_button_base.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/popup/gui_popup_manager.h"
#include "desktop/scene/view3df.h"
#include "desktop/scene/world_display.h"
#include "desktop/scene/world_particle_display.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/scriptgui/model_image.h"
#include "desktop/scriptgui/obj3d.h"
#include "foundation/log/log.h"
#include "foundation/param/param_interface.h"
#include "foundation/value/ext_value.h"
#include "script/classes/xyz_object.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include "shell/show_manager.h"
#include <cstring>

// Ties the display's script-visible settings to the desktop GUI and the scene. Many setters let
// GLDisplayBase take the value first and touch the GUI or scene only when it reports a change.
// Keys go down a chain that starts at the GUI root and reaches the show's hook and the back action
// last. The GUI and scene pointers are filled in after construction, so they are tested before
// use. Script code started from a key runs with the show manager's running flag set.
GLDisplay::GLDisplay(Simulator& simulator, PacingClock& clock, VMachine& vm) : GLDisplayBase(simulator, clock), vm(vm) {}

// Two answers come back: the return value says whether the show defines the hook, and handled
// carries the hook's own result. A hook that returns 0 therefore still ends the chain in key(),
// which then reports the key as not handled. The caller must have tested shows.
bool GLDisplay::runOnKey(int key, bool& handled) {
  if (!shows->isHookDefined(ShowManager::ON_KEY)) return false;
  // The old value is saved and restored, not simply cleared, so a hook started while show code is
  // already running leaves the flag set.
  bool wasRunning = shows->isShowCodeRunning();
  shows->setShowCodeRunning(true);
  ExtValue result;
  shows->runHook(ShowManager::ON_KEY, key, &result);
  shows->setShowCodeRunning(wasRunning);
  handled = result.getInt() != 0;
  return true;
}

// Answers true as soon as there was code to run. What the code returns is not looked at, so a back
// action cannot decline the key.
bool GLDisplay::runBackAction() {
  if (!shows || getBackAction().len() == 0) return false;
  VMCode code(&shows->getShowCode(), getBackAction());
  bool wasRunning = shows->isShowCodeRunning();
  shows->setShowCodeRunning(true);
  vm.invoke(&code);
  shows->setShowCodeRunning(wasRunning);
  return true;
}

bool GLDisplay::fallbackKey(int key) {
  // A hidden menu button leaves the menu key unhandled; the click goes through the button itself,
  // so the key and the mouse have the same effect.
  if (key == MENU_KEY && menuButton && menuButton->visible) {
    menuButton->click(nullptr);
    return true;
  }
  if (key == kGuiKeyEscape) return runBackAction();
  return false;
}

bool GLDisplay::key(int key, int modifiers) {
  if (!shows) return false;
  // Enter at the restricted banner counts as the user's first action.
  if (key == kGuiKeyEnter && screen && screen->isRestrictedBannerShown()) shows->setStartupHold(false);
  // The GUI root comes first, so a control that takes Escape keeps it from closing a popup or
  // going back.
  if (root && root->key(key, modifiers)) return true;
  bool handled = false;
  if (key == kGuiKeyEscape) {
    // While a popup is on the stack Escape goes no further, even if close() answers false; that
    // answer only decides about the sound.
    if (popups && !popups->getStack().empty()) {
      if (popups->close(0.5f)) guiPlaySound(POPUP_CLOSED_SOUND);
      return true;
    }
    // From here each step gets Escape only if the one before declined it: banner, open menu page,
    // the show's hook, then the back action.
    if (screen && screen->restrictedBanner && screen->restrictedBanner->backKey()) return true;
    if (screen && screen->menuBack()) return true;
    if (runOnKey(key, handled)) return handled;
    return runBackAction();
  }
  if (runOnKey(key, handled)) return handled;
  return fallbackKey(key);
}

int GLDisplay::setBackAction(const SString& code) {
  int changed = GLDisplayBase::setBackAction(code);
  if (changed && backButton) {
    backButton->setVisible(getBackAction().len() > 0);
    // Its bar places it anew, else it shows with no size.
    if (GUIControl* bar = backButton->getParent()) bar->setNeedsLayout();
  }
  return changed;
}

int GLDisplay::setUserInteraction(int32_t bits) {
  int changed = GLDisplayBase::setUserInteraction(bits);
  if (changed && screen) screen->userInteractionChanged();
  return changed;
}

int GLDisplay::setMenuVisible(int32_t visible) {
  int changed = GLDisplayBase::setMenuVisible(visible);
  // The screen is told the value the base now holds, not the argument.
  if (changed && screen) screen->menuVisibilityChanged(getMenuVisible() != 0);
  return changed;
}

SString GLDisplay::getMenuState() {
  // Once there is a navigator the state is worked out from its open pages; the base's own value
  // serves only before that.
  if (!screen || !screen->navigator) return GLDisplayBase::getMenuState();
  return SString(menuPath(*screen->navigator).c_str());
}

int GLDisplay::setMenuState(const SString& path) {
  if (!screen || !screen->navigator) return GLDisplayBase::setMenuState(path);
  // A reset to defaults must not close or change the pages the user has open, and an equal path
  // would only reopen the same ones.
  if (isResettingDefaults() || path == getMenuState()) return 0;
  openMenuPath(*screen->navigator, path.c_str());
  return PSET_CHANGED;
}

int GLDisplay::setBanner(const SString& text) {
  int changed = GLDisplayBase::setBanner(text);
  if (changed && screen) screen->bannerChanged();
  return changed;
}

int GLDisplay::setMenuGroup(const SString& group) {
  int changed = GLDisplayBase::setMenuGroup(group);
  if (changed) applyMenuGroup();
  return changed;
}

// Turns the group's name into its index, with -1 for all groups. With groups "A", "B" and "C", the
// name "B" gives 1; an empty or unknown name gives -1, and the unknown one is also logged.
void GLDisplay::applyMenuGroup() {
  // The lock keeps the model alive until the method returns; an expired model means there is
  // nothing to steer.
  const std::shared_ptr<PMenuModel> model = mainMenuModel.lock();
  if (!model) return;
  ParamInterface* param = model->getParamInterface();
  int group = -1;
  if (param && getMenuGroup().len() > 0) {
    // The loop stops at the first match, so of two groups with the same name the lower index wins.
    for (int g = 0; g < param->getGroupCount() && group < 0; g++) {
      const char* name = param->getGroupName(g);
      if (name && getMenuGroup() == SString(name)) group = g;
    }
    if (group < 0)
      logPrintf("GLDisplay", "setMenuGroup", LOG_WARN, "no group \"%s\" in \"%s\", the menu shows all groups",
                getMenuGroup().c_str(), param->getName());
  }
  // An unchanged group returns here, which spares the tables a rebuild.
  if (group == model->getGroup()) return;
  model->setGroup(group);
  RefreshableMenuTable::markAllDirty();
}

int GLDisplay::setMode(int32_t newMode) {
  int changed = GLDisplayBase::setMode(newMode);
  if (!changed) return 0;
  // Skipped on a change to mode 1. The mode switch and the show's resize hook follow every change,
  // the hook last, so it runs after the switch has been told.
  if (newMode != 1 && modeButtonsChanged) modeButtonsChanged();
  if (modeSwitch) modeSwitch(newMode);
  if (shows) shows->runHook(ShowManager::ON_RESIZE);
  return changed;
}

int32_t GLDisplay::getSupportedModes() { return guiIsVRAvailable() ? 3 : 1; }

int GLDisplay::setWorldVisibility(int32_t bits) {
  int changed = GLDisplayBase::setWorldVisibility(bits);
  if (changed) applyWorldVisibility();
  return changed;
}

void GLDisplay::applyWorldVisibility() {
  const int32_t bits = getWorldVisibility();
  // Each receiver gets only the bits that concern it. With 13 (1 + 4 + 8) the world gets 1, the
  // creatures are visible and the particles show dust but no energy.
  if (world) world->setVisibleParts(bits & (SHOW_BACKGROUND | SHOW_ENVIRONMENT));
  if (creatures) creatures->visible = (bits & SHOW_CREATURES) != 0;
  if (particles)
    particles->setSources(((bits & SHOW_DUST) ? WorldParticleDisplay::DUST : 0) |
                          ((bits & SHOW_ENERGY) ? WorldParticleDisplay::ENERGY : 0));
}

int GLDisplay::setBgcolor(int32_t rgb) {
  int changed = GLDisplayBase::setBgcolor(rgb);
  // The top byte is replaced, so 0x123456 becomes 0xff123456 whatever the script put above the
  // colour.
  if (changed) guiSetClearColor(OPAQUE | (uint32_t(rgb) & RGB_MASK));
  return changed;
}

int GLDisplay::setDustcolor(int32_t rgb) {
  int changed = GLDisplayBase::setDustcolor(rgb);
  if (changed && particles) particles->dustColour = rgb;
  return changed;
}

SString GLDisplay::getSkybox() { return world ? SString(world->getSkyBox().c_str()) : GLDisplayBase::getSkybox(); }

int GLDisplay::setSkybox(const SString& name) {
  if (!world) return GLDisplayBase::setSkybox(name);
  // With a world its own sky box name is the one compared and set; the base setter is not called.
  if (world->getSkyBox() == name.c_str()) return 0;
  world->setSkyBox(name.c_str());
  return PSET_CHANGED;
}

// True means the object was of a kind handled here, not that a position was found. If the node,
// the point or the projection fails, result stays as the caller passed it.
bool GLDisplay::project3D(const ExtValue& object, const ExtValue& point, ExtValue& result) {
  if (ModelImage::projectToScreen(object, point, result)) return true;
  // The type test has to come first, because only an object value can be asked for its class name.
  if (object.getType() != TypeObject || std::strcmp(object.asObject().getClassName(), "Obj3D") != 0) return false;
  Obj3D* handle = Obj3D::fromValue(object);
  INode3D* node = handle ? handle->target("project3D") : nullptr;
  Pt3D_Ext* p = Pt3D_Ext::fromObject(point);
  int screen[2];
  if (node && p && mainView && mainView->project3D(node, p->point, screen))
    result.setObject(Pt3D_Ext::newObject(Pt3D(screen[0], screen[1], 0)));
  return true;
}

void GLDisplay::getWorld3D(ExtValue& result) {
  if (world3dNode)
    result.setObject(Obj3D::newObject(world3dNode));
  else
    result.setNull();
}
