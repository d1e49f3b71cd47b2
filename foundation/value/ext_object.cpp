// foundation/value/ext_object.cpp - ExtObject, a reference to a native object and the ParamInterface that describes it.
#include "foundation/value/ext_object.h"

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "foundation/value/object_wrapper.h"
#include "foundation/param/param.h"
#include <cassert>
#include <cstring>
#include <utility>

// Every class description is polymorphic, so its address leaves the flag bits free.
static_assert(alignof(ParamInterface) >
              (ExtObject::FlagRefCounted | ExtObject::FlagBoundObject | ExtObject::FlagReadOnly));

// The flags live in the low bits of the param address, which its alignment leaves zero. The
// asserts check that neither side spills into the other.
ExtObject::ExtObject(int32_t flags, void* object, ParamInterface* param)
    : object(object), paramAndFlags(reinterpret_cast<uintptr_t>(param) | (static_cast<uintptr_t>(flags) & kFlagBits)) {
  assert((flags & ~static_cast<int32_t>(kFlagBits)) == 0);
  assert((reinterpret_cast<uintptr_t>(param) & kFlagBits) == 0);
  incref();
}

ExtObject& ExtObject::operator=(ExtObject&& other) noexcept {
  // On self-assignment, decref could delete the very object that is to be kept.
  if (this != &other) {
    decref();
    // The counted unit moves over without a count change, and other is left empty with nothing to
    // release.
    object = std::exchange(other.object, nullptr);
    paramAndFlags = std::exchange(other.paramAndFlags, 0);
  }
  return *this;
}

ExtObject ExtObject::refCounted(DestrBase* object, ParamInterface* classParam) {
  return ExtObject(FlagRefCounted | FlagBoundObject, object, classParam);
}

// With no flags the reference does not keep the object alive, so the object must outlive it.
ExtObject ExtObject::uncounted(void* object, ParamInterface* param) { return ExtObject(0, object, param); }

void ExtObject::setReadOnly(bool readOnly) {
  // The bit belongs to this reference alone; others to the same object keep their own setting.
  if (readOnly)
    paramAndFlags |= FlagReadOnly;
  else
    paramAndFlags &= ~static_cast<uintptr_t>(FlagReadOnly);
}

void ExtObject::reset() {
  // Must come before the fields are cleared, since they tell what is to be released.
  decref();
  object = nullptr;
  paramAndFlags = 0;
}

const char* ExtObject::getClassName() const {
  ParamInterface* param = getParam();
  const char* className = param ? param->getName() : nullptr;
  return className ? className : "Empty";
}

bool ExtObject::operator==(const ExtObject& other) const {
  // Equal addresses are not enough, the class names must match too. Flags such as FlagReadOnly do
  // not count.
  return object == other.object && strcmp(getClassName(), other.getClassName()) == 0;
}

ParamInterface* ExtObject::getParamInterface(Param& temp) const {
  ParamInterface* param = getParam();
  if (!(paramAndFlags & FlagBoundObject) || !param) return param;
  // The class table is joined with this object in temp, so the returned pointer is valid only
  // while temp lives and is not set up again.
  temp.setup(param->getParamTable(), object, param->getName());
  return &temp;
}

SString ExtObject::toString() const {
  ParamInterface* param = getParam();
  if (!param) return SString("null");
  Param temp;
  ParamInterface* access = getParamInterface(temp);
  int index = access ? access->findId("toString") : -1;
  // A class with its own toString field decides its text; the generic form below serves the rest.
  if (index >= 0) return access->getString(index);
  SString text;
  text.sprintf("<%s object at %p>", getClassName(), object ? object : static_cast<void*>(param));
  return text;
}

void* ExtObject::getTarget(const char* className, bool throughWrappers, bool warn) const {
  const ExtObject* handle = this;
  while (true) {
    const char* found = handle->getClassName();
    // The name is tested before looking inside, so asking for "_Simulator" yields the barrier
    // itself and "Simulator" the object in it. A barrier around a barrier is named "__Simulator"
    // and takes two steps.
    if (strcmp(found, className) == 0) return handle->object;
    // A wrapper is a counted ObjectWrapper; anything else named "_..." is not looked into.
    const ObjectWrapper* wrapper = nullptr;
    // The flag check must precede the cast: only a counted reference is known to hold a DestrBase,
    // and dynamic_cast on other memory would be undefined.
    if (throughWrappers && found[0] == '_' && (handle->paramAndFlags & FlagRefCounted) && handle->object)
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
  ParamInterface* access = isEmpty() ? nullptr : getParamInterface(temp);
  int index = access ? access->findId(id) : -1;
  // An empty reference and an unknown id both end here, with result untouched.
  if (index < 0) {
    logPrintf("Genotype", "get", LOG_ERROR, "Could not call delegate '%s.%s'",
              isEmpty() ? "NULL" : getClassName(), id);
    return false;
  }
  access->call(index, arguments, result);
  // True means only that the call was made. A barrier that refuses it logs the violation, and this
  // still returns true.
  return true;
}
