// shell/show_manager.h - ShowManager, the scripted presentations ("shows"): loading, settings, hooks and switching.
//
// A show is a ".show" file of the "scripts" directories (shell/show_file.h):
// a title, a description, the experiment definition it needs, its code and
// the properties it declares. The manager holds the current one.
//
// Codes: parent code (given) <- built-in code <- show code <- the hooks. The
// built-in code holds the functions that turn show settings into display
// settings (through the script object GLDisplay, which the program provides)
// and names the show object "show"; the show code is the current show's
// code. Hooks bound to the built-in code (adjust_userspeed, adjust_showlog)
// look their function up from there, so a show cannot replace them.
//
// Switching: a change of `show` made while show code runs (setShowCodeRunning)
// is deferred to the next checkShowSwitch, which the program calls once per
// frame after onShowStep; a switch requested while a show loads (from
// beforeLoad or onLoad) only updates `prev_show`. Automatic switching runs
// over the switch list on the clock the program writes with setCurrentTime.
//
// Everything runs on one thread (the GUI thread), on the given machine.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/param/mutable_param.h"
#include "foundation/param/mutable_param_list.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include "script/script_change_handlers.h"
#include "script/vm_code.h"
#include "script/vm_launch_code.h"
#include "sim/camera/mouse_input.h"
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ExtValue;
class Simulator;
class VMachine;

// Takes no mouse input: handed to a view, it ignores the pointer.
class ShowManager : public MouseInput {
 public:
  // The functions the program calls. ORDER HOOKS
  enum Hook {
    ON_SHOW_STEP,         // show code: once per frame, before checkShowSwitch
    ON_SIM_STEP,          // show code: after each simulation step of the frame loop
    ON_SELECTION_CHANGE,  // show code: the frame after the creature selection changed
    ON_RESIZE,            // show code: after a load attempt, a resize, a display mode change
    ON_KEY,               // show code: a key the GUI did not take (key code; non-zero: handled)
    ADJUST_USERSPEED,     // built-in code: userspeed step to GLDisplay.userspeed
    ADJUST_SHOWLOG,       // built-in code: showlog to GLDisplay.messagesVisible
    ON_APP_OPEN_FILE,     // show code: a file to open, named by openfilename
    HOOK_COUNT
  };
  enum SwitchMode { SWITCH_DISABLED, SWITCH_SEQUENCE, SWITCH_RANDOM, SWITCH_SEQUENCE_THEN_STOP };

  static constexpr int32_t DEFAULT_USERSPEED = 3;

  // parentCode and vm are the program's command-line code and machine; they
  // and simulator are not owned and must outlive the manager. Loads no show.
  ShowManager(Simulator& simulator, VMCode* parentCode, VMachine& vm);
  ~ShowManager() override;
  ShowManager(const ShowManager&) = delete;
  ShowManager& operator=(const ShowManager&) = delete;

  // Setter of `show`: 0 when the name is the current one or the start-up
  // hold refuses it (logged), else 2; defers the switch while show code runs.
  int set_show(const ExtValue& name);
  // Switches at once: prev_show, userspeed back to its default, load.
  void switchTo(const SString& name);
  // Loads the show named by `show` again (procedure `reload`).
  void loadShow();
  // The switching step: a pending switch, else an automatic one when due.
  void checkShowSwitch();
  // Runs the named function of the show code with the show code running flag
  // set; false when it does not exist or did not run.
  bool callShowFunction(const SString& name);
  // Runs adjust_userspeed(userspeed).
  void adjustUserSpeed();
  // The `show` choices: "scripts/*.show" filtered by includeshows and excludeshows.
  void updateShowList();
  // Rebuilds the switch list from the `show` choices that match patterns.
  void setSwitchShows(const SString& patterns);

  // Runs the hook when its function exists; false when it does not.
  bool runHook(Hook hook);
  // The same with one integer argument; result (when given) receives what the function returned.
  bool runHook(Hook hook, int32_t argument, ExtValue* result = nullptr);
  bool isHookDefined(Hook hook) { return hooks[hook]->isDefined(); }

