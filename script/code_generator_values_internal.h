// script/code_generator_values_internal.h - the code generator's readers and makers of translator values.
#pragma once

#include "script/code_generator_internal.h"

namespace code_generation {

inline SString ct(const TranslatorValue& v) { return constantText(v.value); }

// The text of a name, member or label value.
inline const char* text(const TranslatorValue& v) { return v.value.asString().c_str(); }
inline const SString& nameOf(const TranslatorValue& v) { return v.value.asString(); }

// The value of an assignment: the assigned value, marked as an assignment.
inline void assignmentResult(TranslatorValue& result, const TranslatorValue& assigned) {
  result = assigned;
  result.isBareName = 0;
  result.inParens = 0;
  result.isAssignment = 1;
}

}  // namespace code_generation
