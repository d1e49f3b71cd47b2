/*
 * Runs a script function for native code by resolving the reference to its target and handing the
 * call to that target's own machine.
 */
#include "script/vm_function_reference_caller.h"

#include "foundation/value/ext_object.h"
#include "script/classes/function_reference_object.h"

bool VMFunctionReferenceCaller::call(const ExtObject& reference, const ExtValue* const* arguments, int count,
                                     ExtValue& result) const {
  void* target = reference.getTarget("FunctionReference", true, false);
  if (!target) return false;
  // Cast through DestrBase first, so that the step down to the derived type applies any base
  // offset.
  auto* function = static_cast<VMachine::JumpTargetObject*>(static_cast<DestrBase*>(target));
  VMachine* vm = function->getMachine();
  return vm && vm->callFunction(*function, arguments, count, result);
}

const VMFunctionReferenceCaller& VMFunctionReferenceCaller::instance() {
  static const VMFunctionReferenceCaller caller;
  return caller;
}
