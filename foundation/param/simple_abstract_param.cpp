// foundation/param/simple_abstract_param.cpp - SimpleAbstractParam, ParamInterface over rows bound to one target object.
#include "foundation/param/simple_abstract_param.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include <cmath>

namespace {
// Reads, writes, calls and compares the fields of one selected object through its table rows. The
// public value accessors check the index and go on to a virtual unchecked form, which requires an
// object and then uses the row's getter or setter, or else the memory at the row's offset. Writes
// refuse read-only rows first and return PSET_ bits. The selected object and settingDefaults are
// shared state: isEqual switches the first for a while, the default setters raise the second, and
// both put the old value back.
const char* orEmpty(const char* text) { return text ? text : ""; }
}  // namespace

// Adds the row's byte offset to the object's address, so an object at 1000 with an offset of 16
// gives 1016. Null means there is no row or no object.
void* SimpleAbstractParam::getTarget(int i) {
  const ParamEntry* entry = getEntry(i);
  if (!entry || !object) return nullptr;
  return static_cast<char*>(object) + entry->offset;
}

// The index must be in range already, because the error text reads the row's id.
bool SimpleAbstractParam::checkObject(int i, const char* method) {
  if (object) return true;
  logPrintf("SimpleAbstractParam", method, LOG_ERROR, "'%s.%s' needs an object, not the class", orEmpty(getName()),
            orEmpty(getEntry(i)->id));
  return false;
}

// Compares just the first character of the type, so "d 0 100" passes for 'd'. Callers cast the
// result to the C++ type of their letter, and this check keeps a double from being written over a
// smaller int32_t. A missing or empty type is logged as '?'.
void* SimpleAbstractParam::typedTarget(int i, char letter, const char* method) {
  char actual = orEmpty(getEntry(i)->type)[0];
  if (actual != letter) {
    logPrintf("SimpleAbstractParam", method, LOG_ERROR, "%s is of type '%c', not '%c'",
              describeProperty(i).c_str(), actual ? actual : '?', letter);
    return nullptr;
  }
  return getTarget(i);
}

// --- Row texts ---

const char* SimpleAbstractParam::getId(int i) {
  if (i < 0 || i >= getPropCount()) return nullptr;  // loops over ids stop here
  return getEntry(i)->id;
}

// Like the accessors after it, this checks the index before getEntry, which is defined only for 0
// to getPropCount() - 1.
const char* SimpleAbstractParam::getFieldName(int i) {
  return checkIndex(i, "SimpleAbstractParam", "getFieldName") ? getEntry(i)->name : nullptr;
}

const char* SimpleAbstractParam::getType(int i) {
  return checkIndex(i, "SimpleAbstractParam", "getType") ? getTypeUnchecked(i) : nullptr;
}

const char* SimpleAbstractParam::getHelp(int i) {
  return checkIndex(i, "SimpleAbstractParam", "getHelp") ? getEntry(i)->help : nullptr;
}

int SimpleAbstractParam::getFlags(int i) {
  return checkIndex(i, "SimpleAbstractParam", "getFlags") ? getEntry(i)->flags : 0;
}

int SimpleAbstractParam::getGroup(int i) {
  return checkIndex(i, "SimpleAbstractParam", "getGroup") ? getEntry(i)->group : 0;
}

// --- Procedures ---

void SimpleAbstractParam::call(int i, ExtValue* arguments, ExtValue* result) {
  if (!checkIndex(i, "SimpleAbstractParam", "call")) {
    if (result) result->setInvalid();
    return;
  }
  callEntry(i, getEntry(i), arguments, result);
}

void SimpleAbstractParam::callEntry(int i, const ParamEntry* entry, ExtValue* arguments, ExtValue* result) {
  bool isProcedure = orEmpty(entry->type)[0] == 'p';
  // Class procedures are tried before the object is looked at, since they take none and must also
  // run on a class description.
  if (isProcedure && entry->function.classProcedure) {
    entry->function.classProcedure(arguments, result);
    return;
  }
  // A missing object gives a null result, while a row that cannot be called gives an invalid one,
  // so a caller can tell the two apart.
  if (isProcedure && entry->function.procedure) {
    // The object is checked inline: every native call of a script passes here.
    if (object || checkObject(i, "call"))
      entry->function.procedure(object, arguments, result);
    else if (result)
      result->setNull();
    return;
  }
  if (isProcedure)
    logPrintf("SimpleAbstractParam", "call", LOG_ERROR, "Internal error - undefined function pointer for %s",
              describeProperty(i).c_str());
  else
    logPrintf("SimpleAbstractParam", "call", LOG_ERROR, "%s is not a function", describeProperty(i).c_str());
  if (result) result->setInvalid();
}

// --- Reading ---

