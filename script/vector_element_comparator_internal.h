// script/vector_element_comparator_internal.h - VectorElementComparator, the order of Vector.sort given by a script function.
#pragma once

#include "foundation/value/ext_object.h"

class ExtValue;

class VectorElementComparator {
 public:
  explicit VectorElementComparator(const ExtObject& functionReference) : function(functionReference) {}

  // -1 when the function answers non-zero for (a, b) (a goes first), 1 when it
  // answers zero; 0 (equal) when it cannot be called or returns no value (the
  // latter logged). A null pointer stands for an empty slot (null). Once a
  // call has failed (a stopped run among them) the function is not called
  // again: the remaining comparisons answer 0.
  int compare(const ExtValue* a, const ExtValue* b);

 private:
  ExtObject function;
  bool failed = false;
};
