// foundation/value/ext_object.h - ExtObject, a reference to a native object and the ParamInterface that describes it.
//
// Flags decide how the pair is used:
//   FlagRefCounted  object is a DestrBase and this reference holds one unit of its count;
//   FlagBoundObject param is a class description shared by all objects of the class:
//                   access goes through a temporary Param over param's table bound to object;
//   FlagReadOnly    only read-only-flagged members may be used (enforced by the VM).
// A reference-counted object is stored by its DestrBase address, so classes keep
// DestrBase as their first base and native code may cast the target back.
// A reference without param is empty (null) wherever values are compared or printed.
// The flags live in the low bits of the param pointer (class descriptions are
// polymorphic, so aligned), which keeps a reference at two words.
#pragma once

#include "foundation/text/sstring.h"
#include "foundation/value/destr_base.h"
#include <cstdint>
#include <utility>

class ExtValue;
class Param;
class ParamInterface;

class ExtObject {
 public:
  enum Flags : int32_t {
    FlagRefCounted = 1,
    FlagBoundObject = 2,
    FlagReadOnly = 4,
  };

  ExtObject() = default;
  // A reference with explicit flags (of Flags only); FlagRefCounted takes a unit of object's count.
  ExtObject(int32_t flags, void* object, ParamInterface* param);
  ExtObject(const ExtObject& other) : object(other.object), paramAndFlags(other.paramAndFlags) { incref(); }
  ExtObject(ExtObject&& other) noexcept
      : object(std::exchange(other.object, nullptr)), paramAndFlags(std::exchange(other.paramAndFlags, 0)) {}
  ExtObject& operator=(const ExtObject& other) {
    // The same counted object again: its count would go up and down by one.
    if (sharesCount(other)) {
      paramAndFlags = other.paramAndFlags;
      return *this;
    }
    other.incref();  // first, so that assigning a reference to itself keeps the object
    decref();
    object = other.object;
    paramAndFlags = other.paramAndFlags;
    return *this;
  }
  ExtObject& operator=(ExtObject&& other) noexcept;
  ~ExtObject() { decref(); }

  // An object created by a script: counted, described by its class's shared Param.
  static ExtObject refCounted(DestrBase* object, ParamInterface* classParam);
  // An object owned elsewhere (must outlive the reference), param used directly.
  static ExtObject uncounted(void* object, ParamInterface* param);

  int32_t getFlags() const { return static_cast<int32_t>(paramAndFlags & kFlagBits); }
  void* getObject() const { return object; }
  ParamInterface* getParam() const { return reinterpret_cast<ParamInterface*>(paramAndFlags & ~kFlagBits); }
  bool isEmpty() const { return paramAndFlags <= kFlagBits; }
  bool isReadOnly() const { return (paramAndFlags & FlagReadOnly) != 0; }
  // A counted object that reports its native target gone (DestrBase::isExpired).
  // Inline: views check their owner on every access.
  bool isExpired() const {
    return (paramAndFlags & FlagRefCounted) && object && static_cast<const DestrBase*>(object)->isExpired();
  }
  void setReadOnly(bool readOnly);
  // Releases the reference and empties this one.
  void reset();

  // Inline: script values copy references on nearly every machine step.
  void incref() const {
    if ((paramAndFlags & FlagRefCounted) && object) static_cast<DestrBase*>(object)->incref();
  }
  void decref() const {
    if ((paramAndFlags & FlagRefCounted) && object) {
      DestrBase* counted = static_cast<DestrBase*>(object);
      if (counted->decref()) delete counted;
    }
  }

  // Releases and empties the reference unless it is the last unit of a
  // counted object's count: deleting the object may run code (a script
  // destructor) that a caller running none must leave to others. False, this
  // unchanged, when it is.
  bool releaseUnlessLast() {
    if ((paramAndFlags & FlagRefCounted) && object && !static_cast<DestrBase*>(object)->decrefUnlessLast())
      return false;
    object = nullptr;
    paramAndFlags = 0;
    return true;
  }
  // operator= under the same rule for the reference it replaces.
  bool assignUnlessLast(const ExtObject& other) {
    if (!sharesCount(other)) {
      // Nothing is deleted here, so other (even one held by this object) stays alive.
      if (!releaseUnlessLast()) return false;
      other.incref();
      object = other.object;
    }
    paramAndFlags = other.paramAndFlags;
    return true;
  }

  // Same object pointer and same class name ("Empty" standing for no param).
  bool operator==(const ExtObject& other) const;
  bool operator!=(const ExtObject& other) const { return !(*this == other); }

  // The interface to use for access: for FlagBoundObject, temp rebound to this
  // object over param's table; otherwise param itself (may be null).
  ParamInterface* getParamInterface(Param& temp) const;

  // param's getName, or "Empty" when there is none.
  const char* getClassName() const;

  // "null", the class's "toString" field, or "<Class object at %p>".
  SString toString() const;

  // object when the class name matches; through wrappers (class names starting
  // with "_") when asked; else null with the warning "%s object expected, %s found".
  void* getTarget(const char* className, bool throughWrappers, bool warn) const;

  // Calls member id with the arguments (last argument first); false with an
  // error when there is no param or no such member.
  bool callDelegate(const char* id, ExtValue* arguments, ExtValue* result) const;

 private:
  // The same object, counted alike: the references stand for the same units.
  bool sharesCount(const ExtObject& other) const {
    return object == other.object && ((paramAndFlags ^ other.paramAndFlags) & FlagRefCounted) == 0;
  }

  static constexpr uintptr_t kFlagBits = FlagRefCounted | FlagBoundObject | FlagReadOnly;

  void* object = nullptr;
  uintptr_t paramAndFlags = 0;  // the ParamInterface address, or-ed with the flags
};
static_assert(sizeof(ExtObject) == 16, "a reference is two words");
