// foundation/value/script_handle.cpp - ScriptHandle, a counted script reference to a native object that scripts may outlive.
#include "foundation/value/script_handle.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"

ScriptHandle::ScriptHandle(void* target, Param& classParam)
    : access(classParam.getParamTable(), target, classParam.getName()) {}

void* ScriptHandle::targetOf(const ExtValue& value, const char* className, bool warn) {
  void* found = value.getObjectTarget(className, warn);
  if (!found) return nullptr;
  ExtObject object = value.getObject();
  if (!(object.getFlags() & ExtObject::FlagRefCounted)) return found;  // a bound native object
  const ScriptHandle* handle = dynamic_cast<const ScriptHandle*>(static_cast<DestrBase*>(found));
  if (!handle) return nullptr;
  if (handle->isExpired()) logPrintf(className, "fromObject", LOG_ERROR, "The %s object was deleted", className);
  return handle->getTarget();
}

bool ScriptHandle::GuardedParam::alive(int i) {
  if (getSelected()) return true;
  const char* id = getId(i);
  logPrintf(getName(), id ? id : "?", LOG_ERROR, "The %s object was deleted", getName());
  return false;
}

const char* ScriptHandle::GuardedParam::getType(int i) {
  const char* type = Param::getType(i);
  if (getSelected() || !type || type[0] == 'p') return type;
  return "x";
}

void ScriptHandle::GuardedParam::call(int i, ExtValue* arguments, ExtValue* result) {
  if (alive(i))
    Param::call(i, arguments, result);
  else
    result->setNull();
}

SString ScriptHandle::GuardedParam::getString(int i) { return alive(i) ? Param::getString(i) : SString(); }
int32_t ScriptHandle::GuardedParam::getInt(int i) { return alive(i) ? Param::getInt(i) : 0; }
double ScriptHandle::GuardedParam::getDouble(int i) { return alive(i) ? Param::getDouble(i) : 0; }
ExtObject ScriptHandle::GuardedParam::getObject(int i) { return alive(i) ? Param::getObject(i) : ExtObject(); }
ExtValue ScriptHandle::GuardedParam::getExtValue(int i) { return alive(i) ? Param::getExtValue(i) : ExtValue(); }
int ScriptHandle::GuardedParam::setInt(int i, int32_t value) { return alive(i) ? Param::setInt(i, value) : 0; }
int ScriptHandle::GuardedParam::setDouble(int i, double value) { return alive(i) ? Param::setDouble(i, value) : 0; }
int ScriptHandle::GuardedParam::setString(int i, const SString& value) {
  return alive(i) ? Param::setString(i, value) : 0;
}
int ScriptHandle::GuardedParam::setObject(int i, const ExtObject& value) {
  return alive(i) ? Param::setObject(i, value) : 0;
}
int ScriptHandle::GuardedParam::setExtValue(int i, const ExtValue& value) {
  return alive(i) ? Param::setExtValue(i, value) : 0;
}

ExtObject ScriptAnchor::get(void* target, Param& classParam) {
  if (handle.isEmpty() || handle.isExpired()) {
    ScriptHandle* made = new ScriptHandle(target, classParam);
    handle = ExtObject(ExtObject::FlagRefCounted, static_cast<DestrBase*>(made), made->getAccess());
  }
  return handle;
}

void ScriptAnchor::expire() {
  if (handle.isEmpty()) return;
  static_cast<ScriptHandle*>(static_cast<DestrBase*>(handle.getObject()))->expire();
  handle.reset();
}
