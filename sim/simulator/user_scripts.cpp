// sim/simulator/user_scripts.cpp - UserScripts, the registry that turns ".script" files into procedures of one object.
#include "sim/simulator/user_scripts.h"

#include "foundation/value/ext_object.h"
#include "foundation/log/log.h"
#include "foundation/param/multi_param_loader.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/containers/statrick_callback_node.h"
#include "foundation/files/virt_dir.h"
#include "foundation/files/virt_file_system.h"
#include "script/vm_code.h"
#include "script/vmachine.h"
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The fields of one `script` object of a ".script" file.
struct ScriptObject {
  SString name;
  SString code;
  SString help;
  SString group;
};

// The offsets let a Param write loaded text straight into a ScriptObject, so a new field needs a
// member, a row and a higher count than 4 in the first row.
constexpr ParamEntry scriptTable[] = {
    {"Script", 1, 4, "script", "Script", 0, nullptr, nullptr, nullptr},
    {"name", 0, 0, "Name", "s", offsetof(ScriptObject, name), nullptr, nullptr, nullptr},
    {"code", 0, PARAM_SCRIPTTEXT, "Code", "s 1", offsetof(ScriptObject, code), nullptr, nullptr, nullptr},
    {"help", 0, 0, "Help", "s 1", offsetof(ScriptObject, help), nullptr, nullptr, nullptr},
    {"group", 0, 0, "Group", "s", offsetof(ScriptObject, group), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(scriptTable));

const char* const groupName = "User scripts";

// A label index of 0 is a valid find; only a negative one means the function is missing.
bool definesFunction(const VMCode& code, const char* name) {
  return code.findLabelIndex(name, (int)strlen(name)) >= 0;
}

}  // namespace

struct UserScripts::Script {
  Script(VMCode* parent, const SString& source, const SString& id) : id(id), code(parent, source) {
    // The code keeps a bare pointer to the id's text, so it must point into the member; the
    // parameter of the same name belongs to the caller. The id is declared first and therefore
    // outlives the code.
    code.name = this->id.c_str();
  }
  SString id;
  VMCode code;
};

UserScripts::UserScripts(VMachine* vm, VMCode* parent)
    : vm(vm),
      parent(parent),
      param("UserScripts", groupName, 1),
      callNode(param.onSetOrCall.add(new StatrickCallbackNode(this, called, nullptr))),
      firstProcedureIndex(param.getPropCount()) {}

// The callback goes first, since its node holds this registry's address. The scripts own their
// codes; procedureCodes merely points into them.
UserScripts::~UserScripts() {
  param.onSetOrCall.remove(callNode);
  for (Script* script : scripts) delete script;
}

void UserScripts::called(void* registry, void*, intptr_t index) {
  static_cast<UserScripts*>(registry)->callScript((int)index);
}

// Procedures follow the properties that existed at construction, so with firstProcedureIndex 2,
// property 3 is procedureCodes entry 1. The unlisted flag, set by addScript, selects main_args
// over main.
void UserScripts::callScript(int i) {
  VMCode* code = procedureCodes.get(i - firstProcedureIndex);
  if (!code) return;
  const SString function((param.getFlags(i) & PARAM_UNLISTED) ? "main_args" : "main");
  vm->execute(code, &function);
}

// "My script-1" becomes "script_My_script1": spaces turn into underscores and other punctuation is
// dropped. If that id is taken, the next try is "script_My_script1_2".
SString UserScripts::makeUniqueId(const SString& name) {
  std::string sanitized;
  for (const char* c = name.c_str(); *c; c++) {
    // isalnum is undefined for negative values, which a plain char can have for bytes above 127.
    unsigned char ch = (unsigned char)*c;
    if (isalnum(ch))
      sanitized += (char)ch;
    else if (ch == ' ' || ch == '_')
      sanitized += '_';
  }
  SString base = SString("script_") + sanitized.c_str();
  for (int k = 1;; k++) {
    SString candidate = base;
    if (k > 1) candidate += SString("_") + SString::valueOf(k);
    // The id with "_args" must be free as well, because addScript may register both.
    SString argsForm = candidate + "_args";
    if (param.findId(candidate.c_str()) < 0 && param.findId(argsForm.c_str()) < 0) return candidate;
  }
}

