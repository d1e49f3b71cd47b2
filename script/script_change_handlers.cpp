// script/script_change_handlers.cpp - ScriptChangeHandlers, which calls script functions when a MutableParam changes.
#include "script/script_change_handlers.h"

#include "foundation/param/mutable_param.h"
#include "foundation/text/sstring.h"
#include "foundation/containers/statrick_callback_node.h"
#include "script/vm_code.h"
#include "script/vmachine.h"

// Turns a property change into a script call found by name. attach registers a callback node on
// the observed object, changed passes the reported property index on to the instance, and onChange
// builds a label name and invokes it on the machine.
ScriptChangeHandlers::ScriptChangeHandlers(VMachine* vm, VMCode* code, MutableParam* observed) : vm(vm), code(code) {
  attach(observed);
}

void ScriptChangeHandlers::attach(MutableParam* newObserved) {
  // The node belongs to the old object's list, so it is removed before observed is overwritten.
  if (observed) observed->onSetOrCall.remove(node);
  node = nullptr;
  observed = newObserved;
  if (observed) node = observed->onSetOrCall.add(new StatrickCallbackNode(this, changed, nullptr));
}

void ScriptChangeHandlers::changed(void* handlers, void*, intptr_t index) {
  static_cast<ScriptChangeHandlers*>(handlers)->onChange((int)index);
}

void ScriptChangeHandlers::onChange(int i) {
  if (!observed || !vm || !code) return;
  const char* type = observed->getType(i);
  const char* suffix = (type && type[0] == 'p') ? "call" : "set";
  const char* objectName = observed->getName();
  const char* id = observed->getId(i);
  if (!objectName) objectName = "";
  // Labels exist only once the code is compiled; it compiles on first use.
  if (code->ensureCompiled() != VMCode::COMPILED) return;
  SString function;
  function.sprintf("%s_%s_%s", objectName, id ? id : "", suffix);
  // For an object "door" whose property "open" has type "int", "door_open_set" is tried first,
  // then "door_set"; a type starting with 'p' gives "_call" instead.
  if (!code->findLabel(function, nullptr)) {
    function.sprintf("%s_%s", objectName, suffix);
    if (!code->findLabel(function, nullptr)) return;
  }
  vm->invokeFunction(code, function);
}
