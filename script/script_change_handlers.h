// script/script_change_handlers.h - ScriptChangeHandlers, which calls script functions when a MutableParam changes.
//
// Listens to the observed object's onSetOrCall. For property i it calls
// <object>_<id>_set (or _call for a procedure) when the code defines it, else
// <object>_set (_call), else nothing; the function runs with no arguments and
// finds the property through the object's _property_changed_index and
// _property_changed_id. Detach (attach(nullptr)) before the observed object
// goes, and while setting values that must not reach the handlers.
#pragma once

#include <cstdint>

class CallbackNode;
class MutableParam;
class VMachine;
class VMCode;

class ScriptChangeHandlers {
 public:
  // vm and code are not owned and must outlive the registration.
  ScriptChangeHandlers(VMachine* vm, VMCode* code, MutableParam* observed = nullptr);
  ~ScriptChangeHandlers() { attach(nullptr); }
  ScriptChangeHandlers(const ScriptChangeHandlers&) = delete;
  ScriptChangeHandlers& operator=(const ScriptChangeHandlers&) = delete;

  // Stops listening to the previous object and listens to this one (null: none).
  void attach(MutableParam* newObserved);
  MutableParam* getObserved() const { return observed; }

  // Runs the handler of property i, when the code has one.
  void onChange(int i);

 private:
  static void changed(void* handlers, void* unused, intptr_t index);

  VMachine* vm;
  VMCode* code;
  MutableParam* observed = nullptr;
  CallbackNode* node = nullptr;  // owned by observed's onSetOrCall
};
