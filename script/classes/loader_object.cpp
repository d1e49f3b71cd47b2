// script/classes/loader_object.cpp - Loader, the script class Loader: a multi-object file read step by step from a script.
#include "script/classes/loader_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "foundation/param/param_entry.h"
#include "script/vm_launch_code.h"
#include "script/vmachine.h"

namespace {

// Exposes a multi-object file reader to scripts, which reach it by name through loaderTable. The
// accessors cast the untyped pointer bound in the Loader constructor back to a Loader and mostly
// forward to its MultiParamLoader. Native code calls setFile first, since that drops earlier
// labels; the script then sets its breaks and drives load, directly or through run. A step asks
// the reader for a status and launches the first label whose condition equals it. That label
// function can use the same table while load is still on the stack, so labels and reader may
// change under a running step.
Loader* self(void* object) { return static_cast<Loader*>(object); }
MultiParamLoader& reader(void* object) { return self(object)->getReader(); }

void p_addClass(void* object, ExtValue* arguments, ExtValue* result) {
  reader(object).addObject(arguments[0].getObject());
  result->setNull();
}

void p_removeClass(void* object, ExtValue* arguments, ExtValue* result) {
  reader(object).removeObject(arguments[0].getObject());
  result->setNull();
}

void p_clearClasses(void* object, ExtValue*, ExtValue* result) {
  reader(object).clearObjects();
  result->setNull();
}

// go hands the script the raw status of one step, whereas run gives only 1 at the end of the file
// or 0 on an error.
void p_go(void* object, ExtValue*, ExtValue* result) { result->setInt(self(object)->load()); }
void p_run(void* object, ExtValue*, ExtValue* result) { result->setInt(self(object)->run()); }

void get_status(void* object, ExtValue* result) { result->setInt(reader(object).getStatus()); }
void get_comment(void* object, ExtValue* result) { result->setString(reader(object).getComment()); }

void p_setBreak(void* object, ExtValue* arguments, ExtValue* result) {
  reader(object).addBreakFlags(arguments[0].getInt());
  result->setNull();
}

void p_setBreakLabel(void* object, ExtValue* arguments, ExtValue* result) {
  // Arguments arrive last first: for "p(d break condition,s label)" the label is arguments[0] and
  // the condition arguments[1].
  int condition = arguments[1].getInt();
  SString label = arguments[0].getString();
  self(object)->setBreakLabel(condition, label);
  result->setNull();
}

// Closes the file only; the labels and the registered objects are left as they are.
void p_abort(void* object, ExtValue*, ExtValue* result) {
  reader(object).closeFile();
  result->setNull();
}

void get_currentObject(void* object, ExtValue* result) { result->setObject(reader(object).getCurrentObject()); }

// Reports a change on each assignment, as the old object is not compared with the new one.
int set_currentObject(void* object, const ExtValue* value) {
  reader(object).setCurrentObject(value->getObject());
  return PSET_CHANGED;
}

void get_objectName(void* object, ExtValue* result) { result->setString(reader(object).getObjectName()); }

int set_objectName(void* object, const ExtValue* value) {
  reader(object).setObjectName(value->getString());
  return PSET_CHANGED;
}

void p_loadObject(void* object, ExtValue*, ExtValue* result) {
  MultiParamLoader& r = reader(object);
  ExtObject target = r.getCurrentObject();  // held: the load may replace currentObject
  r.loadObjectInto(target, true);
  result->setNull();
}

void p_skipObject(void* object, ExtValue*, ExtValue* result) {
  reader(object).skipObject();
  result->setNull();
}

void get_firstComment(void* object, ExtValue* result) { result->setInt(self(object)->isFirstComment() ? 1 : 0); }

// The five condition getters return class constants, so they need no Loader and ignore the object
// pointer.
void get_BeforeObject(void*, ExtValue* result) { result->setInt(MultiParamLoader::BeforeObject); }
void get_AfterObject(void*, ExtValue* result) { result->setInt(MultiParamLoader::AfterObject); }
void get_BeforeUnknown(void*, ExtValue* result) { result->setInt(MultiParamLoader::BeforeUnknown); }
void get_OnComment(void*, ExtValue* result) { result->setInt(MultiParamLoader::OnComment); }
void get_OnError(void*, ExtValue* result) { result->setInt(MultiParamLoader::OnError); }

// The 20 in the first row is the number of member rows before the closing null row; keep it in
// step when adding or removing one.
constexpr ParamEntry loaderTable[] = {
    {"Loader", 1, 20, "Loader",
     "Supports loading files in the Zylotica format. Used in the experiment definition to retrieve the "
     "experiment state (see the function OnExpLoad in standard.expdef). Registered objects (addClass) are "
     "handled automatically. The loader can also call user functions defined by setBreakLabel.",
     0, nullptr, nullptr, nullptr},
    {"addClass", 0, PARAM_UNLISTED, "add class definition", "p(o)", 0, p_addClass, nullptr, nullptr},
    {"removeClass", 0, PARAM_UNLISTED, "remove class definition", "p(o)", 0, p_removeClass, nullptr, nullptr},
    {"clearClasses", 0, PARAM_UNLISTED, "remove all definitions", "p()", 0, p_clearClasses, nullptr, nullptr},
    {"go", 0, PARAM_UNLISTED, "load until next break", "p d()", 0, p_go, nullptr, nullptr},
    {"run", 0, PARAM_UNLISTED, "continue loading", "p d()", 0, p_run, nullptr, nullptr},
    {"status", 0, PARAM_READONLY, "loader status", "d", 0, get_status, nullptr, nullptr},
    {"comment", 0, PARAM_READONLY, "last comment", "s", 0, get_comment, nullptr, nullptr},
    {"setBreak", 0, PARAM_UNLISTED, "define break condition", "p(d break conditions)", 0, p_setBreak, nullptr,
     nullptr},
    {"setBreakLabel", 0, PARAM_UNLISTED, "associate code label with the break condition",
     "p(d break condition,s label)", 0, p_setBreakLabel, nullptr, nullptr},
    {"abort", 0, PARAM_UNLISTED, "abort loading", "p()", 0, p_abort, nullptr, nullptr},
    {"currentObject", 0, PARAM_UNLISTED, "current object", "o", 0, get_currentObject, set_currentObject, nullptr},
    {"objectName", 0, PARAM_UNLISTED, "current object's class name", "s", 0, get_objectName, set_objectName,
     nullptr},
    {"loadObject", 0, PARAM_UNLISTED, "load current object", "p()", 0, p_loadObject, nullptr, nullptr},
    {"skipObject", 0, PARAM_UNLISTED, "skip current object", "p()", 0, p_skipObject, nullptr, nullptr},
    {"firstComment", 0, PARAM_READONLY, "first comment", "d 0 1", 0, get_firstComment, nullptr, nullptr},
    {"BeforeObject", 0, PARAM_READONLY, "BeforeObject break condition", "d", 0, get_BeforeObject, nullptr, nullptr},
    {"AfterObject", 0, PARAM_READONLY, "AfterObject break condition", "d", 0, get_AfterObject, nullptr, nullptr},
    {"BeforeUnknown", 0, PARAM_READONLY, "BeforeUnknown break condition", "d", 0, get_BeforeUnknown, nullptr,
     nullptr},
    {"OnComment", 0, PARAM_READONLY, "OnComment break condition", "d", 0, get_OnComment, nullptr, nullptr},
    {"OnError", 0, PARAM_READONLY, "OnError break condition", "d", 0, get_OnError, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(loaderTable));

}  // namespace

// param is bound to this very address, the Loader that self() casts back to, so the object has to
// stay where it was built.
Loader::Loader(VMachine* vm, VMCode* parentCode)
    : param(loaderTable, this), parentCode(parentCode), vm(vm), loader(std::make_unique<MultiParamLoader>()) {}

Loader::~Loader() = default;

// The old file is closed before the reader is reset and given the new one. Breaks set before this
// call are gone afterwards, so a script has to define them again for each file.
void Loader::setFile(VirtFILE* file) {
  loader->closeFile();
  loader->reset();
  clearBreakLabels();
  loader->setFile(file);
  // Makes the heading in load appear once per file, not once per Loader.
  firstComment = true;
}

void Loader::clearBreakLabels() { labels.clear(); }

int Loader::load() {
  int status = loader->go();
  // The end of the file returns before the label search, so no label function runs for it.
  if (status == MultiParamLoader::Finished) return status;
  // A copy of the shared pointer, not a reference into labels: the function may call setBreakLabel
  // or cause the list to be cleared, and its code must survive that. The search is over before the
  // launch, so a changed vector does no harm to the loop.
  std::shared_ptr<VMLaunchCode> code;
  for (const Label& label : labels)
    if (label.condition == status) {
      code = label.code;
      break;
    }
  if (code && vm)
    vm->invoke(code.get());
  else if (code)
    logPrintf("Loader", "load", LOG_ERROR, "No virtual machine to run the break label '%s'",
              code->getSource().c_str());
  // Runs after the label and tests this step's status, but getComment is read now: if the label
  // moved the reader on, the text logged is what the reader holds at this point.
  if (echoComments && (status & MultiParamLoader::OnComment)) {
    if (firstComment) {
      logPrintf("Loader", "load", LOG_INFO, "Comments read from file follow:");
      firstComment = false;
    }
    logPrintf("Loader", "load", LOG_INFO, "%s", loader->getComment().c_str());
  }
  // The status of this step, kept in a local, even if the label function has read further
  // meanwhile.
  return status;
}

int Loader::run() {
  // Without this flag the reader would stop at errors only if the script had asked for it, and the
  // error branch below relies on that stop. The flag stays set after run returns.
  loader->addBreakFlags(MultiParamLoader::OnError);
  for (;;) {
    int status = load();
    if (status == MultiParamLoader::Finished) return 1;
    // The label for OnError has already run inside load, while the file was not yet closed here.
    // Statuses other than the end and an error just start the next step.
    if (status == MultiParamLoader::OnError) {
      loader->closeFile();
      return 0;
    }
  }
}

void Loader::setBreakLabel(int condition, const SString& label) {
  loader->addBreakFlags(condition);
  auto code = std::make_shared<VMLaunchCode>(parentCode, label);
  // Keeps at most one entry per condition: a second label for the same condition replaces the code
  // in place, and the entry keeps its position.
  for (Label& existing : labels)
    if (existing.condition == condition) {
      existing.code = std::move(code);
      return;
    }
  labels.push_back(Label{condition, std::move(code)});
}

const ParamEntry* Loader::getParamTable() { return loaderTable; }
