// script/classes/interface_object.h - ParamVMObj, the script class Interface: the property table of any object, seen from scripts.
//
// An Interface holds one reference to its target and does everything through
// the target's ParamInterface (a Param bound to the target for class-bound
// references). Fields are addressed by index (used as given, the property
// interface checks the range) or by id. A read-only target allows reading and
// read-only procedures only. The class object (no target) serves makeFrom,
// isReadonly and makeReadonly; the other members log an error on it.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/param/param.h"

class ExtValue;

class ParamVMObj : public DestrBase {
 public:
  // The class object: no target.
  ParamVMObj();
  // Takes one more reference to target.
  explicit ParamVMObj(const ExtObject& target);

  ExtObject target;
  ParamInterface* access = nullptr;  // not owned; null in the class object
  Param binding;
  Param self;

  // A new counted Interface over target.
  static ExtObject makeObject(const ExtObject& target);
  // The process-wide class object, for registering the class with scripts.
  static ParamVMObj& getClassObject();
  static const ParamEntry* getParamTable();

  // Field index from an int or double (as is) or an id (-1, logged, when absent or of another type).
  int getIndex(const ExtValue& indexOrId);
  // Minimum, maximum and default of field i from its type string into out[0..2];
  // returns how many were found (only those slots are filled).
  static int getMinMaxDefault(ParamInterface& param, int i, ExtValue out[3]);
};
