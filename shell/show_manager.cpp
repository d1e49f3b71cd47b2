// shell/show_manager.cpp - ShowManager: the show table, loading, hooks and automatic switching.
#include "shell/show_manager.h"

#include "foundation/files/dir_listing.h"
#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "foundation/param/member_offset.h"
#include "foundation/value/ext_value.h"
#include "script/vmachine.h"
#include "shell/globals_saver.h"
#include "shell/show_file.h"
#include "sim/simulator/simulator.h"
#include <algorithm>

namespace {

// Keeps one show loaded at a time and exposes it to scripts through a field table whose setters
// end in the methods below. A change of show goes from set_show through switchTo to load, which
// runs the old code's farewell, reads the file, compiles the new code and calls its onLoad. The
// loading flag bars a load inside a load, and showCodeRunning puts a change off until
// checkShowSwitch. The same check also does the automatic switching, using switchList, which is
// filled from the names in the "show" field's type.
ShowManager* self(void* object) { return static_cast<ShowManager*>(object); }

int set_show(void* o, const ExtValue* v) { return self(o)->set_show(*v); }
int set_dispinfo(void* o, const ExtValue* v) { return self(o)->setDispinfo(v->getInt()); }
int set_userspeed(void* o, const ExtValue* v) { return self(o)->setUserspeed(v->getInt()); }
int set_showlog(void* o, const ExtValue* v) { return self(o)->setShowlog(v->getInt()); }
int set_switchmode(void* o, const ExtValue* v) { return self(o)->setSwitchmode(v->getInt()); }
int set_switchtime(void* o, const ExtValue* v) { return self(o)->setSwitchtime(v->getInt()); }
int set_switchshows(void* o, const ExtValue* v) { return self(o)->setSwitchshows(v->getString()); }
int set_includeshows(void* o, const ExtValue* v) { return self(o)->setIncludeshows(v->getString()); }
int set_excludeshows(void* o, const ExtValue* v) { return self(o)->setExcludeshows(v->getString()); }

void p_reload(void* o, ExtValue*, ExtValue* result) {
  self(o)->loadShow();
  result->setNull();
}
void p_dummy(void*, ExtValue*, ExtValue* result) { result->setNull(); }
// The default excludeshows keeps "welcome" out of the show list; this procedure reaches it by name
// all the same.
void p_about(void* o, ExtValue*, ExtValue* result) {
  self(o)->switchTo(SString("welcome"));
  result->setNull();
}

constexpr int HIDDEN = PARAM_UNLISTED | PARAM_NOTSAVED;

// The argument of adjust_userspeed is an index from 0 to 5, the range of the userspeed field: 2
// gives a display speed of 0.5, and 3 gives 1.0.
const char* const builtInSource =
    "function ShowProperties_quit_call() { GLDisplay.quit(); }\n"
    "function adjust_userspeed(s) { GLDisplay.userspeed=[0.0,0.1,0.5,1.0,2.0,5.0][s]; }\n"
    "function adjust_showlog(s) { GLDisplay.messagesVisible=s; }\n";

// ORDER HOOKS
const char* const hookNames[ShowManager::HOOK_COUNT] = {
    "onShowStep", "onSimStep",        "onSelectionChange", "onResize",
    "onKey",      "adjust_userspeed", "adjust_showlog",    "onAppOpenFile",
};
// These two hooks are bound to the built-in code, which defines their functions. The others are
// bound to the show's code, where a function may be absent.
constexpr bool hookOnBuiltInCode(int hook) {
  return hook == ShowManager::ADJUST_USERSPEED || hook == ShowManager::ADJUST_SHOWLOG;
}

}  // namespace

