// script/function_reference_caller.h - FunctionReferenceCaller, how native code calls a script FunctionReference.
//
// Native code (Vector.sort's comparator, callbacks) calls script functions
// without knowing the virtual machine: the machine's layer installs one caller
// at start-up. Until then no function reference can be called.
#pragma once

class ExtObject;
class ExtValue;

class FunctionReferenceCaller {
 public:
  virtual ~FunctionReferenceCaller() = default;
  // Runs the function of reference (a FunctionReference) on the machine stored
  // in it, with copies of arguments[0..count-1] as its first to last argument,
  // to its return; result receives the function's result cell (TypeInvalid when
  // it returned no value). False, result untouched, when the function's target
  // cannot be resolved or reference is not a function reference.
  virtual bool call(const ExtObject& reference, const ExtValue* const* arguments, int count,
                    ExtValue& result) const = 0;
};

// Installs the caller (not owned; null removes it).
void setFunctionReferenceCaller(const FunctionReferenceCaller* caller);
// The installed caller, or null.
const FunctionReferenceCaller* getFunctionReferenceCaller();
