// shell/gl_display_base.h - GLDisplayBase, the script object "GLDisplay" that the graphical programs share.
//
// Holds the property table (35 members) and what every program does with it:
// simulation pacing (SimPacing), frame rates, the log window and the script
// windows in the log container, the charts managers, the display size and the
// banner text. The members that reach a program's own GUI (interactions,
// visibility, menus, modes, sky box, colours, projection) are virtual: here
// they only keep their values, a program overrides them to act.
//
// While resettingDefaults is set (a new show returns the properties to their
// defaults), mode, menu_visible, menu_state and back_action refuse changes so
// that they keep their values over a show change.
//
// The display owns the log window, its logger and the script windows; the
// log container is not owned. The logger listens from the display's creation
// on, so the log window, whenever it opens, shows what came before (the
// newest LOG_HISTORY_LINES lines). GUI thread only.
#pragma once

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include "shell/sim_pacing.h"
#include <cstdint>
#include <memory>
#include <vector>

class CanvasWindowContainer;
class DCanvasWindow;
class ExtValue;
class LoggerToCanvas;

class GLDisplayBase : public SimPacing {
 public:
  GLDisplayBase(Simulator& simulator, PacingClock& clock);
  // Closes the log window, then deletes the script windows.
  ~GLDisplayBase() override;
  GLDisplayBase(const GLDisplayBase&) = delete;
  GLDisplayBase& operator=(const GLDisplayBase&) = delete;

  // Where the log and script windows go; not owned, null: none. Set it before
  // the log opens and clear it (closing the log) before the container goes.
  void setLogContainer(CanvasWindowContainer* container) { logContainer = container; }
  CanvasWindowContainer* getLogContainer() const { return logContainer; }

  static constexpr int LOG_HISTORY_LINES = 500;
  // `messagesVisible`, taken as 0 or 1: opens or closes the log window.
  int setMessagesVisible(int32_t visible);
  // Forgets the lines logged so far, shown or not.
  void clearMessages();
  DCanvasWindow* getLogWindow() const { return logWindow; }
  // createWindow: a window of that style showing client, in the log container.
  DCanvasWindow* createWindow(int32_t style, const SString& title, const ExtValue& client);
  // false (logged) when window is not one of createWindow's.
  bool deleteWindow(DCanvasWindow* window);
  // A new show takes every script window away.
  void deleteScriptWindows();
  int getScriptWindowCount() const { return int(scriptWindows.size()); }

  // Follows every screen change.
  void setSize(int32_t width, int32_t height) {
    size_x = width;
    size_y = height;
  }
  void setResettingDefaults(bool on) { resettingDefaults = on; }

  // The members a program's GUI acts on: 2 when the value changed, else 0.
  virtual int setBanner(const SString& text);
  virtual int setFpsvisible(int32_t visible);
  virtual int setUserInteraction(int32_t bits);
  virtual int setWorldVisibility(int32_t bits);
  virtual int setMenuVisible(int32_t visible);
  virtual SString getMenuState() { return menuState; }
  virtual int setMenuState(const SString& path);
  virtual int setMenuGroup(const SString& group);
  virtual int setBackAction(const SString& code);
  virtual SString getSkybox() { return skybox; }
  virtual int setSkybox(const SString& name);
  virtual int setBgcolor(int32_t rgb);
  virtual int setDustcolor(int32_t rgb);
  virtual int setMode(int32_t newMode);
  virtual int32_t getSupportedModes() { return 1; }
  // world3d; empty here.
  virtual void getWorld3D(ExtValue& result);
  // The screen position of point in object's coordinates into result; false when object is unsuitable.
  virtual bool project3D(const ExtValue& object, const ExtValue& point, ExtValue& result);
  // The script procedure resume: the simulation starts or stops by its speeds; a program may also wake its window.
  virtual void resumeDisplay() { resume(); }
  // The script procedures stop, draw and quit do nothing here.
  virtual void stop() {}
  virtual void draw() {}
  virtual void quit() {}

  const SString& getBanner() const { return banner; }
  int32_t getMessagesVisible() const { return messagesVisible; }
  int32_t getUserInteraction() const { return userInteraction; }
  int32_t getWorldVisibility() const { return worldVisibility; }
  int32_t getMenuVisible() const { return menuVisible; }
  const SString& getMenuGroup() const { return menuGroup; }
  const SString& getBackAction() const { return backAction; }
  int32_t getMode() const { return mode; }
  bool isResettingDefaults() const { return resettingDefaults; }

  static const ParamEntry* getParamTable();
  // The script object "GLDisplay".
  Param param;

  int32_t rootInactive = 1;  // script `active` reads its negation
  int32_t fpsvisible = 0;
  int32_t size_x = 400, size_y = 400;
  int32_t bgcolor = 0xffffff, dustcolor = 0xe6d1a8;

 protected:
  // Called after the log window opened or closed; a program redraws its log canvas.
  virtual void logWindowChanged() {}

 private:
  CanvasWindowContainer* logContainer = nullptr;
  DCanvasWindow* logWindow = nullptr;
  std::unique_ptr<LoggerToCanvas> logSink;
  std::vector<DCanvasWindow*> scriptWindows;
  int32_t currentWindow = 0;

  int32_t messagesVisible = 0;
  SString banner;
  int32_t userInteraction = 127;
  int32_t worldVisibility = 31;
  int32_t menuVisible = 0;
  SString menuState, menuGroup, backAction, skybox;
  int32_t mode = 0;
  bool resettingDefaults = false;
};
