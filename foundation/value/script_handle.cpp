// foundation/value/script_handle.cpp - ScriptHandle, a counted script reference to a native object that scripts may outlive.
#include "foundation/value/script_handle.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"
#include <vector>

// Forwards everything to the target while it lives; afterwards it shows the
// fields kept at expiry, and every access logs the error.
class ScriptHandle::ForwardingInterface : public ParamInterface {
 public:
  // Runs while the handle itself is still being constructed, so it only stores the reference. The
  // handle owns this object, so the reference stays valid for as long as it is used.
  explicit ForwardingInterface(ScriptHandle& handle) : handle(handle) {}

  // Called while the target still lives, before the handle lets go of it.
  void keepFields() {
    ParamInterface* t = target();
    int count = t ? t->getPropCount() : 0;
    for (int i = 0; i < count; i++) {
      // The id and type are copied into strings, since the target's own pointers may not outlive
      // it. A field of type "d" is kept as "x", while a type starting with 'p' is kept whole.
      const char* id = t->getId(i);
      const char* type = t->getType(i);
      if (!id) break;
      // As a class table's expired handle: procedures stay callable, values read as untyped.
      fields.push_back({id, type && type[0] == 'p' ? type : "x", t->getFlags(i)});
    }
  }

  int getGroupCount() override { return alive() ? target()->getGroupCount() : 0; }
  // After expiry the count covers the kept fields, so indexes found before expiry still name the
  // same fields if the target's list hasn't changed since.
  int getPropCount() override { return alive() ? target()->getPropCount() : (int)fields.size(); }
  // Read from the handle's copy even while the target lives, so the name is the same before and
  // after expiry.
  const char* getName() override { return handle.className.c_str(); }
  const char* getLongName() override { return alive() ? target()->getLongName() : getName(); }
  const char* getDescription() override { return alive() ? target()->getDescription() : nullptr; }
  // Questions about the fields use the silent alive(); only access to a particular field's value,
  // call or default goes through alive(i), which logs.
  const char* getId(int i) override { return alive() ? target()->getId(i) : kept(i, &Field::id); }
  const char* getFieldName(int i) override { return alive() ? target()->getFieldName(i) : kept(i, &Field::id); }
  const char* getType(int i) override { return alive() ? target()->getType(i) : kept(i, &Field::type); }
  const char* getHelp(int i) override { return alive() ? target()->getHelp(i) : nullptr; }
  int getFlags(int i) override {
    if (alive()) return target()->getFlags(i);
    return i >= 0 && i < (int)fields.size() ? fields[i].flags : 0;
  }
  int getGroup(int i) override { return alive() ? target()->getGroup(i) : 0; }
  const char* getGroupName(int g) override { return alive() ? target()->getGroupName(g) : nullptr; }
  int getGroupMember(int g, int n) override { return alive() ? target()->getGroupMember(g, n) : -9999; }

  // The result is set to null on an expired handle, so the caller doesn't go on with whatever it
  // held before.
  void call(int i, ExtValue* arguments, ExtValue* result) override {
    if (alive(i))
      target()->call(i, arguments, result);
    else
      result->setNull();
  }
  SString getString(int i) override { return alive(i) ? target()->getString(i) : SString(); }
  int32_t getInt(int i) override { return alive(i) ? target()->getInt(i) : 0; }
  double getDouble(int i) override { return alive(i) ? target()->getDouble(i) : 0; }
  ExtObject getObject(int i) override { return alive(i) ? target()->getObject(i) : ExtObject(); }
  ExtValue getExtValue(int i) override { return alive(i) ? target()->getExtValue(i) : ExtValue(); }
  // An expired handle drops the value and returns 0, as the other setters do.
  int setInt(int i, int32_t value) override { return alive(i) ? target()->setInt(i, value) : 0; }
  int setDouble(int i, double value) override { return alive(i) ? target()->setDouble(i, value) : 0; }
  int setString(int i, const SString& value) override { return alive(i) ? target()->setString(i, value) : 0; }
  int setObject(int i, const ExtObject& value) override { return alive(i) ? target()->setObject(i, value) : 0; }
  int setExtValue(int i, const ExtValue& value) override { return alive(i) ? target()->setExtValue(i, value) : 0; }
  void setDefaults() override {
    if (alive()) target()->setDefaults();
  }
  void setDefault(int i) override {
    if (alive(i)) target()->setDefault(i);
  }
  // A living target does its own lookup; afterwards the inherited search has the kept ids to work
  // with.
  int findIdN(const char* text, int n) override {
    return alive() ? target()->findIdN(text, n) : ParamInterface::findIdN(text, n);
  }