// This constant table is only the pattern: each manager copies it, because updateShowList and
// addFieldFlags write into their own copy. The setters in it are the free functions above, which
// cast the object pointer back to the manager.
const std::array<ParamEntry, ShowManager::ROWS>& ShowManager::getParamTable() {
  static constexpr std::array<ParamEntry, ROWS> table = {{
      {"Show", 1, 18, "show", "Properties of a show for the Zylotica Vandor (from the *.show file).", 0, nullptr,
       nullptr, nullptr},
      {"show", 0, 0, "Current show", "s 0", MEMBER_OFFSET(ShowManager, showName), nullptr, ::set_show, nullptr},
      {"name", 0, PARAM_USERREADONLY | HIDDEN, "Title", "s", MEMBER_OFFSET(ShowManager, title), nullptr, nullptr,
       nullptr},
      {"info", 0, PARAM_USERREADONLY | HIDDEN, "Information", "s 1", MEMBER_OFFSET(ShowManager, info), nullptr,
       nullptr, nullptr},
      {"dispinfo", 0, PARAM_NOTSAVED, "Text display", "d 0 2 ~Hide all~Show status~Show description and status",
       MEMBER_OFFSET(ShowManager, dispinfo), nullptr, set_dispinfo, nullptr},
      {"userspeed", 0, PARAM_NOTSAVED, "Speed", "d 0 5 3~Paused~Very slow~Slow~Normal~Fast~Very fast",
       MEMBER_OFFSET(ShowManager, userspeed), nullptr, set_userspeed, nullptr},
      {"showlog", 0, PARAM_NOTSAVED, "Show log", "d 0 1", MEMBER_OFFSET(ShowManager, showlog), nullptr, set_showlog,
       nullptr},
      {"code", 0, PARAM_SCRIPTTEXT | HIDDEN, "Code", "s 1", MEMBER_OFFSET(ShowManager, code), nullptr, nullptr,
       nullptr},
      {"expdef", 0, HIDDEN, "Experiment definition", "s 1", MEMBER_OFFSET(ShowManager, expdef), nullptr, nullptr,
       nullptr},
      {"reload", 0, PARAM_NOTSAVED, "Reload current show", "p", 0, p_reload, nullptr, nullptr},
      {"dummy", 0, PARAM_NOTSAVED, "", "p", 0, p_dummy, nullptr, "This is the empty item in the Vandor's menu"},
      {"about", 0, HIDDEN, "About Zylotica Vandor", "p", 0, p_about, nullptr, nullptr},
      {"prev_show", 0, HIDDEN | PARAM_READONLY, "Previous show", "s 0", MEMBER_OFFSET(ShowManager, prevShow), nullptr,
       nullptr, nullptr},
      {"switchmode", 0, PARAM_UNLISTED, "", "d 0 3 ~Disabled~Sequence~Random~Sequence, then stop",
       MEMBER_OFFSET(ShowManager, switchmode), nullptr, set_switchmode, nullptr},
      {"switchtime", 0, PARAM_UNLISTED, "", "d 0 9999", MEMBER_OFFSET(ShowManager, switchtime), nullptr,
       set_switchtime, "time between switching (seconds)"},
      {"switchshows", 0, PARAM_UNLISTED, "", "s", MEMBER_OFFSET(ShowManager, switchshows), nullptr, set_switchshows,
       "names of the shows participating in automatic switching (comma separated). Use * as a wildcard."},
      {"includeshows", 0, PARAM_UNLISTED, "included shows", "s 0", MEMBER_OFFSET(ShowManager, includeshows), nullptr,
       set_includeshows, "names of shows included in the show menu. Use * as a wildcard."},
      {"excludeshows", 0, PARAM_UNLISTED, "excluded shows", "s 0", MEMBER_OFFSET(ShowManager, excludeshows), nullptr,
       set_excludeshows, "names of shows excluded from the show menu. Use * as a wildcard."},
      {"openfilename", 0, PARAM_UNLISTED | PARAM_READONLY, "Open filename", "s 0",
       MEMBER_OFFSET(ShowManager, openfilename), nullptr, nullptr, "Filename to be opened in onAppOpenFile()"},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  }};
  // The 18 in the first row has to agree with the number of member rows, so adding a member
  // without raising it stops the build.
  static_assert(paramFieldCountMatches(table.data(), table.size(), 0));
  return table;
}