bool SimpleAbstractParam::readThroughGetter(const ParamEntry* entry, ExtValue& result) {
  // The getter receives the selected object as it is, so callers run checkObject first. False
  // tells them to read the storage themselves.
  if (!entry->function.getter) return false;
  entry->function.getter(object, &result);
  return true;
}

SString SimpleAbstractParam::getString(int i) {
  return checkIndex(i, "SimpleAbstractParam", "getString") ? getStringUnchecked(i) : SString();
}

int32_t SimpleAbstractParam::getInt(int i) {
  return checkIndex(i, "SimpleAbstractParam", "getInt") ? getIntUnchecked(i) : 0;
}

double SimpleAbstractParam::getDouble(int i) {
  return checkIndex(i, "SimpleAbstractParam", "getDouble") ? getDoubleUnchecked(i) : 0.0;
}

ExtObject SimpleAbstractParam::getObject(int i) {
  return checkIndex(i, "SimpleAbstractParam", "getObject") ? getObjectUnchecked(i) : ExtObject();
}

ExtValue SimpleAbstractParam::getExtValue(int i) {
  return checkIndex(i, "SimpleAbstractParam", "getExtValue") ? getExtValueUnchecked(i) : ExtValue::invalid();
}

// The letter is checked only for direct storage reads. A getter's value goes through ExtValue's
// own getString, whatever the row's letter; the int, double and object reads below follow the same
// pattern.
SString SimpleAbstractParam::getStringUnchecked(int i) {
  if (!checkObject(i, "getString")) return SString();
  ExtValue value;
  if (readThroughGetter(getEntry(i), value)) return value.getString();
  const SString* storage = static_cast<const SString*>(typedTarget(i, 's', "getString"));
  return storage ? *storage : SString();
}

int32_t SimpleAbstractParam::getIntUnchecked(int i) {
  if (!checkObject(i, "getInt")) return 0;
  ExtValue value;
  if (readThroughGetter(getEntry(i), value)) return value.getInt();
  const int32_t* storage = static_cast<const int32_t*>(typedTarget(i, 'd', "getInt"));
  return storage ? *storage : 0;
}

double SimpleAbstractParam::getDoubleUnchecked(int i) {
  if (!checkObject(i, "getDouble")) return 0.0;
  ExtValue value;
  if (readThroughGetter(getEntry(i), value)) return value.getDouble();
  const double* storage = static_cast<const double*>(typedTarget(i, 'f', "getDouble"));
  return storage ? *storage : 0.0;
}

ExtObject SimpleAbstractParam::getObjectUnchecked(int i) {
  if (!checkObject(i, "getObject")) return ExtObject();
  ExtValue value;
  if (readThroughGetter(getEntry(i), value)) return value.getObject();
  const ExtObject* storage = static_cast<const ExtObject*>(typedTarget(i, 'o', "getObject"));
  return storage ? *storage : ExtObject();
}

ExtValue SimpleAbstractParam::getExtValueUnchecked(int i) {
  if (!checkObject(i, "getExtValue")) return ExtValue();
  ExtValue value;
  if (readThroughGetter(getEntry(i), value)) return value;
  // Only an 'x' row has an ExtValue in its storage, so a 'd' or 's' row without a getter is
  // refused here.
  const ExtValue* storage = static_cast<const ExtValue*>(typedTarget(i, 'x', "getExtValue"));
  return storage ? *storage : ExtValue();
}

// --- Writing ---

namespace {

// Clamps value into [min, max] when the type string gave both (found >= 2) and
// they make a range; returns PSET_RAISED / PSET_LOWERED when it had to.
template <typename T>
int clampToRange(int found, T min, T max, T value, T& stored) {
  // With limits 0 and 100, a value of 150 stores 100 and returns PSET_LOWERED, and -5 stores 0 and
  // returns PSET_RAISED.
  stored = value;
  // Equal limits still make a range and pin the value to it. A NaN value fails both comparisons
  // below and is stored as it is.
  if (found < 2 || max < min) return 0;
  if (value < min) {
    stored = min;
    return PSET_RAISED;
  }
  if (value > max) {
    stored = max;
    return PSET_LOWERED;
  }
  return 0;
}

// The two overloads let setNumber choose the int or the double reader through its T.
int rangeFromType(const char* type, int32_t& min, int32_t& max, int32_t& def) {
  return ParamInterface::getMinMaxIntFromTypeDef(type, min, max, def);
}
int rangeFromType(const char* type, double& min, double& max, double& def) {
  return ParamInterface::getMinMaxDoubleFromTypeDef(type, min, max, def);
}

bool differs(int32_t a, int32_t b) { return a != b; }
// NaN on either side counts as a difference, so writing NaN over NaN reports a change.
bool differs(double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; }

}  // namespace

