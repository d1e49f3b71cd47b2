// script/translator_value_internal.h - TranslatorValue, the semantic value of every ZyloScript grammar symbol.
#pragma once

#include "foundation/value/ext_value.h"
#include <cstdint>

// Where an expression's value is: isConstant means "value, nothing written";
// isBareName means "an identifier not read yet"; neither means "pushed, the
// top stack cell holds it".
struct TranslatorValue {
  ExtValue value;             // constant, name or label text, or an integer, as each rule says
  uint8_t isConstant = 0;
  uint8_t isAssignment = 0;   // for the assignment-as-condition warning
  uint8_t inParens = 0;
  uint8_t isBareName = 0;
  uint8_t isVarDeclared = 0;  // the start of a "for" declared its variable
  uint8_t namesObject = 0;    // the source of a for-in is an object name
  int savedDepth = 0;         // a stack depth saved by a construct
  int labelId = 0;            // a label number (or a count) saved by a construct

  // Drops every flag and sets the constant.
  void setConstant(const ExtValue& v) {
    *this = TranslatorValue();
    value = v;
    isConstant = 1;
  }
  // Drops every flag: the value has been pushed.
  void setPushed() {
    isConstant = isAssignment = inParens = isBareName = isVarDeclared = namesObject = 0;
  }
};
