/*
 * Holds the one installed caller in an atomic pointer, so threads can set and read it without a
 * lock.
 */
#include "script/function_reference_caller.h"

#include <atomic>

namespace {
std::atomic<const FunctionReferenceCaller*> installed{nullptr};
}

void setFunctionReferenceCaller(const FunctionReferenceCaller* caller) { installed.store(caller); }

const FunctionReferenceCaller* getFunctionReferenceCaller() { return installed.load(); }
