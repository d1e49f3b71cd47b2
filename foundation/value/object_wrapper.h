// foundation/value/object_wrapper.h - ObjectWrapper, base of script objects that stand in front of another object.
//
// A wrapper's class name starts with "_"; ExtObject::getTarget looks through it
// at the reference it wraps (the first field after the DestrBase part).
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"

class ObjectWrapper : public DestrBase {
 public:
  ExtObject wrapped;
};
