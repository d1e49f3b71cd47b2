// foundation/value/barrier_object.cpp - BarrierObject, the isolation wrapper around a reference into another simulator.
#include "foundation/value/barrier_object.h"

#include "foundation/log/log.h"
#include "foundation/param/procedure_signature.h"
#include "foundation/platform/running_state.h"
#include "foundation/value/value_serializer_hook.h"
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Indexed by Access, so the order must follow GETTING, SETTING, CALLING.
const char* const accessTexts[] = {"getting", "setting", "calling"};

// Containers that cross as copies instead of behind a barrier.
bool isCopiedClass(const ExtObject& object) {
  // getClassName gives "Empty" for an empty reference, so strcmp gets a real string and the answer
  // is false.
  const char* name = object.getClassName();
  return strcmp(name, "Vector") == 0 || strcmp(name, "Dictionary") == 0;
}

// The value read back from value's serialized text; null when the text cannot be read.
ExtValue copyThroughText(const ExtValue& value) {
  SString text = serializeValue(value, 0);
  ExtValue copy;
  if (!copy.deserialize(text.c_str())) copy.setNull();  // a failed read may leave a partial value
  return copy;
}

// The object read back from object's serialized text, or an empty reference.
ExtObject objectThroughText(const ExtObject& object) {
  ExtValue copy = copyThroughText(ExtValue(object));
  return copy.getType() == TypeObject ? copy.asObject() : ExtObject();
}

}  // namespace

BarrierObject::BarrierObject(const ExtObject& wrappedObject, const RunningState* owner) : owner(owner) {
  wrapped = wrappedObject;
  // For a bound reference this fills boundParam and returns its address; otherwise it returns the
  // object's own interface. It uses the members wrapped and boundParam, not the argument or a
  // local, because target must stay valid as long as the barrier lives.
  ParamInterface* access = wrapped.getParamInterface(boundParam);
  target = access ? access : &boundParam;  // an empty reference: boundParam stays an empty table
}

ExtObject BarrierObject::makeHandle(const ExtObject& wrapped, const RunningState* owner) {
  BarrierObject* barrier = new BarrierObject(wrapped, owner);
  // Both casts matter: the class has two bases at different addresses, and ExtObject keeps the
  // object as a void pointer that getTarget later casts back to DestrBase. Without
  // FlagBoundObject, getParamInterface returns the barrier itself, so accesses go through the
  // guarded methods.
  return ExtObject(ExtObject::FlagRefCounted, static_cast<DestrBase*>(barrier), static_cast<ParamInterface*>(barrier));
}

// The result points into nameText, which each call rewrites. The leading "_" is what
// ExtObject::getTarget looks for before it searches inside a wrapper.
const char* BarrierObject::getName() {
  const char* name = target->getName();
  nameText = "_";
  nameText += name ? name : "";
  return nameText.c_str();
}

bool BarrierObject::allowed(int i, Access kind) {
  if (!owner || !owner->isRunning()) return true;
  if (target->getFlags(i) & PARAM_BARRIERFREE) return true;
  const char* className = target->getName();
  const char* id = target->getId(i);
  // A field without an id is named by its index in the message.
  SString idText = id ? SString(id) : SString::valueOf(i);
  logPrintf("BarrierObject", "access", LOG_ERROR, "Isolation violation: %s %s.%s", accessTexts[kind],
            className ? className : "", idText.c_str());
  return false;
}

void BarrierObject::wrapOut(ExtObject& object) const {
  // Without this check an empty reference would come out as a non-empty barrier around nothing.
  if (object.isEmpty()) return;
  if (isCopiedClass(object))
    object = objectThroughText(object);
  else
    object = makeHandle(object, owner);
}

void BarrierObject::copyIn(ExtObject& object) { object = objectThroughText(object); }

// --- Guarded operations ---

void BarrierObject::call(int i, ExtValue* arguments, ExtValue* result) {
  if (!allowed(i, CALLING)) return;
  // Containers must not be shared with the other simulator's thread; other
  // arguments pass as they are.
  int count = arguments ? std::max(procedureArgumentCount(target->getType(i)), 0) : 0;
  // Stays empty while no container argument is found, and the call then uses the caller's array
  // directly.
  std::vector<ExtValue> copies;
  for (int k = 0; k < count; k++) {
    const ExtValue& argument = arguments[k];
    if (argument.getType() != TypeObject || !isCopiedClass(argument.asObject())) continue;
    // The first container copies the whole argument array, and later ones only replace their own
    // slot. With three arguments and a Vector in slot 1, the target receives three values of which
    // slot 1 is a separate copy, and the caller's array still holds the original Vector.
    if (copies.empty()) copies.assign(arguments, arguments + count);
    copies[k] = copyThroughText(argument);
  }
  target->call(i, copies.empty() ? arguments : copies.data(), result);
  // The result may be null, and only an object needs handling. A returned Vector or Dictionary is
  // replaced by a copy, any other object by a new barrier.
  if (result && result->getType() == TypeObject) {
    ExtObject object = result->asObject();
    wrapOut(object);
    result->setObject(object);
  }
}

SString BarrierObject::getString(int i) { return allowed(i, GETTING) ? target->getString(i) : SString(); }

int32_t BarrierObject::getInt(int i) { return allowed(i, GETTING) ? target->getInt(i) : 0; }

double BarrierObject::getDouble(int i) { return allowed(i, GETTING) ? target->getDouble(i) : 0.0; }

ExtObject BarrierObject::getObject(int i) {
  if (!allowed(i, GETTING)) return ExtObject();
  ExtObject object = target->getObject(i);
  wrapOut(object);
  return object;
}

ExtValue BarrierObject::getExtValue(int i) {
  if (!allowed(i, GETTING)) return ExtValue();
  ExtValue value = target->getExtValue(i);
  // Values of other types hold no reference and leave unchanged.
  if (value.getType() == TypeObject) {
    ExtObject object = value.asObject();
    wrapOut(object);
    value.setObject(object);
  }
  return value;
}

int BarrierObject::setInt(int i, int32_t value) { return allowed(i, SETTING) ? target->setInt(i, value) : 0; }

int BarrierObject::setDouble(int i, double value) { return allowed(i, SETTING) ? target->setDouble(i, value) : 0; }

int BarrierObject::setString(int i, const SString& value) {
  return allowed(i, SETTING) ? target->setString(i, value) : 0;
}

int BarrierObject::setObject(int i, const ExtObject& value) {
  if (!allowed(i, SETTING)) return 0;
  // Works on a local reference, so the caller's own one is not replaced. When the serialized text
  // gives no object, the target is set to an empty reference.
  ExtObject copy = value;
  copyIn(copy);
  return target->setObject(i, copy);
}

int BarrierObject::setExtValue(int i, const ExtValue& value) {
  if (!allowed(i, SETTING)) return 0;
  // Only objects take the way through text. If that text cannot be read, the target receives null.
  if (value.getType() != TypeObject) return target->setExtValue(i, value);
  return target->setExtValue(i, copyThroughText(value));
}
