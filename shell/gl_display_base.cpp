// shell/gl_display_base.cpp - GLDisplayBase: the property table "GLDisplay", pacing members, the log and script windows.
#include "shell/gl_display_base.h"

#include "canvas/canvas_window_container.h"
#include "canvas/creature_charts_manager.h"
#include "canvas/dcanvas_window.h"
#include "canvas/logger_to_canvas.h"
#include "canvas/sim_stats_charts_manager.h"
#include "canvas/window_object.h"
#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include "sim/simulator/simulator.h"
#include <algorithm>

namespace {

// The cast back must name the type the pointer had before it became void*. The constructor hands
// param a GLDisplayBase*, so both ends have to change together; a pointer to a derived class or
// another base could have a different address.
GLDisplayBase* self(void* o) { return static_cast<GLDisplayBase*>(o); }

// Windows of the display are half-transparent white.
void paintHalfWhite(DCanvasWindow* window) {
  // The fourth byte is the alpha, and 128 of 255 is about half.
  const uint8_t halfWhite[4] = {255, 255, 255, 128};
  std::copy(halfWhite, halfWhite + 4, window->background);
}

// Shared tail of the plain setters: an equal value returns 0 and writes nothing, a different one
// is stored and reported as PSET_CHANGED. T is deduced from both arguments, so the value must have
// exactly the member's type or the call does not compile.
template <typename T>
int storeChanged(T& stored, const T& value) {
  if (stored == value) return 0;
  stored = value;
  return PSET_CHANGED;
}

// Row functions. Procedure arguments come last first.
void get_simsteps(void* o, ExtValue* r) { r->setInt(self(o)->getSimsteps()); }
int set_simsteps(void* o, const ExtValue* v) { return self(o)->setSimsteps(v->getInt()); }
void get_desiredsimspeed(void* o, ExtValue* r) { r->setDouble(self(o)->getDesiredsimspeed()); }
int set_desiredsimspeed(void* o, const ExtValue* v) { return self(o)->setDesiredsimspeed(v->getDouble()); }
void get_userspeed(void* o, ExtValue* r) { r->setDouble(self(o)->getUserspeed()); }
int set_userspeed(void* o, const ExtValue* v) { return self(o)->setUserspeed(v->getDouble()); }
// The procedures without arguments ignore the second parameter. They still set the result, so the
// script gets null and not what the cell held before.
void p_stop(void* o, ExtValue*, ExtValue* r) {
  self(o)->stop();
  r->setNull();
}
void p_resume(void* o, ExtValue*, ExtValue* r) {
  self(o)->resumeDisplay();
  r->setNull();
}
void p_draw(void* o, ExtValue*, ExtValue* r) {
  self(o)->draw();
  r->setNull();
}
void p_quit(void* o, ExtValue*, ExtValue* r) {
  self(o)->quit();
  r->setNull();
}
// The member records the opposite state, hence the negation: rootInactive false reads as 1.
void get_active(void* o, ExtValue* r) { r->setInt(!self(o)->rootInactive); }
void get_banner(void* o, ExtValue* r) { r->setString(self(o)->getBanner()); }
int set_banner(void* o, const ExtValue* v) { return self(o)->setBanner(v->getString()); }
void get_fps(void* o, ExtValue* r) { r->setDouble(self(o)->fps); }
// There is no matching getter here because the table row gives the member's offset for reading.
// Writing needs the function so that the value becomes 0 or 1 and a change is reported.
int set_fpsvisible(void* o, const ExtValue* v) { return self(o)->setFpsvisible(v->getInt()); }
void get_messagesVisible(void* o, ExtValue* r) { r->setInt(self(o)->getMessagesVisible()); }
int set_messagesVisible(void* o, const ExtValue* v) { return self(o)->setMessagesVisible(v->getInt()); }
void p_clearMessages(void* o, ExtValue*, ExtValue* r) {
  self(o)->clearMessages();
  r->setNull();
}
void get_messagesWindow(void* o, ExtValue* r) {
  // While the log is hidden there is no window to wrap, and the result cell stays as the caller
  // passed it.
  if (DCanvasWindow* w = self(o)->getLogWindow()) r->setObject(WindowObject::wrap(w));
}
void p_createWindow(void* o, ExtValue* a, ExtValue* r) {
  // For createWindow(style, title, client) the last argument is a[0], so the style is a[2] and the
  // title a[1]. All three are read before r is written.
  DCanvasWindow* w = self(o)->createWindow(a[2].getInt(), a[1].getString(), a[0]);
  if (w)
    r->setObject(WindowObject::wrap(w));
  else
    r->setNull();
}
void p_deleteWindow(void* o, ExtValue* a, ExtValue* r) {
  // The result may share its cell with the argument: read the argument first.
  DCanvasWindow* w = WindowObject::fromObject(a[0], false);
  if (!w) {
    // A deleted window's value has logged that already.
    if (!(a[0].getType() == TypeObject && a[0].asObject().isExpired()))
      logPrintf("GLDisplay", "deleteWindow", LOG_ERROR, "%s is not a window of this display",
                a[0].typeDescription().c_str());
  } else {
    // The return value is dropped: a window that createWindow did not make, such as the log
    // window, is refused and logged by deleteWindow, and the script gets null either way.
    self(o)->deleteWindow(w);
  }
  r->setNull();
}
// One body serves both chart rows of the table; Manager needs a constructor from the simulator,
// setContainer and scriptObject. The manager is allocated here and no pointer to it is kept in the
// display; the script receives it through its script object.
template <typename Manager>
void p_newCharts(void* o, ExtValue*, ExtValue* r) {
  auto* manager = new Manager(self(o)->getSimulator());
  manager->setContainer(self(o)->getLogContainer());
  r->setObject(manager->scriptObject());
}
void get_user_interaction(void* o, ExtValue* r) { r->setInt(self(o)->getUserInteraction()); }
int set_user_interaction(void* o, const ExtValue* v) { return self(o)->setUserInteraction(v->getInt()); }
void get_world_visibility(void* o, ExtValue* r) { r->setInt(self(o)->getWorldVisibility()); }
int set_world_visibility(void* o, const ExtValue* v) { return self(o)->setWorldVisibility(v->getInt()); }
void get_menu_visible(void* o, ExtValue* r) { r->setInt(self(o)->getMenuVisible()); }
int set_menu_visible(void* o, const ExtValue* v) { return self(o)->setMenuVisible(v->getInt()); }
void get_menu_state(void* o, ExtValue* r) { r->setString(self(o)->getMenuState()); }
int set_menu_state(void* o, const ExtValue* v) { return self(o)->setMenuState(v->getString()); }
void get_menu_group(void* o, ExtValue* r) { r->setString(self(o)->getMenuGroup()); }
int set_menu_group(void* o, const ExtValue* v) { return self(o)->setMenuGroup(v->getString()); }
void get_back_action(void* o, ExtValue* r) { r->setString(self(o)->getBackAction()); }
int set_back_action(void* o, const ExtValue* v) { return self(o)->setBackAction(v->getString()); }
void get_skybox(void* o, ExtValue* r) { r->setString(self(o)->getSkybox()); }
int set_skybox(void* o, const ExtValue* v) { return self(o)->setSkybox(v->getString()); }
void get_bgcolor(void* o, ExtValue* r) { r->setInt(self(o)->bgcolor); }
int set_bgcolor(void* o, const ExtValue* v) { return self(o)->setBgcolor(v->getInt()); }
void get_dustcolor(void* o, ExtValue* r) { r->setInt(self(o)->dustcolor); }
int set_dustcolor(void* o, const ExtValue* v) { return self(o)->setDustcolor(v->getInt()); }
void get_world3d(void* o, ExtValue* r) { self(o)->getWorld3D(*r); }
void p_project3D(void* o, ExtValue* a, ExtValue* r) {
  // Both arguments are copied before the result is cleared, since clearing it could otherwise wipe
  // an argument that is still to be read. The copy of the object also serves the warning below.
  ExtValue object = a[1], point = a[0];  // the result may share a cell with an argument
  r->setNull();
  if (!self(o)->project3D(object, point, *r)) {
    logPrintf("GLDisplay", "project3D", LOG_WARN, "Obj3D or GUIElement/Model object expected, %s found",
              object.getString().c_str());
    // Cleared a second time because project3D may have written to the result before it failed.
    r->setNull();
  }
}
void get_mode(void* o, ExtValue* r) { r->setInt(self(o)->getMode()); }
int set_mode(void* o, const ExtValue* v) { return self(o)->setMode(v->getInt()); }
void get_supported_modes(void* o, ExtValue* r) { r->setInt(self(o)->getSupportedModes()); }

// This has to stay a string literal: several rows append it to their own help text by placing it
// next to another literal, which the compiler joins.
#define NOT_IN_VANDOR "Not implemented in the old Zylotica Vandor application."

// The first row describes the class, and its 35 equals the number of property rows between it and
// the closing null row, so adding or removing a row changes that number too. Rows without
// functions, such as minfps, reach the member through its offset, so writing them runs no code of
// this file. The setters here do not repeat the ranges in the type strings.
constexpr ParamEntry rows[] = {
    {"GLDisplay", 1, 35, "GLDisplay", nullptr, 0, nullptr, nullptr, nullptr},
    {"simsteps", 0, 0, "Simulation steps per frame", "d 0 999999 0", 0, get_simsteps, set_simsteps,
     "0 = simulation is disabled. In most cases you should use desiredsimspeed as it ensures automatic throttle "
     "control."},
    {"desiredsimspeed", 0, 0, "Desired simulation speed", "f 0 999999 0", 0, get_desiredsimspeed,
     set_desiredsimspeed, "Desired simulation speed in steps/second. 0 = simulation is disabled."},
    {"userspeed", 0, 0, "simspeed user adjustment", "f 0 100 1", 0, get_userspeed, set_userspeed,
     "User interface sets this property to adjust simulation speed."},
    {"stop", 0, 0, "stop", "p", 0, p_stop, nullptr, nullptr},
    {"resume", 0, 0, "resume", "p", 0, p_resume, nullptr, nullptr},
    {"draw", 0, 0, "draw", "p", 0, p_draw, nullptr, nullptr},
    {"quit", 0, 0, "quit", "p", 0, p_quit, nullptr, nullptr},
    {"active", 0, PARAM_READONLY, "graphics display is active", "d 0 1", 0, get_active, nullptr, nullptr},
    {"banner", 0, 0, "Banner", "s", 0, get_banner, set_banner, nullptr},
    {"minfps", 0, 0, "Minimum fps", "d 1 100 5", MEMBER_OFFSET(GLDisplayBase, minfps), nullptr, nullptr, nullptr},
    {"maxfps", 0, 0, "Maximum fps", "d 1 100 30", MEMBER_OFFSET(GLDisplayBase, maxfps), nullptr, nullptr, nullptr},
    {"fps", 0, PARAM_READONLY, "FPS", "f", 0, get_fps, nullptr, "Frames Per Second (measured)"},
    {"fpsvisible", 0, 0, "Display the FPS meter?", "d 0 1", MEMBER_OFFSET(GLDisplayBase, fpsvisible), nullptr,
     set_fpsvisible, nullptr},
    {"messagesVisible", 0, 0, "Show log", "d 0 1", 0, get_messagesVisible, set_messagesVisible, nullptr},
    {"clearMessages", 0, 0, "Clear the log window", "p", 0, p_clearMessages, nullptr, nullptr},
    {"messagesWindow", 0, PARAM_READONLY, "Get the log window", "o", 0, get_messagesWindow, nullptr,
     "get window object (class Window)"},
    {"size_x", 0, PARAM_READONLY, "Display width", "d", MEMBER_OFFSET(GLDisplayBase, size_x), nullptr, nullptr,
     nullptr},
    {"size_y", 0, PARAM_READONLY, "Display height", "d", MEMBER_OFFSET(GLDisplayBase, size_y), nullptr, nullptr,
     nullptr},
    {"createWindow", 0, 0, "Create a Window", "p oWindow(d style,s title,o client)", 0, p_createWindow, nullptr,
     "create and return the new window object."},
    {"deleteWindow", 0, 0, "Delete a Window", "p(oWindow)", 0, p_deleteWindow, nullptr, nullptr},
    {"newCreatureCharts", 0, 0, "Create CreatureChartsManager", "p", 0, p_newCharts<CreatureChartsManager>,
     nullptr, nullptr},
    {"newSimStatsCharts", 0, 0, "Create SimStatsChartsManager", "p", 0, p_newCharts<SimStatsChartsManager>,
     nullptr, nullptr},
    {"user_interaction", 0, 0, "Selection of allowed user actions", "d 0 255 127", 0, get_user_interaction,
     set_user_interaction,
     "Bit field:\n1 - menu access\n2 - rotate camera\n4 - use manupulator\n8 - select creatures\n16 - change "
     "ShowManager options in menu (including switching shows)\n32 - change display mode (normal/VR/AR)\n64 - "
     "extract genotype\n128 - change display mode buttons visibility\nBits 2-128 are not implemented in the old "
     "Zylotica Vandor application."},
    {"world_visibility", 0, 0, "Selection of world display components", "d 0 31 31", 0, get_world_visibility,
     set_world_visibility,
     "Bit field:\n1 - background/panorama\n2 - environment\n4 - creatures\n8 - dust (particles)\n16 - energy "
     "transfers (particles)\n" NOT_IN_VANDOR},
    {"menu_visible", 0, 0, "Show menu", "d 0 1", 0, get_menu_visible, set_menu_visible, NOT_IN_VANDOR},
    {"menu_state", 0, 0, "Currently displayed menu item", "s", 0, get_menu_state, set_menu_state, NOT_IN_VANDOR},
    {"menu_group", 0, 0, "Param group displayed in toplevel menu", "s", 0, get_menu_group, set_menu_group,
     "Default empty value means all groups. Groups can be also displayed as submenus by adding action parameters "
     "having ids of \"showgroup_TheNameOfTheGroupToShow\".\n" NOT_IN_VANDOR},
    {"back_action", 0, 0, "Back button action", "s", 0, get_back_action, set_back_action, NOT_IN_VANDOR},
    {"skybox", 0, 0, "World panorama", "s", 0, get_skybox, set_skybox,
     "Traditionally, all visualization aspects belonged to the *.style file, which is not yet implemented in mobi "
     "version. But actually, changing some (or even all) aspects of the world directly in the show might be highly "
     "desirable in many \"interactive\" scripts. So this is the forerunner.\nSkybox name can be a list of 6 cube "
     "face textures (separated by slash), single name with _ placeholder (will be replaced by 1-6 for 6 cube "
     "faces) or a regular name (the same texture on all 6 faces).\n" NOT_IN_VANDOR},
    {"bgcolor", 0, 0, "Background color", "dc 0 16777215 16777215", 0, get_bgcolor, set_bgcolor, NOT_IN_VANDOR},
    {"dustcolor", 0, 0, "Dust color", "dc 0 16777215 15126952", 0, get_dustcolor, set_dustcolor, NOT_IN_VANDOR},
    {"world3d", 0, PARAM_READONLY, "World 3D objects", "oObj3D", 0, get_world3d, nullptr, NOT_IN_VANDOR},
    {"project3D", 0, 0, "project 3D coordinates", "p oXYZ(x object,oXYZ point)", 0, p_project3D, nullptr,
     "Returns 2D position of the 3D point in world or modelviewer coordinates, 'object' can be Obj3D or "
     "GUIElement/Model\n" NOT_IN_VANDOR},
    {"mode", 0, 0, "Display mode", "d 0 2 ~Normal~VR~AR", 0, get_mode, set_mode, nullptr},
    {"supported_modes", 0, PARAM_READONLY, "Supported display modes", "d 0 7", 0, get_supported_modes, nullptr,
     "Bitmask of supported display modes.Not implemented in the old Zylotica Vandor application."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Checked while compiling, so a table that fails the check does not build.
static_assert(paramFieldCountMatches(rows));

}  // namespace

// The table is a constant of the program, so the pointer stays valid after the display is gone and
// is the same for every instance.
const ParamEntry* GLDisplayBase::getParamTable() { return rows; }

// param keeps this as a void*, which self() turns back into a GLDisplayBase* in the row functions.
// The log sink is created here and not with the log window, so it exists while the log is hidden.
GLDisplayBase::GLDisplayBase(Simulator& simulator, PacingClock& clock)
    : SimPacing(simulator, clock),
      param(rows, static_cast<void*>(this), "GLDisplay"),
      logSink(std::make_unique<LoggerToCanvas>(LOGGER_PASSTHROUGH | LOGGER_ENABLE)) {
  logSink->maximumLines = LOG_HISTORY_LINES;
}

GLDisplayBase::~GLDisplayBase() {
  // The log window was built on logSink's raw pointer, so it has to go first; the members are
  // destroyed after this body.
  setMessagesVisible(0);
  // The loop deletes directly and does not call deleteWindow, which would erase from the vector
  // being walked. The pointers left in it are not used again.
  for (DCanvasWindow* w : scriptWindows) delete w;  // each leaves its container
}

// Creates or destroys the log window so that it exists exactly while messagesVisible is 1. Returns
// PSET_CHANGED when the state switched, and 0 when it was already so or could not be shown.
int GLDisplayBase::setMessagesVisible(int32_t visible) {
  // Any nonzero value becomes 1 first, so that 5 after 1 counts as no change and does not create a
  // second window.
  visible = visible ? 1 : 0;
  if (visible == messagesVisible) return 0;
  // Refused before the flag is set, so the state stays hidden and a later call can succeed once
  // there is a container. The code below relies on logContainer not being null.
  if (visible && !logContainer) {
    logPrintf("GLDisplay", "messagesVisible", LOG_ERROR, "no log window container");
    return 0;
  }
  messagesVisible = visible;
  if (visible) {
    logWindow = new DCanvasWindow(23, "Log", logSink.get(), nullptr);
    paintHalfWhite(logWindow);
    // Centres the window at nine tenths of the width and half the height. In a container of 800 by
    // 600 it is 720 by 300 at (40, 150), leaving 40 on the left and right and 150 above and below.
    // The lower bound of 1 keeps a tiny container from giving a size of 0: a height of 1 halves to
    // 0 and becomes 1.
    int32_t w = logContainer->width, h = logContainer->height;
    logWindow->setSize(std::max(1, w - w / 10), std::max(1, h / 2));
    logWindow->x = w / 20;
    logWindow->y = h / 4;
    logContainer->add(logWindow);
  } else {
    // The window is taken out before it is freed, so its parent keeps no dangling pointer. The
    // parent is asked for through the window, which may have none.
    if (logWindow->parent) logWindow->parent->remove(logWindow);
    delete logWindow;
    logWindow = nullptr;
  }
  // Called last, when the flag, the pointer and the container already agree on the new state.
  logWindowChanged();
  return PSET_CHANGED;
}

// Works on the sink and not on the window, so it is valid while the log is hidden too.
void GLDisplayBase::clearMessages() {
  logSink->clear();
}

// The display owns the window it returns: it is recorded in scriptWindows and freed by
// deleteWindow, deleteScriptWindows or the destructor, so callers must not delete it themselves.
DCanvasWindow* GLDisplayBase::createWindow(int32_t style, const SString& title, const ExtValue& client) {
  DCanvasWindow* w = newScriptWindow(style, title, client);
  // Without a container the window is still made and recorded, just with no parent; deleteWindow
  // allows for that.
  if (logContainer) logContainer->add(w);
  scriptWindows.push_back(w);
  return w;
}

// Frees a window made by createWindow and returns true. Another window is logged and left alone,
// which protects the log window, whose lifetime belongs to setMessagesVisible. The pointer must be
// to a live window, as the message reads its title.
bool GLDisplayBase::deleteWindow(DCanvasWindow* window) {
  auto at = std::find(scriptWindows.begin(), scriptWindows.end(), window);
  if (at == scriptWindows.end()) {
    logPrintf("GLDisplay", "deleteWindow", LOG_ERROR, "the window \"%s\" was not made by createWindow",
              window->title.c_str());
    return false;
  }
  // Keeps currentWindow on the same window when an earlier one goes: with current 2, deleting
  // index 1 gives 1, the same window in its new place. Deleting index 2 itself also gives 1, the
  // window before it; deleting index 3 changes nothing, and 0 stays 0. This must come before the
  // erase, which invalidates the iterator.
  if (currentWindow >= int32_t(at - scriptWindows.begin()) && currentWindow > 0) currentWindow--;
  scriptWindows.erase(at);
  if (window->parent) window->parent->remove(window);
  delete window;
  return true;
}

// Goes through deleteWindow so that currentWindow is adjusted along the way; a valid index ends at
// 0. The loop ends because the last entry is certain to be found and erased.
void GLDisplayBase::deleteScriptWindows() {
  while (!scriptWindows.empty()) deleteWindow(scriptWindows.back());
}

int GLDisplayBase::setBanner(const SString& text) { return storeChanged(banner, text); }
// Reduced to 0 or 1 before comparing, so that 2 after 1 is no change.
int GLDisplayBase::setFpsvisible(int32_t visible) { return storeChanged(fpsvisible, visible ? 1 : 0); }
int GLDisplayBase::setUserInteraction(int32_t bits) { return storeChanged(userInteraction, bits); }
int GLDisplayBase::setWorldVisibility(int32_t bits) { return storeChanged(worldVisibility, bits); }
// While resettingDefaults is set the call is ignored and returns 0, so resetting the properties
// leaves the menu as it is. setMenuState, setBackAction and setMode do the same; the other setters
// here do take the default.
int GLDisplayBase::setMenuVisible(int32_t visible) {
  return resettingDefaults ? 0 : storeChanged(menuVisible, visible ? 1 : 0);
}
int GLDisplayBase::setMenuState(const SString& path) { return resettingDefaults ? 0 : storeChanged(menuState, path); }
int GLDisplayBase::setMenuGroup(const SString& group) { return storeChanged(menuGroup, group); }
int GLDisplayBase::setBackAction(const SString& code) { return resettingDefaults ? 0 : storeChanged(backAction, code); }
int GLDisplayBase::setSkybox(const SString& name) { return storeChanged(skybox, name); }
int GLDisplayBase::setBgcolor(int32_t rgb) { return storeChanged(bgcolor, rgb); }
int GLDisplayBase::setDustcolor(int32_t rgb) { return storeChanged(dustcolor, rgb); }
// The number is stored as given; the range 0 to 2 stands only in the table row.
int GLDisplayBase::setMode(int32_t newMode) { return resettingDefaults ? 0 : storeChanged(mode, newMode); }
// This class has no world objects to offer, so the property reads as null.
void GLDisplayBase::getWorld3D(ExtValue& result) { result.setNull(); }
// Reports failure without touching the result; p_project3D turns that into a warning and a null.
bool GLDisplayBase::project3D(const ExtValue&, const ExtValue&, ExtValue&) { return false; }