  // The other setters of the show table: 0 when the value is the stored one, else 2.
  int setDispinfo(int32_t value);
  int setUserspeed(int32_t value);
  int setShowlog(int32_t value);
  int setSwitchmode(int32_t value);
  int setSwitchtime(int32_t value);
  int setSwitchshows(const SString& value);
  int setIncludeshows(const SString& value);
  int setExcludeshows(const SString& value);

  // While on, changes of `show` are refused; the program sets it after
  // loading the first show and clears it on the user's first action.
  void setStartupHold(bool on) { startupHold = on; }
  bool isStartupHold() const { return startupHold; }
  void setShowCodeRunning(bool on) { showCodeRunning = on; }
  bool isShowCodeRunning() const { return showCodeRunning; }
  // Seconds on the program's clock; written every frame before checkShowSwitch.
  void setCurrentTime(double seconds) { currentTime = seconds; }
  void setOpenFileName(const SString& name) { openfilename = name; }

  // Adds flag bits to one field of the show table (menus skip PARAM_UNLISTED fields).
  void addFieldFlags(const char* id, int32_t flags);
  // The script object "show".
  Param& getShowObject() { return showObject; }
  // The show's own properties ("ShowProperties").
  MutableParam& getShowProperties() { return properties; }
  // "ShowManager": the show object, then the show properties.
  MutableParamList& getManagerList() { return managerList; }
  VMCode& getShowCode() { return showCode; }
  // Fired with 0 after every load attempt and with 1 when dispinfo changes.
  CallbackList& getShowChanged() { return showChanged; }
  // Fired with -1 before every load attempt (after the show's beforeLoad).
  CallbackList& getShowUnloading() { return showUnloading; }

  const SString& getShowName() const { return showName; }
  const SString& getTitle() const { return title; }
  const SString& getPrevShow() const { return prevShow; }
  int32_t getUserspeed() const { return userspeed; }
  int getSwitchListSize() const { return (int)switchList.size(); }
  double getNextSwitchTime() const { return nextSwitchTime; }

  // A table of the field "name" alone (header as the show table's), over an
  // SString: reads just the title of a show file.
  static const ParamEntry* getTitleTable();

 private:
  static constexpr int ROWS = 18 + 2;  // header, fields, end marker
  static const std::array<ParamEntry, ROWS>& getParamTable();

  // The load itself; loadShow and switchTo guard it against nesting.
  void load();
  // The next index of the Random mode: every show of the list once before any repeats.
  int drawRandomIndex();
  bool switchingActive() const { return switchmode && switchtime && !switchList.empty(); }
  int fieldIndex(const char* id) { return showObject.findId(id); }

  VMachine& vm;
  Simulator& simulator;
  // This manager's copy of the table: the type text of `show` lists the shows found.
  std::array<ParamEntry, ROWS> table;
  SString showType;
  Param showObject;
  MutableParam properties;
  VMCode builtInCode;
  VMCode showCode;
  ScriptChangeHandlers handlers;
  MutableParamList managerList;
  std::array<std::unique_ptr<VMLaunchCode>, HOOK_COUNT> hooks;
  CallbackList showChanged;
  CallbackList showUnloading;

  bool startupHold = false;
  bool showCodeRunning = false;
  bool loading = false;  // a switch or a reload is in progress
  bool switchPending = false;
  SString pendingShow;

  SString showName, title, info, code, expdef, prevShow;
  SString includeshows, excludeshows, openfilename;
  int32_t dispinfo = 2;
  int32_t userspeed = DEFAULT_USERSPEED;
  int32_t showlog = 0;

  double currentTime = -1;
  int32_t switchmode = SWITCH_DISABLED;
  int32_t switchtime = 100;
  SString switchshows;
  std::vector<SString> switchList;
  std::vector<int32_t> alreadyShown;  // one per switchList entry
  double nextSwitchTime = 0;          // 0: none scheduled
  double lastSwitchTime = -1;
  int32_t switchIndex = -1;
};
