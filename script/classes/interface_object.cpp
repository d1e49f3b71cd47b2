// script/classes/interface_object.cpp - ParamVMObj, the script class Interface: any object's property table seen from scripts.
#include "script/classes/interface_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "script/classes/vector_object.h"
#include <vector>

namespace {

// The table procedures get their object as a void pointer to the DestrBase part, so the cast goes
// through that base before it goes down to ParamVMObj.
ParamVMObj* self(void* object) { return static_cast<ParamVMObj*>(static_cast<DestrBase*>(object)); }

// The result may share the cell of the last argument, so procedures write it
// only after reading their arguments.

// The Interface when it has a target; the class object logs and gives null.
ParamVMObj* withTarget(void* object, const char* method) {
  // Callers must test for null before using access. The error is already logged here, so they just
  // give up.
  ParamVMObj* o = self(object);
  if (o->access) return o;
  logPrintf("Interface", method, LOG_ERROR, "no target object (use Interface.makeFrom(object))");
  return nullptr;
}

// Read-only targets refuse changes, as read-only references do in the VM.
bool writable(ParamVMObj* o, const char* method, int index) {
  // The index serves the message alone; an item without an id is shown as "?".
  if (!o->target.isReadOnly()) return true;
  const char* id = o->access->getId(index);
  logPrintf("Interface", method, LOG_WARN, "Attempt to set a field in a read-only object '%s.%s'",
            o->access->getName(), id ? id : "?");
  return false;
}

// What is read through a read-only target stays read-only.
void keepReadOnly(ParamVMObj* o, ExtValue* result) {
  // Numbers and strings are copies and need no protection, but an object reached through the
  // target could be used to change it. The flag is set on a local copy of the reference, which
  // then replaces the result.
  if (!o->target.isReadOnly() || result->getType() != TypeObject) return;
  ExtObject value = result->asObject();
  value.setReadOnly(true);
  result->setObject(value);
}

// A missing text becomes null, not an empty string, so scripts can tell the two apart.
void setText(ExtValue* result, const char* text) {
  if (text)
    result->setString(SString(text));
  else
    result->setNull();
}

// What getIndex answers for a missing id; other ints are passed on unchecked.
constexpr int kNoIndex = -1;

// Index of the "x index or id" argument, or kNoIndex (then the result stays null).
int indexArgument(void* object, const ExtValue& argument, const char* method, ParamVMObj*& o) {
  // Sets o in both cases. Any return value other than kNoIndex implies that o is not null, which
  // is why the callers test the index alone. An int argument of -1 equals kNoIndex and also ends
  // in null, without a log line.
  o = withTarget(object, method);
  return o ? o->getIndex(argument) : -1;
}

// The three getters write the result just when there is a target; otherwise withTarget logs and
// the result is left as it was.
void get_name(void* object, ExtValue* result) {
  if (ParamVMObj* o = withTarget(object, "name")) setText(result, o->access->getName());
}

void get_size(void* object, ExtValue* result) {
  if (ParamVMObj* o = withTarget(object, "size")) result->setInt(o->access->getPropCount());
}

void get_groups(void* object, ExtValue* result) {
  if (ParamVMObj* o = withTarget(object, "groups")) result->setInt(o->access->getGroupCount());
}

void p_get(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o;
  // The index must be worked out before setNull: when result shares the cell of a[0], clearing it
  // first would wipe the id that is being looked up. The other procedures below keep the same
  // order.
  int i = indexArgument(object, a[0], "get", o);
  result->setNull();
  if (i == kNoIndex) return;
  o->access->get(i, *result);
  keepReadOnly(o, result);
}

void p_getId(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o;
  int i = indexArgument(object, a[0], "getId", o);
  result->setNull();
  if (i != kNoIndex) setText(result, o->access->getId(i));
}

void p_getName(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o;
  int i = indexArgument(object, a[0], "getName", o);
  result->setNull();
  if (i != kNoIndex) setText(result, o->access->getFieldName(i));
}

void p_getGroup(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o;
  int i = indexArgument(object, a[0], "getGroup", o);
  result->setNull();
  if (i != kNoIndex) result->setInt(o->access->getGroup(i));
}

// Takes a group number, not an item, so the argument bypasses getIndex and its id lookup. A group
// without a name gives an empty string here, while the getters based on setText give null.
void p_getGroupName(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o = withTarget(object, "getGroupName");
  int group = a[0].getInt();
  result->setNull();
  if (!o) return;
  const char* name = o->access->getGroupName(group);
  result->setString(SString(name ? name : ""));
}

void p_getType(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o;
  int i = indexArgument(object, a[0], "getType", o);
  result->setNull();
  if (i != kNoIndex) setText(result, o->access->getType(i));
}

// slot: 0 minimum, 1 maximum, 2 default.
template <int slot>
void p_getLimit(void* object, ExtValue* a, ExtValue* result) {
  // The slot picks both the method name for messages and the value to return.
  static const char* const methods[] = {"getMin", "getMax", "getDefault"};
  ParamVMObj* o;
  int i = indexArgument(object, a[0], methods[slot], o);
  result->setNull();
  if (i == kNoIndex) return;
  ExtValue values[3];
  // The count says how many leading values the type definition supplied. With two, as for a
  // minimum and maximum without a default, getMin (2 > 0) and getMax (2 > 1) answer, while
  // getDefault (2 > 2 fails) stays null.
  if (ParamVMObj::getMinMaxDefault(*o->access, i, values) > slot) *result = values[slot];
}

void p_getFlags(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o;
  int i = indexArgument(object, a[0], "getFlags", o);
  result->setNull();
  if (i != kNoIndex) result->setInt(o->access->getFlags(i));
}

void p_getHelp(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o;
  int i = indexArgument(object, a[0], "getHelp", o);
  result->setNull();
  if (i != kNoIndex) setText(result, o->access->getHelp(i));
}

// Calls findId directly instead of getIndex, so a script can probe for an id without a "Member not
// found" error in the log.
void p_findId(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o = withTarget(object, "findId");
  // The id is copied to a local string because setNull may clear the cell it came from.
  SString id = a[0].getString();
  result->setNull();
  if (o) result->setInt(o->access->findId(id.c_str()));
}

void p_findGroupId(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o = withTarget(object, "findGroupId");
  SString name = a[0].getString();
  result->setNull();
  if (o) result->setInt(o->access->findGroupId(name.c_str()));
}

// Finds an item by id within one group, for objects where the same id occurs in several groups.
// Arguments arrive last first: the script writes (name, group), so a[0] is the group and a[1] the
// name.
void p_findIdInGroup(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o = withTarget(object, "findIdInGroup");
  if (!o) {
    result->setNull();
    return;
  }
  ParamInterface* access = o->access;
  // An int is taken as the group index; a value of another type is turned into text and looked up
  // as a group name.
  int group = a[0].getType() == TypeInt ? a[0].asInt() : access->findGroupId(a[0].getString().c_str());
  SString name = a[1].getString();
  int found = -1;
  // A negative group skips the search and gives -1, the same answer as for an id that is not in
  // the group.
  if (group >= 0) {
    int count = access->getPropCount();
    // Stops at the first match, so with duplicates in a group the lowest index wins. Items without
    // an id are passed over.
    for (int i = 0; i < count && found < 0; i++) {
      const char* id = access->getId(i);
      if (id && access->getGroup(i) == group && name == id) found = i;
    }
  }
  result->setInt(found);
}

// The argument's object reference when it has a class description.
bool describedObject(const ExtValue& value, ExtObject& out) {
  // Leaves out untouched on failure, so callers may use it just after a true answer.
  if (value.getType() != TypeObject || value.asObject().isEmpty()) return false;
  out = value.asObject();
  return true;
}

// The reference is copied to a local before the result is written, as both may be the same cell. A
// read-only reference stays read-only inside the new Interface, which is what later makes set and
// invoke refuse.
void p_makeFrom(ExtValue* a, ExtValue* result) {
  ExtObject target;
  if (describedObject(a[0], target))
    result->setObject(ParamVMObj::makeObject(target));
  else
    result->setNull();
}

// With the arguments last first, a[1] is the index or id and a[0] the new value.
void p_set(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o;
  int i = indexArgument(object, a[1], "set", o);
  // The tests run left to right: a failed lookup skips the read-only check and its warning, and a
  // refused write never reaches access. Both end as -1 and so as null. The value in a[0] is
  // consumed here, before the result is written.
  int setResult = i != kNoIndex && writable(o, "set", i) ? o->access->set(i, a[0]) : -1;
  if (setResult >= 0)
    result->setInt(setResult);
  else
    result->setNull();
}

void p_setDefault(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o;
  int i = indexArgument(object, a[0], "setDefault", o);
  result->setNull();
  if (i != kNoIndex && writable(o, "setDefault", i)) o->access->setDefault(i);
}

void p_setAllDefault(void* object, ExtValue*, ExtValue* result) {
  ParamVMObj* o = withTarget(object, "setAllDefault");
  result->setNull();
  if (!o) return;
  // Checked here and not through writable, since no single item is concerned and one warning
  // should stand for the whole object.
  if (o->target.isReadOnly()) {
    logPrintf("Interface", "setAllDefault", LOG_WARN, "Attempt to set fields in a read-only object '%s'",
              o->access->getName());
    return;
  }
  o->access->setDefaults();
}

// Calls a function of the target with the elements of a Vector as arguments. The script writes
// (function, arguments), so a[1] names the function and a[0] holds the Vector.
void p_invoke(void* object, ExtValue* a, ExtValue* result) {
  ParamVMObj* o = withTarget(object, "invoke");
  if (!o) return;
  ParamInterface* access = o->access;
  int index = a[1].getType() == TypeInt ? a[1].asInt() : access->findId(a[1].getString().c_str());
  if (index < 0) return;
  VectorObject* arguments = VectorObject::fromObject(a[0].getObject(), true);
  if (!arguments) return;
  // Through a read-only target just the functions flagged PARAM_READONLY may run. The check comes
  // before the arguments are copied and the call is made, so a refused call has no effect on the
  // target.
  if (o->target.isReadOnly() && !(access->getFlags(index) & PARAM_READONLY)) {
    const char* id = access->getId(index);
    logPrintf("Interface", "invoke", LOG_WARN,
              "Attempt to call a non-read-only function in a read-only object '%s.%s()'", access->getName(),
              id ? id : "?");
    return;
  }
  // One cell at least, so that procedures without arguments get a valid array.
  std::vector<ExtValue> cells(arguments->size() > 0 ? arguments->size() : 1);
  // The elements are copied, so a procedure that writes to its argument array does not alter the
  // script's Vector. An element that is null leaves its cell at the default value.
  for (int k = 0; k < arguments->size(); k++)
    if (const ExtValue* element = arguments->element(k)) cells[k] = *element;
  // The Vector is not used from here on: result may share the cell of a[0], and writing it could
  // drop the last reference to the Vector.
  access->call(index, cells.data(), result);
  keepReadOnly(o, result);
}

// Does not go through withTarget, so asking the class object logs no error.
void get_readonly(void* object, ExtValue* result) { result->setInt(self(object)->target.isReadOnly() ? 1 : 0); }

// Anything that is not a described object gives 0. The argument is fully read before setInt writes
// the result, so a shared cell does no harm.
void p_isReadonly(ExtValue* a, ExtValue* result) {
  ExtObject target;
  result->setInt(describedObject(a[0], target) && target.isReadOnly() ? 1 : 0);
}

void p_makeReadonly(ExtValue* a, ExtValue* result) {
  ExtObject target;
  if (!describedObject(a[0], target)) {
    result->setNull();
    return;
  }
  // The flag goes on the local copy of the reference, and that copy is what the script receives.
  target.setReadOnly(true);
  result->setObject(target);
}

// The first entry states 1 group and 25 properties; adding or removing a property means changing
// that number. Type strings list arguments in script order, while the procedures index them from
// the last. Entries without PARAM_INSTANCEMEMBER (makeFrom, isReadonly, makeReadonly) use
// procedures that take no object pointer.
constexpr ParamEntry interfaceTable[] = {
    {"Interface", 1, 25, "Interface",
     "Provides an access to the properties of any object: the number of fields and groups, each field's id, "
     "name, group, type, flags, help, minimum, maximum and default value, and reading, setting, resetting and "
     "calling fields by index or id.\n\n"
     "Examples:\n"
     "var i = Interface.makeFrom(Populations[0]);\n"
     "Simulator.print(i.getType(\"nrg\")+\" \"+i.getMin(\"nrg\")+\" \"+i.getMax(\"nrg\")+\" \"+"
     "i.getDefault(\"nrg\"));\n"
     "for (var k = 0; k < i.size; k++) Simulator.print(i.getId(k)+\" = \"+i.get(k));",
     0, nullptr, nullptr, nullptr},
    {"name", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "object name", "s", 0, get_name, nullptr, nullptr},
    {"size", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "property count", "d", 0, get_size, nullptr, nullptr},
    {"groups", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "group count", "d", 0, get_groups, nullptr, nullptr},
    {"get", 0, PARAM_INSTANCEMEMBER, "value of item", "p x(x index or id)", 0, p_get, nullptr, nullptr},
    {"getId", 0, PARAM_INSTANCEMEMBER, "id for item", "p s(x index or id)", 0, p_getId, nullptr, nullptr},
    {"getName", 0, PARAM_INSTANCEMEMBER, "name for item", "p s(x index or id)", 0, p_getName, nullptr, nullptr},
    {"getGroup", 0, PARAM_INSTANCEMEMBER, "group index for item", "p d(x index or id)", 0, p_getGroup, nullptr,
     nullptr},
    {"getGroupName", 0, PARAM_INSTANCEMEMBER, "group name for group index", "p s(d index)", 0, p_getGroupName, nullptr,
     nullptr},
    {"getType", 0, PARAM_INSTANCEMEMBER, "type for item", "p s(x index or id)", 0, p_getType, nullptr, nullptr},
    {"getMin", 0, PARAM_INSTANCEMEMBER, "min value for item", "p s(x index or id)", 0, p_getLimit<0>, nullptr, nullptr},
    {"getMax", 0, PARAM_INSTANCEMEMBER, "max value for item", "p s(x index or id)", 0, p_getLimit<1>, nullptr, nullptr},
    {"getDefault", 0, PARAM_INSTANCEMEMBER, "default value for item", "p s(x index or id)", 0, p_getLimit<2>, nullptr,
     nullptr},
    {"getFlags", 0, PARAM_INSTANCEMEMBER, "flags for item", "p d(x index or id)", 0, p_getFlags, nullptr, nullptr},
    {"getHelp", 0, PARAM_INSTANCEMEMBER, "help for item", "p s(x index or id)", 0, p_getHelp, nullptr, nullptr},
    {"findId", 0, PARAM_INSTANCEMEMBER, "item index having id", "p d(s name)", 0, p_findId, nullptr, nullptr},
    {"findGroupId", 0, PARAM_INSTANCEMEMBER, "group index for group name", "p d(s name)", 0, p_findGroupId, nullptr,
     nullptr},
    {"findIdInGroup", 0, PARAM_INSTANCEMEMBER, "item index for id in group", "p d(s name,x group name or index)", 0,
     p_findIdInGroup, nullptr, nullptr},
    {"makeFrom", 0, PARAM_NOTSAVED, "get interface object", "p oInterface(o)", 0, p_makeFrom, nullptr, nullptr},
    {"set", 0, PARAM_INSTANCEMEMBER, "set value of item", "p(x index or id,x value)", 0, p_set, nullptr, nullptr},
    {"setDefault", 0, PARAM_INSTANCEMEMBER, "set default value for item", "p(x index or id)", 0, p_setDefault, nullptr,
     nullptr},
    {"setAllDefault", 0, PARAM_INSTANCEMEMBER, "set default values for all items", "p()", 0, p_setAllDefault, nullptr,
     nullptr},
    {"invoke", 0, PARAM_INSTANCEMEMBER, "invoke action", "p(x function name or index,oVector arguments)", 0, p_invoke,
     nullptr, nullptr},
    {"readonly", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "d 0 1", "d 0 1", 0, get_readonly, nullptr, nullptr},
    {"isReadonly", 0, 0, "test if object is readonly", "p d(o)", 0, p_isReadonly, nullptr, nullptr},
    {"makeReadonly", 0, 0, "make any object readonly", "p o(o)", 0, p_makeReadonly, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Stops the build when the property count in the first entry and the rows of the table disagree.
static_assert(paramFieldCountMatches(interfaceTable));

}  // namespace

// Makes an Interface without a target, as used for the class object. The Param is bound to this
// address, so the object has to stay where it was built.
ParamVMObj::ParamVMObj() : self(interfaceTable, this) {}

ParamVMObj::ParamVMObj(const ExtObject& target) : target(target), self(interfaceTable, this) {
  // Uses the member, not the parameter of the same name, because access must stay usable after the
  // caller's reference is gone. The binding is a member for the same reason: it lives as long as
  // access does.
  access = this->target.getParamInterface(binding);
}

// The new object is counted through its own Param, which is bound to it, unlike FunctionReference,
// where one Param is shared.
ExtObject ParamVMObj::makeObject(const ExtObject& target) {
  ParamVMObj* object = new ParamVMObj(target);
  return ExtObject::refCounted(object, &object->self);
}

// Built on first use and never given a target, so methods that need one are refused by withTarget
// with an error.
ParamVMObj& ParamVMObj::getClassObject() {
  static ParamVMObj classObject;
  return classObject;
}

const ParamEntry* ParamVMObj::getParamTable() { return interfaceTable; }

// Numbers are returned as they are, without a range check. A string is always looked up as an id,
// so "3" means an item called 3 and not the fourth item.
int ParamVMObj::getIndex(const ExtValue& indexOrId) {
  switch (indexOrId.getType()) {
    case TypeInt:
    case TypeFloat:
      return indexOrId.getInt();
    case TypeString: {
      // The method can also be called on an object without a target, so access is tested here and
      // again for the message.
      int index = access ? access->findId(indexOrId.asString().c_str()) : -1;
      if (index < 0)
        logPrintf("ParamVMObj", "getIndex", LOG_ERROR, "Member not found: '%s.%s'",
                  access ? access->getName() : "Interface", indexOrId.asString().c_str());
      return index;
    }
    default:
      logPrintf("ParamVMObj", "getIndex", LOG_ERROR, "Member name cannot be %s", indexOrId.typeName().c_str());
      return -1;
  }
}

// Fills out from the front and returns how many entries are valid, 0 to 3; entries beyond that
// count are not written. The first letter of the type decides how the rest is parsed, and types
// other than d, f and s give 0.
int ParamVMObj::getMinMaxDefault(ParamInterface& param, int i, ExtValue out[3]) {
  const char* type = param.getType(i);
  if (!type) return 0;
  int found = 0;
  switch (type[0]) {
    case 'd': {
      int32_t values[3] = {0, 0, 0};
      found = ParamInterface::getMinMaxIntFromTypeDef(type, values[0], values[1], values[2]);
      // The bound of 3 protects both arrays, should the parser report more values than there is
      // room for.
      for (int k = 0; k < found && k < 3; k++) out[k].setInt(values[k]);
      break;
    }
    case 'f': {
      double values[3] = {0, 0, 0};
      found = ParamInterface::getMinMaxDoubleFromTypeDef(type, values[0], values[1], values[2]);
      for (int k = 0; k < found && k < 3; k++) out[k].setDouble(values[k]);
      break;
    }
    // Strings have no numeric range, so the first two slots carry other facts: getMin gives the
    // multiline value and getMax the maximum length. Each value is stored just when the count
    // reaches it, so a count of 1 sets out[0] alone.
    case 's': {
      int32_t multiline = 0, maxLength = 0;
      SString def;
      found = ParamInterface::getMinMaxStringFromTypeDef(type, multiline, maxLength, def);
      if (found >= 1) out[0].setInt(multiline);
      if (found >= 2) out[1].setInt(maxLength);
      if (found >= 3) out[2].setString(def);
      break;
    }
    default:
      break;
  }
  // Clamps the count, so -1 becomes 0 and 4 becomes 3, and a caller can use it directly as a limit
  // for out.
  return found < 0 ? 0 : (found > 3 ? 3 : found);
}
