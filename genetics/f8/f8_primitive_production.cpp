// genetics/f8/f8_primitive_production.cpp - f8_PrimitiveProduction, an f1 letter in an f8 L-system.
#include "genetics/f8/f8_primitive_production.h"

namespace {

// Maps the branch letters '[', ']' and '^' to the f1 characters and builds an action name that
// shows the change.
char f1Letter(char letter) {
  switch (letter) {
    case '[': return '(';
    case ']': return ')';
    case '^': return ',';
    default: return letter;
  }
}

SString actionName(char letter) {
  SString name("_primitive production '");
  name += letter;
  name += "'";
  // '[' therefore gets the arrow and '(' in its name, while 'X' keeps the plain form.
  if (f1Letter(letter) != letter) {
    name += " => '";
    name += f1Letter(letter);
    name += "'";
  }
  return name;
}

}  // namespace

f8_PrimitiveProduction::f8_PrimitiveProduction(char letter)
    : f8_PassingAction(actionName(letter), true), f1(SString(f1Letter(letter))), letter(letter) {}