 private:
  struct Field {
    std::string id, type;
    int flags;
  };

  // Casting straight from void* is valid because the constructor for this kind of target stored a
  // ParamInterface pointer.
  ParamInterface* target() { return static_cast<ParamInterface*>(handle.getTarget()); }
  bool alive() const { return handle.getTarget() != nullptr; }
  // True when the target is there; otherwise logs the error for field i.
  bool alive(int i) {
    if (alive()) return true;
    const char* id = kept(i, &Field::id);
    logPrintf(getName(), id ? id : "?", LOG_ERROR, "The %s object was deleted", getName());
    return false;
  }
  // The member pointer picks id or type. An index out of range gives null, and the returned text
  // belongs to fields.
  const char* kept(int i, std::string Field::*text) const {
    return i >= 0 && i < (int)fields.size() ? (fields[i].*text).c_str() : nullptr;
  }

  ScriptHandle& handle;
  std::vector<Field> fields;  // kept at expiry
};

// Binds the class table to the target. forwarding stays null, and that is how getAccess() and
// expire() recognise this kind of handle.
ScriptHandle::ScriptHandle(void* target, Param& classParam)
    : access(classParam.getParamTable(), target, classParam.getName()) {}

// className must be declared before access, since access is built from its text. The null table is
// never consulted: access only holds the selection that getTarget() reads.
ScriptHandle::ScriptHandle(ParamInterface& target)
    : className(target.getName() ? target.getName() : ""),
      access(nullptr, &target, className.c_str()),
      forwarding(std::make_unique<ForwardingInterface>(*this)) {}

// Defined here because unique_ptr needs the complete ForwardingInterface to delete it.
ScriptHandle::~ScriptHandle() = default;

void ScriptHandle::expire() {
  // Must come before the selection is cleared, as the fields are read through the target. The
  // getTarget() test keeps a second expire() from adding them twice.
  if (forwarding && getTarget()) forwarding->keepFields();
  access.select(nullptr);
}

// The pointer stays valid for the handle's whole life, before and after expiry, so values holding
// it need no update when the target goes.
ParamInterface* ScriptHandle::getAccess() {
  if (forwarding) return forwarding.get();
  return &access;
}

void* ScriptHandle::targetOf(const ExtValue& value, const char* className, bool warn) {
  return find(value, className, warn, false);
}

void* ScriptHandle::targetOfShared(const ExtValue& value, const char* className, bool warn) {
  return find(value, className, warn, true);
}

// Resolves a value in steps: the class is checked first, an uncounted object is returned directly,
// and a counted one is either a handle to look through or an object in its own right.
void* ScriptHandle::find(const ExtValue& value, const char* className, bool warn, bool countedIsTarget) {
  void* found = value.getObjectTarget(className, warn);
  if (!found || !(value.getObject().getFlags() & ExtObject::FlagRefCounted)) return found;  // a bound native object
  // The pointer was stored as a DestrBase, so it must be cast back to that before dynamic_cast can
  // tell a handle from another counted object.
  const ScriptHandle* handle = dynamic_cast<const ScriptHandle*>(static_cast<DestrBase*>(found));
  if (!handle) return countedIsTarget ? found : nullptr;
  // Logged even when warn is false; the null target is then returned.
  if (handle->isExpired()) logPrintf(className, "fromObject", LOG_ERROR, "The %s object was deleted", className);
  return handle->getTarget();
}

