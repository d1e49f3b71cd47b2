// foundation/param/mutable_param_interface.h - MutableParamInterface, the base of property tables that change at run time.
//
// Observers register on seven lists, each fired with one int: the property or
// group index concerned. Every notification comes after its change is complete,
// one per property or group, with the index the element has (or had) at that
// moment, so a watcher can keep its own numbering in step.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/param/param_interface.h"

class MutableParamInterface : public virtual ParamInterface {
 public:
  CallbackList onPropAdd;     // a property was added: its index
  CallbackList onPropRemove;  // a property was removed: the index it had
  CallbackList onPropChange;  // id, type, name, help, flags or group changed
  CallbackList onGroupAdd;
  CallbackList onGroupRemove;
  CallbackList onGroupChange;
  CallbackList onSetOrCall;   // a value was set with PSET_CHANGED, or a run-time procedure was called
};
