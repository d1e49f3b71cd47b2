// script/classes/ref_object.cpp - ReferenceObj, the script class Ref: a reference to a machine cell or an object field.
#include "script/classes/ref_object.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"

namespace {

// The pointer is taken as a DestrBase and only then cast down to ReferenceObj. Null stays null,
// which p_copyFrom tests for; the other accessors use the result unchecked and need a live object.
ReferenceObj* self(void* object) { return object ? static_cast<ReferenceObj*>(static_cast<DestrBase*>(object)) : nullptr; }

void get_value(void* object, ExtValue* result) { *result = self(object)->getValue(); }

int set_value(void* object, const ExtValue* value) {
  self(object)->setValue(*value);
  return PSET_CHANGED;
}

void get_toString(void* object, ExtValue* result) { result->setString(self(object)->toString()); }

// arguments[1]: the object, arguments[0]: the field index or id.
void p_newO(ExtValue* arguments, ExtValue* result) {
  ExtObject target = arguments[1].getObject();
  // Stays -1 when the object offers no interface. The Ref is made all the same, and field()
  // reports the bad index when the reference is used.
  int index = -1;
  if (arguments[0].getType() == TypeInt) {
    index = arguments[0].asInt();
  } else {
    Param temp;
    ParamInterface* access = target.getParamInterface(temp);
    // The name is resolved once, here; afterwards the reference knows the field only by its index.
    if (access) index = access->findId(arguments[0].getString().c_str());
  }
  result->setObject(ReferenceObj::makeDynamicObject(new ReferenceObj(target, index)));
}

void p_copyFrom(void* object, ExtValue* arguments, ExtValue* result) {
  ReferenceObj* other = self(arguments[0].getObjectTarget("Ref", true));
  // An argument that yields no Ref leaves this reference pointing where it did.
  if (other) self(object)->copyFrom(*other);
  result->setNull();
}

constexpr ParamEntry refTable[] = {
    {"Ref", 1, 4, "Ref",
     "Reference objects. Useful for returning things from functions.\n\n"
     "A reference made by &variablename reads and writes that variable through its \"value\" field.",
     0, nullptr, nullptr, nullptr},
    {"value", 0, PARAM_INSTANCEMEMBER, "Reference target", "x", 0, get_value, set_value, nullptr},
    {"newO", 0, 0, "create new reference", "p", 0, p_newO, nullptr,
     "(for internal use only) use &variablename to create Ref objects."},
    {"copyFrom", 0, 0, "Copy from", "p(oRef)", 0, p_copyFrom, nullptr, "make the reference point to the same target,"},
    {"toString", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Textual form", "s", 0, get_toString, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 4 in the first row has to equal the member rows before the null row: value, newO, copyFrom
// and toString. A new member raises it.
static_assert(paramFieldCountMatches(refTable));

}  // namespace

// temp comes from the caller, so an interface that relies on it stays usable after this returns.
ParamInterface* ReferenceObj::field(Param& temp, const char* method) {
  ParamInterface* access = object.getParamInterface(temp);
  if (!access) {
    logPrintf("Ref", method, LOG_ERROR, "Reference to a field of a null object");
    return nullptr;
  }
  // With 3 fields the indexes 0 to 2 pass, while 3 and the unset -1 are refused.
  if (index < 0 || index >= access->getPropCount()) {
    logPrintf("Ref", method, LOG_ERROR, "Reference to a missing field (index %d) of '%s'", index,
              object.getClassName());
    return nullptr;
  }
  return access;
}

ExtValue ReferenceObj::getValue() {
  // A cell takes precedence; object and index matter only when target is null.
  if (target) return *target;
  Param temp;
  ParamInterface* access = field(temp, "get");
  return access ? access->get(index) : ExtValue::invalid();
}

void ReferenceObj::setValue(const ExtValue& value) {
  if (target) {
    *target = value;
    return;
  }
  Param temp;
  // If field() refuses, the value is dropped and the log entry is the only sign of it.
  if (ParamInterface* access = field(temp, "set")) access->set(index, value);
}

// All three members move together, so a cell reference can turn into a field reference and back.
// printing is left alone, as it belongs to a toString call running on this object.
void ReferenceObj::copyFrom(const ReferenceObj& other) {
  target = other.target;
  object = other.object;
  index = other.index;
}

SString ReferenceObj::toString() {
  // If the value's text leads back to this object, the inner call stops here and the outer one
  // gives "((...))" instead of recursing without end.
  if (printing) return SString("(...)");
  printing = true;
  SString text("(");
  text += getValue().getString();
  text += ")";
  printing = false;
  return text;
}

const ParamEntry* ReferenceObj::getParamTable() { return refTable; }

Param& ReferenceObj::getStaticParam() {
  static Param param(refTable);
  return param;
}

ExtObject ReferenceObj::makeDynamicObject(ReferenceObj* reference) {
  return ExtObject::refCounted(reference, &getStaticParam());
}