bool ScriptHandle::GuardedParam::alive(int i) {
  if (getSelected()) return true;
  const char* id = getId(i);
  logPrintf(getName(), id ? id : "?", LOG_ERROR, "The %s object was deleted", getName());
  return false;
}

// Procedures keep their type after expiry so that a call still reaches call(), which logs the
// error and gives null.
const char* ScriptHandle::GuardedParam::getTypeUnchecked(int i) {
  const char* type = Param::getTypeUnchecked(i);
  if (getSelected() || !type || type[0] == 'p') return type;
  return "x";
}

void ScriptHandle::GuardedParam::call(int i, ExtValue* arguments, ExtValue* result) {
  if (alive(i))
    Param::call(i, arguments, result);
  else
    result->setNull();
}

const ParamEntry* ScriptHandle::GuardedParam::getProcedureRow(int i) {
  const ParamEntry* row = Param::getProcedureRow(i);
  // A null row for a class procedure leaves the caller to go through call(), where the target is
  // checked.
  return row && !row->function.classProcedure ? row : nullptr;
}

// This and the accessors below check the selection at each access, so a field looked up before
// expiry is still refused afterwards.
SString ScriptHandle::GuardedParam::getStringUnchecked(int i) {
  return alive(i) ? Param::getStringUnchecked(i) : SString();
}
int32_t ScriptHandle::GuardedParam::getIntUnchecked(int i) { return alive(i) ? Param::getIntUnchecked(i) : 0; }
double ScriptHandle::GuardedParam::getDoubleUnchecked(int i) { return alive(i) ? Param::getDoubleUnchecked(i) : 0; }
ExtObject ScriptHandle::GuardedParam::getObjectUnchecked(int i) {
  return alive(i) ? Param::getObjectUnchecked(i) : ExtObject();
}
ExtValue ScriptHandle::GuardedParam::getExtValueUnchecked(int i) {
  return alive(i) ? Param::getExtValueUnchecked(i) : ExtValue();
}
int ScriptHandle::GuardedParam::setIntUnchecked(int i, int32_t value) {
  return alive(i) ? Param::setIntUnchecked(i, value) : 0;
}
int ScriptHandle::GuardedParam::setDoubleUnchecked(int i, double value) {
  return alive(i) ? Param::setDoubleUnchecked(i, value) : 0;
}
int ScriptHandle::GuardedParam::setStringUnchecked(int i, const SString& value) {
  return alive(i) ? Param::setStringUnchecked(i, value) : 0;
}
int ScriptHandle::GuardedParam::setObjectUnchecked(int i, const ExtObject& value) {
  return alive(i) ? Param::setObjectUnchecked(i, value) : 0;
}
int ScriptHandle::GuardedParam::setExtValueUnchecked(int i, const ExtValue& value) {
  return alive(i) ? Param::setExtValueUnchecked(i, value) : 0;
}

ExtObject ScriptAnchor::keep(ScriptHandle* made) {
  // The cast to DestrBase comes before the pointer is stored untyped, because expire(), isLive()
  // and find() cast back from exactly that type. Assigning also drops the anchor's reference to an
  // earlier, expired handle.
  handle = ExtObject(ExtObject::FlagRefCounted, static_cast<DestrBase*>(made), made->getAccess());
  return handle;
}

void ScriptAnchor::expire() {
  // Empty when no script ever asked for the object, or when it has already been expired.
  if (handle.isEmpty()) return;
  // Expiring comes before the reset: script variables may keep the handle alive after the anchor
  // drops its reference, and they must find it cut off from the target.
  static_cast<ScriptHandle*>(static_cast<DestrBase*>(handle.getObject()))->expire();
  handle.reset();
}