// Clamps first, then passes the clamped value to the setter or the storage, and combines the
// result bits. On a "d 0 100" row that holds 20 and has no setter, setting 150 stores 100 and
// returns PSET_LOWERED with PSET_CHANGED; setting 150 again returns PSET_LOWERED alone.
template <typename T>
int SimpleAbstractParam::setNumber(int i, T value, char letter, const char* method) {
  const ParamEntry* entry = getEntry(i);
  if (entry->flags & PARAM_READONLY) return PSET_READONLY;
  if (!checkObject(i, method)) return 0;
  T min = 0, max = 0, def = 0, stored = 0;
  int found = rangeFromType(entry->type, min, max, def);
  int result = clampToRange(found, min, max, value, stored);
  if (entry->setter) {
    ExtValue argument(stored);
    // With a setter, PSET_CHANGED has to come from the setter, as no old value is compared here.
    result |= entry->setter(object, &argument);
  } else if (T* storage = static_cast<T*>(typedTarget(i, letter, method))) {
    if (settingDefaults || differs(*storage, stored)) result |= PSET_CHANGED;
    *storage = stored;
  }
  // The report gets the requested value, not the clamped one that was stored.
  if (result & (PSET_RAISED | PSET_LOWERED)) reportOutOfRange(i, result, ExtValue(value));
  return result;
}

// A bad index returns PSET_NOPROPERTY in all five setters, which keeps it apart from 0, the result
// when nothing was changed.
int SimpleAbstractParam::setInt(int i, int32_t value) {
  return checkIndex(i, "SimpleAbstractParam", "setInt") ? setIntUnchecked(i, value) : PSET_NOPROPERTY;
}

int SimpleAbstractParam::setDouble(int i, double value) {
  return checkIndex(i, "SimpleAbstractParam", "setDouble") ? setDoubleUnchecked(i, value) : PSET_NOPROPERTY;
}

int SimpleAbstractParam::setString(int i, const SString& value) {
  return checkIndex(i, "SimpleAbstractParam", "setString") ? setStringUnchecked(i, value) : PSET_NOPROPERTY;
}

int SimpleAbstractParam::setObject(int i, const ExtObject& value) {
  return checkIndex(i, "SimpleAbstractParam", "setObject") ? setObjectUnchecked(i, value) : PSET_NOPROPERTY;
}

int SimpleAbstractParam::setExtValue(int i, const ExtValue& value) {
  return checkIndex(i, "SimpleAbstractParam", "setExtValue") ? setExtValueUnchecked(i, value) : PSET_NOPROPERTY;
}

// The letter must match the type of value, as setNumber casts the storage to that type once the
// letter has passed.
int SimpleAbstractParam::setIntUnchecked(int i, int32_t value) { return setNumber(i, value, 'd', "setInt"); }

int SimpleAbstractParam::setDoubleUnchecked(int i, double value) { return setNumber(i, value, 'f', "setDouble"); }

int SimpleAbstractParam::setStringUnchecked(int i, const SString& value) {
  const ParamEntry* entry = getEntry(i);
  if (entry->flags & PARAM_READONLY) return PSET_READONLY;
  if (!checkObject(i, "setString")) return 0;
  int32_t multiline = 0, maxLength = 0, unused = 0;
  int found = getMinMaxIntFromTypeDef(entry->type, multiline, maxLength, unused);
  // The second number of the type is the length limit: "s 0 10" cuts a text of 14 to its first 10
  // and returns PSET_LOWERED. With fewer than two numbers, or a limit of 0 or less, the text is
  // not cut.
  bool truncate = found >= 2 && maxLength > 0 && maxLength < value.len();
  SString truncated;
  if (truncate) truncated = value.substr(0, maxLength);
  // An uncut value is used without a copy. The cut one must be declared outside the condition so
  // that it lives as long as this reference.
  const SString& stored = truncate ? truncated : value;
  int result = truncate ? PSET_LOWERED : 0;
  if (entry->setter) {
    ExtValue argument(stored);
    result |= entry->setter(object, &argument);
  } else if (SString* storage = static_cast<SString*>(typedTarget(i, 's', "setString"))) {
    // The comparison uses the cut text, so setting the same overlong text twice reports a change
    // only the first time, unless defaults are being set.
    if (settingDefaults || *storage != stored) {
      *storage = stored;
      result |= PSET_CHANGED;
    }
  }
  if (result & (PSET_RAISED | PSET_LOWERED)) reportOutOfRange(i, result, ExtValue(value));
  return result;
}

