// foundation/value/script_handle.cpp - ScriptHandle, a counted script reference to a native object that scripts may outlive.
#include "foundation/value/script_handle.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"

ScriptHandle::ScriptHandle(void* target, Param& classParam)
    : access(classParam.getParamTable(), target, classParam.getName()) {}

void* ScriptHandle::targetOf(const ExtValue& value, const char* className, bool warn) {
  return find(value, className, warn, false);
}

void* ScriptHandle::targetOfShared(const ExtValue& value, const char* className, bool warn) {
  return find(value, className, warn, true);
}

void* ScriptHandle::find(const ExtValue& value, const char* className, bool warn, bool countedIsTarget) {
  void* found = value.getObjectTarget(className, warn);
  if (!found || !(value.getObject().getFlags() & ExtObject::FlagRefCounted)) return found;  // a bound native object
  const ScriptHandle* handle = dynamic_cast<const ScriptHandle*>(static_cast<DestrBase*>(found));
  if (!handle) return countedIsTarget ? found : nullptr;
  if (handle->isExpired()) logPrintf(className, "fromObject", LOG_ERROR, "The %s object was deleted", className);
  return handle->getTarget();
}

bool ScriptHandle::GuardedParam::alive(int i) {
  if (getSelected()) return true;
  const char* id = getId(i);
  logPrintf(getName(), id ? id : "?", LOG_ERROR, "The %s object was deleted", getName());
  return false;
}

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