int UserScripts::findOrAddGroup(const SString& group) {
  // Scripts without a group go to group 0, the "User scripts" group made with the registry.
  if (group.len() == 0) return 0;
  int index = param.findGroup(group.c_str(), true);
  return index >= 0 ? index : param.addGroup(group.c_str());
}

void UserScripts::addScript(const SString& name, const SString& source, const SString& help, const SString& group) {
  SString id = makeUniqueId(name);
  Script* script = new Script(parent, source, id);
  // Compiling comes before any registration, so a broken script is deleted without leaving a
  // property or an entry behind.
  if (script->code.ensureCompiled() != VMCode::COMPILED) {
    logPrintf("UserScripts", "loadScript", LOG_ERROR, "Not adding the invalid script '%s'", id.c_str());
    delete script;
    return;
  }
  scripts.push(script);
  // init is invoked before the script's procedures are added, and also for a script that defines
  // neither main nor main_args.
  vm->invokeFunction(&script->code, SString("init"));
  int groupIndex = findOrAddGroup(group);
  const char* helpText = help.len() ? help.c_str() : nullptr;
  if (definesFunction(script->code, "main")) {
    // Every addProperty needs exactly one push in the same order, or callScript would run the
    // wrong code. A script with both functions pushes its code twice.
    procedureCodes.push(&script->code);
    param.addProperty(nullptr, id.c_str(), "p", name.c_str(), helpText, 0, groupIndex);
  }
  if (definesFunction(script->code, "main_args")) {
    procedureCodes.push(&script->code);
    SString argsId = id + "_args";
    param.addProperty(nullptr, argsId.c_str(), "p", name.c_str(), helpText, PARAM_UNLISTED, groupIndex);
  }
}

void UserScripts::loadScript(const char* path) {
  ScriptObject fields;
  Param fieldParam(scriptTable, &fields);
  MultiParamLoader loader;
  loader.addObject(ExtObject::uncounted(&fields, &fieldParam));
  loader.addBreakFlags(MultiParamLoader::AfterObject);
  if (!loader.openFile(path)) {
    logPrintf("UserScripts", "loadScript", LOG_WARN, "Can't open file \"%s\"", path);
    return;
  }
  for (;;) {
    int status = loader.go();
    if (status == MultiParamLoader::Finished || status == MultiParamLoader::OnError) break;
    if (status != MultiParamLoader::AfterObject || !(loader.getObjectName() == "script")) continue;
    addScript(fields.name, fields.code, fields.help, fields.group);
    // Clearing the fields keeps an object that omits its help or group from inheriting the
    // previous one's.
    fields = ScriptObject();
  }
}

void UserScripts::autoload(const char* dir, const char* suffix) {
  int before = param.getPropCount();
  // A merged listing of the home and resources directories opens even when neither has dir.
  VirtDIR* listing = Vdirexists(dir, false) ? Vopendir(dir) : nullptr;
  if (!listing) {
    logPrintf("UserScripts", "autoload", LOG_WARN, "Can't open directory '%s'.", dir);
    return;
  }
  // Names are copied because the entries belong to the listing, which is closed before they are
  // used.
  std::vector<std::string> names;
  while (dirent* entry = readdir(listing)) names.push_back(entry->d_name);
  closedir(listing);
  // Sorting makes the procedure order and the numbered ids independent of the order in which the
  // directory is read.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return strcmp(a.c_str(), b.c_str()) < 0;
  });
  size_t suffixLength = strlen(suffix);
  for (const std::string& name : names) {
    // The length test also keeps the subtraction below from wrapping around for names shorter than
    // the suffix.
    if (name[0] == '.' || name.size() <= suffixLength) continue;
    if (name.compare(name.size() - suffixLength, suffixLength, suffix) != 0) continue;
    loadScript((std::string(dir) + "/" + name).c_str());
  }
  // This counts procedures, so a script with both main and main_args adds 2.
  int added = param.getPropCount() - before;
  if (added > 0) logPrintf("UserScripts", "autoload", LOG_INFO, "%d user scripts added.", added);
}
