// script/vector_element_comparator.cpp - VectorElementComparator, the order of Vector.sort given by a script function.
#include "script/vector_element_comparator_internal.h"

#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "script/vmachine.h"

// Orders two elements by passing them to the script function, with a local null value in place of
// a missing one, and keeps a failed call in a flag so that the rest of the sort runs no script.
int VectorElementComparator::compare(const ExtValue* a, const ExtValue* b) {
  if (failed) return 0;
  const ExtValue null;
  const ExtValue* arguments[2] = {a ? a : &null, b ? b : &null};
  ExtValue result;
  if (!VMachine::callFunctionReference(function, arguments, 2, result)) {
    failed = true;
    return 0;
  }
  // This leaves the flag alone, so the next pair calls the function again.
  if (result.isInvalid()) {
    logPrintf("VectorElementComparator", "", LOG_ERROR, "Comparison function returned no value");
    return 0;
  }
  return result.getInt() ? -1 : 1;
}