int SimpleAbstractParam::setObjectUnchecked(int i, const ExtObject& value) {
  const ParamEntry* entry = getEntry(i);
  if (entry->flags & PARAM_READONLY) return PSET_READONLY;
  if (!checkObject(i, "setObject")) return 0;
  // This case returns before the setter is considered, so a row with this flag does not use its
  // setter.
  if (entry->flags & PARAM_OBJECTSET) {
    // The held object stays and takes over the new one's contents.
    ExtObject held = getObjectUnchecked(i);
    Param temp;
    ParamInterface* access = held.getParamInterface(temp);
    // An empty held object and one without assign() both end up as -1 and share the error below.
    int assign = access ? access->findId("assign") : -1;
    if (assign < 0) {
      const char* accessName = access ? access->getName() : nullptr;
      logPrintf("SimpleAbstractParam", "setObject", LOG_ERROR, "%s is PARAM_OBJECTSET but no 'assign()' in %s",
                describeProperty(i).c_str(), accessName ? accessName : "Empty");
    } else {
      ExtValue arguments[1] = {ExtValue(value)};
      ExtValue scratch;
      access->call(assign, arguments, &scratch);
    }
    return PSET_CHANGED;
  }
  if (entry->setter) {
    ExtValue argument(value);
    int result = entry->setter(object, &argument);
    if (result & (PSET_RAISED | PSET_LOWERED)) reportOutOfRange(i, result, argument);
    return result;
  }
  // The old object is not compared, so each store counts as a change, even of an equal value.
  ExtObject* storage = static_cast<ExtObject*>(typedTarget(i, 'o', "setObject"));
  if (!storage) return 0;
  *storage = value;
  return PSET_CHANGED;
}

// No limits are read from the type here, so raised or lowered bits can come only from the setter.
int SimpleAbstractParam::setExtValueUnchecked(int i, const ExtValue& value) {
  const ParamEntry* entry = getEntry(i);
  if (entry->flags & PARAM_READONLY) return PSET_READONLY;
  if (!checkObject(i, "setExtValue")) return 0;
  if (entry->setter) {
    ExtValue requested(value);  // the setter may change what value refers to
    int result = entry->setter(object, &requested);
    if (result & (PSET_RAISED | PSET_LOWERED)) reportOutOfRange(i, result, requested);
    return result;
  }
  ExtValue* storage = static_cast<ExtValue*>(typedTarget(i, 'x', "setExtValue"));
  if (!storage) return 0;
  *storage = value;
  return PSET_CHANGED;
}

// --- Defaults and comparison ---

void SimpleAbstractParam::setDefaults() {
  // The old flag is restored instead of cleared, so a setDefault running inside setDefaults would
  // not end the forced writes for the remaining fields.
  bool previous = settingDefaults;
  settingDefaults = true;
  ParamInterface::setDefaults();
  settingDefaults = previous;
}

void SimpleAbstractParam::setDefault(int i) {
  bool previous = settingDefaults;
  settingDefaults = true;
  ParamInterface::setDefault(i);
  settingDefaults = previous;
}

// Plain rows are compared directly in both objects' memory. Rows with a getter, or a null object
// on either side, go through the typed reads with the selection switched to other.
bool SimpleAbstractParam::isEqual(int i, void* other) {
  if (!checkIndex(i, "SimpleAbstractParam", "isEqual")) return false;
  const ParamEntry* entry = getEntry(i);
  char letter = orEmpty(entry->type)[0];
  // Writers compare every field with a default object: plain fields are
  // compared where they lie, without the typed reads.
  if (!entry->function.getter && object && other) {
    // One offset serves both objects, which is why other must be of the target's class.
    const char* a = static_cast<const char*>(object) + entry->offset;
    const char* b = static_cast<const char*>(other) + entry->offset;
    switch (letter) {
      case 'f': return *reinterpret_cast<const double*>(a) == *reinterpret_cast<const double*>(b);
      case 'd': return *reinterpret_cast<const int32_t*>(a) == *reinterpret_cast<const int32_t*>(b);
      case 's': return *reinterpret_cast<const SString*>(a) == *reinterpret_cast<const SString*>(b);
      // Rows with other letters, such as 'o' and 'x', count as equal without a look at their
      // contents.
      default: return true;
    }
  }
  // The typed reads work on the selected object, so each case below reads its own value first,
  // then selects other and reads again.
  void* own = object;
  bool equal = true;
  switch (letter) {
    case 'f': {
      double a = getDouble(i);
      object = other;
      equal = a == getDouble(i);
      break;
    }
    case 's': {
      SString a = getString(i);
      object = other;
      equal = a == getString(i);
      break;
    }
    case 'd': {
      int32_t a = getInt(i);
      object = other;
      equal = a == getInt(i);
      break;
    }
    default: break;
  }
  // Without this, later reads and writes would go to other.
  object = own;
  return equal;
}
