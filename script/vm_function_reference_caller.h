// script/vm_function_reference_caller.h - VMFunctionReferenceCaller, native calls of FunctionReferences on their machine.
//
// The FunctionReferenceCaller that start-up installs (setFunctionReferenceCaller)
// so that native code (Vector.sort's comparator, callbacks) can run script functions.
#pragma once

#include "script/function_reference_caller.h"

class VMFunctionReferenceCaller : public FunctionReferenceCaller {
 public:
  // Pushes copies of the arguments (first to last; an invalid result cell when
  // there are none), runs the function to its return on the reference's
  // machine and copies the top cell into result. False when reference is not
  // a current function reference, its target does not resolve, or its machine
  // is busy on another thread.
  bool call(const ExtObject& reference, const ExtValue* const* arguments, int count,
            ExtValue& result) const override;

  static const VMFunctionReferenceCaller& instance();
};
