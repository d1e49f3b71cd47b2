// script/classes/ref_object.h - ReferenceObj, the script class Ref: a reference to a machine cell or an object field.
//
// Made by the &K operand (a cell) or by Ref.newO (a field). The field index is
// checked against the object whenever the reference is used, since the
// object's table may have changed since.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"

class Param;
struct ParamEntry;

class ReferenceObj : public DestrBase {
 public:
  // A cell reference; the cell must outlive the reference.
  explicit ReferenceObj(ExtValue* target) : target(target) {}
  // A reference to field index of object.
  ReferenceObj(const ExtObject& object, int index) : object(object), index(index) {}

  ExtValue getValue();
  void setValue(const ExtValue& value);
  void copyFrom(const ReferenceObj& other);
  SString toString();

  static const ParamEntry* getParamTable();
  static Param& getStaticParam();
  // A counted, class-bound reference to a new object (takes it over).
  static ExtObject makeDynamicObject(ReferenceObj* reference);

 private:
  // The interface and the checked index of a field reference, or null (logged).
  ParamInterface* field(Param& temp, const char* method);

  ExtValue* target = nullptr;  // null for a field reference
  ExtObject object;
  int index = -1;
  bool printing = false;  // toString in progress, for references that reach themselves
};
