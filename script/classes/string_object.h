// script/classes/string_object.h - StringObject, the script class String: a stateless library of text functions.
//
// Text arguments are read with ExtValue::getString, so numbers and objects are
// accepted through their text. The object is a Param over the String table
// bound to itself; its procedures never use the target.
#pragma once

#include "foundation/param/param.h"

class StringObject : public Param {
 public:
  StringObject();
};
