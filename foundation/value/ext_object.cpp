// foundation/value/ext_object.cpp - ExtObject, a reference to a native object and the ParamInterface that describes
// it.
#include "foundation/value/ext_object.h"

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "foundation/value/object_wrapper.h"
#include "foundation/param/param.h"
#include <cstring>
#include <utility>

ExtObject::ExtObject(int32_t flags, void* object, ParamInterface* param)
    : flags(flags), object(object), param(param) {
  incref();
}

ExtObject::ExtObject(ExtObject&& other) noexcept
    : flags(std::exchange(other.flags, 0)),
      object(std::exchange(other.object, nullptr)),
      param(std::exchange(other.param, nullptr)) {}

ExtObject& ExtObject::operator=(ExtObject&& other) noexcept {
  if (this != &other) {
    decref();
    flags = std::exchange(other.flags, 0);
    object = std::exchange(other.object, nullptr);
    param = std::exchange(other.param, nullptr);
  }
  return *this;
}

ExtObject ExtObject::refCounted(DestrBase* object, ParamInterface* classParam) {
  return ExtObject(FlagRefCounted | FlagBoundObject, object, classParam);
}

ExtObject ExtObject::uncounted(void* object, ParamInterface* param) { return ExtObject(0, object, param); }

void ExtObject::setReadOnly(bool readOnly) {
  if (readOnly)
    flags |= FlagReadOnly;
  else
    flags &= ~FlagReadOnly;
}

void ExtObject::reset() {
  decref();
  flags = 0;
  object = nullptr;
  param = nullptr;
}

const char* ExtObject::getClassName() const {
  const char* className = param ? param->getName() : nullptr;
  return className ? className : "Empty";
}

bool ExtObject::operator==(const ExtObject& other) const {
  return object == other.object && strcmp(getClassName(), other.getClassName()) == 0;
}

ParamInterface* ExtObject::getParamInterface(Param& temp) const {
  if ((flags & FlagBoundObject) && param) {
    temp.setup(param->getParamTable(), object, param->getName());
    return &temp;
  }
  return param;
}

SString ExtObject::toString() const {
  if (!param) return SString("null");
  Param temp;
  ParamInterface* access = getParamInterface(temp);
  int index = access ? access->findId("toString") : -1;
  if (index >= 0) return access->getString(index);
  SString text;
  text.sprintf("<%s object at %p>", getClassName(), object ? object : static_cast<void*>(param));
  return text;
}

bool ExtObject::isExpired() const {
  return (flags & FlagRefCounted) && object && static_cast<const DestrBase*>(object)->isExpired();
}

void* ExtObject::getTarget(const char* className, bool throughWrappers, bool warn) const {
  const ExtObject* handle = this;
  while (true) {
    const char* found = handle->getClassName();
    if (strcmp(found, className) == 0) return handle->object;
    // A wrapper is a counted ObjectWrapper; anything else named "_..." is not looked into.
    const ObjectWrapper* wrapper = nullptr;
    if (throughWrappers && found[0] == '_' && (handle->flags & FlagRefCounted) && handle->object)
      wrapper = dynamic_cast<const ObjectWrapper*>(static_cast<DestrBase*>(handle->object));
    if (!wrapper) {
      if (warn) logPrintf("ExtValue", "getObjectTarget", LOG_WARN, "%s object expected, %s found", className, found);
      return nullptr;
    }
    handle = &wrapper->wrapped;
  }
}

bool ExtObject::callDelegate(const char* id, ExtValue* arguments, ExtValue* result) const {
  Param temp;
  ParamInterface* access = param ? getParamInterface(temp) : nullptr;
  int index = access ? access->findId(id) : -1;
  if (index < 0) {
    logPrintf("Genotype", "get", LOG_ERROR, "Could not call delegate '%s.%s'",
              param ? getClassName() : "NULL", id);
    return false;
  }
  access->call(index, arguments, result);
  return true;
}