// The name has offset 0 here, so the object used with this table must begin with the title string
// itself.
const ParamEntry* ShowManager::getTitleTable() {
  static constexpr ParamEntry titleTable[] = {
      {"Show", 1, 1, "show", "Properties of a show for the Zylotica Vandor (from the *.show file).", 0, nullptr,
       nullptr, nullptr},
      {"name", 0, PARAM_USERREADONLY | HIDDEN, "Title", "s", 0, nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  static_assert(paramFieldCountMatches(titleTable));
  return titleTable;
}

ShowManager::ShowManager(Simulator& simulator, VMCode* parentCode, VMachine& vm)
    : vm(vm),
      simulator(simulator),
      table(getParamTable()),
      showObject(table.data(), this, "show"),
      properties("ShowProperties", "ShowProperties", 1),
      builtInCode(parentCode),
      showCode(&builtInCode),
      handlers(&vm, &showCode, &properties),
      managerList("ShowManager") {
  // The hooks are made once and outlive every show; runHook asks isDefined before each call
  // because the show's source changes with each load.
  for (int h = 0; h < HOOK_COUNT; h++)
    hooks[h] = std::make_unique<VMLaunchCode>(hookOnBuiltInCode(h) ? &builtInCode : &showCode, SString(hookNames[h]));
  showCode.name = "Show definition";
  builtInCode.setSource(SString(builtInSource));
  includeshows = "*";
  excludeshows = "welcome,please";
  // The patterns have to be set before this call, which filters the directory by them, and
  // setSwitchshows has to come after it, because it picks from the names found here.
  updateShowList();
  builtInCode.addObject(&showObject);
  managerList.add(showObject);
  managerList.addMutable(properties);
  setSwitchshows(SString("*"));
}

// Members go in reverse order: the list before its members, the handlers
// before the properties, the hooks before the codes; no show function runs.
ShowManager::~ShowManager() = default;

// During the startup hold a change is logged and refused. While show code runs it is only noted,
// so PSET_CHANGED is returned although showName still holds the old name; a later request replaces
// the noted one.
int ShowManager::set_show(const ExtValue& value) {
  SString name = value.getString();
  if (name == showName) return 0;
  if (startupHold) {
    logPrintf("ShowManager", "set_show", LOG_ERROR, "Show change: '%s' -> '%s'", showName.c_str(), name.c_str());
    return 0;
  }
  // Switching at once would replace the source of the code that is still running.
  if (showCodeRunning) {
    switchPending = true;
    pendingShow = name;
    return PSET_CHANGED;
  }
  switchTo(name);
  return PSET_CHANGED;
}

// The current name is ignored, so loading the same show again needs loadShow.
void ShowManager::switchTo(const SString& name) {
  if (name == showName) return;
  prevShow = showName;
  if (loading) return;
  loading = true;
  showName = name;
  // The speed goes back to its default before the new code runs, so a speed that onLoad chooses
  // stays.
  showObject.setDefault(fieldIndex("userspeed"));
  load();
  loading = false;
}

// Unlike switchTo, this leaves prevShow and the user speed as they are.
void ShowManager::loadShow() {
  if (loading) {
    logPrintf("ShowManager", "loadShow", LOG_ERROR, "'%s' is loading: it cannot be reloaded from its own load",
              showName.c_str());
    return;
  }
  loading = true;
  load();
  loading = false;
}

// The order of the steps matters: the old code must still be in place for beforeLoad and for
// saving its globals, and the new code must be compiled before they are restored.
void ShowManager::load() {
  SString path = showName;
  // A bare name such as "welcome" becomes "scripts/welcome.show", while a name with a slash or
  // backslash is taken as a path unchanged.
  if (showName.indexOf('/') < 0 && showName.indexOf('\\') < 0) path = SString("scripts/") + showName + ".show";
  properties.clear();
  // A field that the file does not set stays empty; the test of expdef below relies on this.
  title = info = code = expdef = SString();

  // This still calls the outgoing show's function, but its properties, title and texts are already
  // cleared.
  vm.invokeFunction(&showCode, SString("beforeLoad"));
  // Listeners are told before the file is read, so they hear of the unloading even when the new
  // show cannot be read.
  showUnloading.action(-1);

  if (showName.len() > 0 && readShowFile(path.c_str(), showObject, properties)) {
    GlobalsSaver kept;
    // The globals belong to the old code and have to be copied before setSource replaces it.
    kept.capture(*showCode.getGlobals());
    // A show that names no definition keeps the current one: switching to
    // the empty name would leave the simulator without any.
    if (expdef.len() == 0 || simulator.setExpdef(expdef) != PSET_CHANGED) simulator.resetToDefaults(false);
    // showCode still holds the old show here, so the handlers are detached while the defaults are
    // set; otherwise the new properties could call the old show's functions.
    handlers.attach(nullptr);
    properties.setDefaults();
    handlers.attach(&properties);
    showCode.setSource(code);
    showCode.ensureCompiled();
    // Restoring comes after compiling, so that the new code's globals exist, and before onLoad, so
    // that onLoad sees the kept values.
    kept.restoreInto(*showCode.getGlobals());
    vm.invokeFunction(&showCode, SString("onLoad"));
  } else {
    // The empty source drops the old show's functions. An empty name also ends up here, but
    // without the warning.
    showCode.setSource(SString());
    title = "No show loaded";
    if (showName.len() > 0)
      logPrintf("ShowManager", "set_show", LOG_WARN, "Show definition '%s' not found", showName.c_str());
  }
  // Listeners get 0 after a load, successful or not, and 1 from setDispinfo.
  showChanged.action(0);
}

// A change requested by show code goes first and takes up the whole call, without touching the
// switching times; a timed switch waits for the next call.
void ShowManager::checkShowSwitch() {
  if (switchPending) {
    switchPending = false;
    switchTo(pendingShow);
    return;
  }
  // A nextSwitchTime of 0 means that no timed switch is planned.
  if (nextSwitchTime == 0 || nextSwitchTime > currentTime || switchList.empty()) return;
  const int n = (int)switchList.size();
  // A list of one show never reaches the stop branch, and switchTo does nothing if that show is
  // already the current one.
  if (n == 1) {
    switchIndex = 0;
  } else if (switchmode == SWITCH_RANDOM) {
    switchIndex = drawRandomIndex();
  } else if (switchmode == SWITCH_SEQUENCE_THEN_STOP && switchIndex == n - 1) {
    // The stop is issued when the last show's time has run out, so that show also gets its full
    // switchtime.
    VMCode stop(&showCode, SString("GLDisplay.stop();"));
    vm.invoke(&stop);
    return;
  } else {
    // With three shows the index goes 0, 1, 2 and back to 0.
    switchIndex = (switchIndex + 1) % n;
  }
  // The next switch counts from now and not from the time it was due, so delays are not made up:
  // due at 60, checked at 75 with a switchtime of 60, the next one falls at 135.
  lastSwitchTime = currentTime;
  nextSwitchTime = switchingActive() ? currentTime + switchtime : 0;
  // The times are set before the load, so changes to the switching made in onLoad are not
  // overwritten.
  switchTo(switchList[switchIndex]);
}

// Draws without repeats until every show has been marked. It walks k + 1 unmarked entries onward
// from the current one: with four shows, current 1, only 1 marked and k = 1, it passes 2 and
// returns 3. The list must not be empty, because n is a divisor.
int ShowManager::drawRandomIndex() {
  const int n = (int)switchList.size();
  // The index also stays in range when the list was rebuilt shorter since.
  const int current = ((switchIndex % n) + n) % n;
  for (;;) {
    // The cap keeps k at n - 1 even if the product should reach n.
    int k = std::min(n - 1, (int)(getRandomGenerator().nextUnit() * n));
    int index = current;
    bool exhausted = false;
    // Each advance lands on the next index not shown yet; only when every
    // index has been shown do the marks start afresh.
    for (int advance = 0; advance <= k && !exhausted; advance++) {
      // Counting the moves ends the search after one full round when every entry is marked.
      int moves = 0;
      do index = (index + 1) % n;
      while (alreadyShown[index] && ++moves < n);
      exhausted = alreadyShown[index] != 0;
    }
    if (exhausted) {
      // All shows have had their turn, so the marks are cleared and a new number is drawn.
      std::fill(alreadyShown.begin(), alreadyShown.end(), 0);
      continue;
    }
    alreadyShown[index] = 1;
    return index;
  }
}

// While the flag is set, set_show only notes a change. The previous value is restored instead of
// false, so a nested call does not end the delay for the outer one.
bool ShowManager::callShowFunction(const SString& name) {
  bool previous = showCodeRunning;
  showCodeRunning = true;
  bool ran = vm.invokeFunction(&showCode, name);
  showCodeRunning = previous;
  return ran;
}

void ShowManager::adjustUserSpeed() { runHook(ADJUST_USERSPEED, userspeed); }

bool ShowManager::runHook(Hook hook) {
  if (!hooks[hook]->isDefined()) return false;
  return vm.invoke(hooks[hook].get());
}

// The argument is placed on the VM stack, which grows downward, and the hook's result is read from
// the same cell. When the hook is undefined, the stack and result are left untouched.
bool ShowManager::runHook(Hook hook, int32_t argument, ExtValue* result) {
  if (!hooks[hook]->isDefined()) return false;
  int32_t sp = vm.getStackPointer() - 1;
  vm.setStackPointer(sp);
  vm.stackCell(sp)->setInt(argument);
  bool ran = vm.execute(hooks[hook].get());
  // The result is copied out before the stack pointer moves back and gives up the cell.
  if (result) *result = *vm.stackCell(sp);
  vm.setStackPointer(sp + 1);
  return ran;
}

void ShowManager::updateShowList() {
  showType = SString("s 0 ") + listDirectoryNames("scripts", ".show", nullptr, includeshows, excludeshows);
  // Assigning showType can move its text, so the pointer in the table is renewed each time.
  // fieldIndex counts from the first member, while the rows start with the group heading: field 0
  // is row 1.
  table[table[0].group + fieldIndex("show")].type = showType.c_str();
}

// Flags can only be added here, and only in this manager's copy of the table.
void ShowManager::addFieldFlags(const char* id, int32_t flags) {
  const int field = fieldIndex(id);
  if (field < 0) {
    logPrintf("ShowManager", "addFieldFlags", LOG_ERROR, "No field '%s' in the show table", id);
    return;
  }
  table[table[0].group + field].flags |= flags;
}

// The names are read from the field type after its first '~': with "s 0 ~alpha~beta~gamma", the
// patterns "a*,g*" select alpha and gamma. Without any '~' the list stays empty and timed
// switching rests.
void ShowManager::setSwitchShows(const SString& patterns) {
  switchshows = patterns;
  switchList.clear();
  SString type(showObject.getType(fieldIndex("show")));
  int position = type.indexOf('~');
  if (position >= 0) {
    SString names = type.substr(position + 1);
    int from = 0;
    SString name;
    while (names.getNextToken(from, name, '~'))
      if (name.matchesWildcardList(switchshows)) switchList.push_back(name);
  }
  // drawRandomIndex indexes the marks by list position, so they must have the list's length.
  alreadyShown.assign(switchList.size(), 0);
  nextSwitchTime = switchingActive() ? lastSwitchTime : 0;
}

int ShowManager::setDispinfo(int32_t value) {
  if (value == dispinfo) return 0;
  dispinfo = value;
  showChanged.action(1);
  return PSET_CHANGED;
}

// The value is stored before the hook runs because adjustUserSpeed passes on the member.
int ShowManager::setUserspeed(int32_t value) {
  if (value == userspeed) return 0;
  userspeed = value;
  adjustUserSpeed();
  return PSET_CHANGED;
}

// An equal value returns early, so the hook runs only on a real change.
int ShowManager::setShowlog(int32_t value) {
  if (value == showlog) return 0;
  showlog = value;
  runHook(ADJUST_SHOWLOG, showlog);
  return PSET_CHANGED;
}

int ShowManager::setSwitchmode(int32_t value) {
  if (value == switchmode) return 0;
  switchmode = value;
  // A new mode restarts the timing from the current time.
  lastSwitchTime = currentTime;
  nextSwitchTime = switchingActive() ? currentTime : 0;
  return PSET_CHANGED;
}

int ShowManager::setSwitchtime(int32_t value) {
  if (value == switchtime) return 0;
  switchtime = value;
  nextSwitchTime = switchingActive() ? lastSwitchTime : 0;
  return PSET_CHANGED;
}

// Equal patterns keep the list and the marks of the random order; different ones start both
// afresh.
int ShowManager::setSwitchshows(const SString& value) {
  if (value == switchshows) return 0;
  setSwitchShows(value);
  return PSET_CHANGED;
}

// A new pattern reads the scripts directory again, so shows added to it meanwhile appear as well.
int ShowManager::setIncludeshows(const SString& value) {
  if (value == includeshows) return 0;
  includeshows = value;
  updateShowList();
  return PSET_CHANGED;
}

int ShowManager::setExcludeshows(const SString& value) {
  if (value == excludeshows) return 0;
  excludeshows = value;
  updateShowList();
  return PSET_CHANGED;
}
