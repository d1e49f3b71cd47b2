// foundation/value/script_handle.h - ScriptHandle, a counted script reference to a native object that scripts may outlive.
//
// Creatures, populations and body records are owned by the simulation, yet
// scripts keep their values in variables. Such an object owns one ScriptAnchor;
// the anchor makes a single ScriptHandle on first use and hands out counted
// references to it, so every script value of the object is the same handle.
// When the object dies the anchor expires the handle: from then on every read
// gives null, every write and call does nothing, and each logs an error, so a
// stale value never reaches freed memory. Views into the object's fields (XYZ,
// Orient) keep the handle as their owner and check it the same way.
// Classes whose objects a script may also own (Model, Geno, Part) hand out a
// counted object of their own for those and a handle for the ones owned
// natively; targetOfShared reads both.
// An object that is its own property interface, with fields that change at
// run time (ExpProperties, GenMan), has no class table to bind: its handle
// forwards to the object's interface instead and, on expiring, keeps the ids
// and types of the fields, so that a later access finds its field and logs
// the error as for a class table.
#pragma once

#include "foundation/param/param.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include <memory>
#include <string>

class ScriptHandle : public DestrBase {
 public:
  ScriptHandle(void* target, Param& classParam);
  // target is its own interface (see above).
  explicit ScriptHandle(ParamInterface& target);
  ~ScriptHandle() override;

  // Null once the target is gone.
  void* getTarget() const { return access.getSelected(); }
  bool isExpired() const override { return getTarget() == nullptr; }
  void expire();
  // The interface script values use.
  ParamInterface* getAccess();

  // The target behind a script value of class className, or null (with the
  // usual warning for another class, an error for an expired handle).
  static void* targetOf(const ExtValue& value, const char* className, bool warn);
  // As targetOf, but a counted object that is no handle is its own target.
  static void* targetOfShared(const ExtValue& value, const char* className, bool warn);

 private:
  // The target behind value; a counted object that is no handle is its own
  // target when countedIsTarget is set, else refused.
  static void* find(const ExtValue& value, const char* className, bool warn, bool countedIsTarget);

  // The class table bound to the target; refuses every access once expired.
  class GuardedParam : public Param {
   public:
    using Param::Param;
    void call(int i, ExtValue* arguments, ExtValue* result) override;
    // Only the target's procedures, which run on the selection (null once
    // expired): a class procedure kept by a caller would run past the check.
    const ParamEntry* getProcedureRow(int i) override;

   protected:
    // Once expired, every value field reads as untyped, so typed reads give null too.
    const char* getTypeUnchecked(int i) override;
    // Every read checks the target first: nothing is read in place.
    const void* getPlainField(int, char&) override { return nullptr; }
    SString getStringUnchecked(int i) override;
    int32_t getIntUnchecked(int i) override;
    double getDoubleUnchecked(int i) override;
    ExtObject getObjectUnchecked(int i) override;
    ExtValue getExtValueUnchecked(int i) override;
    int setIntUnchecked(int i, int32_t value) override;
    int setDoubleUnchecked(int i, double value) override;
    int setStringUnchecked(int i, const SString& value) override;
    int setObjectUnchecked(int i, const ExtObject& value) override;
    int setExtValueUnchecked(int i, const ExtValue& value) override;

   private:
    // True when the target is there; otherwise logs the error for field i.
    bool alive(int i);
  };

  class ForwardingInterface;

  std::string className;  // of a self-interface target, which takes its name along when it goes
  GuardedParam access;    // bound to the target; for a self-interface target only its selection is used
  std::unique_ptr<ForwardingInterface> forwarding;  // for a self-interface target
};

// The one handle of a native object; expires it when the object goes.
class ScriptAnchor {
 public:
  ScriptAnchor() = default;
  ScriptAnchor(const ScriptAnchor&) = delete;
  ScriptAnchor& operator=(const ScriptAnchor&) = delete;
  ~ScriptAnchor() { expire(); }

  // A counted reference to target's handle (made on first use). Inline, the
  // handle read without dispatch: a script reaches a native object through here.
  ExtObject get(void* target, Param& classParam) {
    return isLive() ? handle : keep(new ScriptHandle(target, classParam));
  }
  // The same with the class description asked for only when the handle is
  // made: a function-local static's guard is not passed on every read.
  ExtObject get(void* target, Param& (*classParam)()) {
    return isLive() ? handle : keep(new ScriptHandle(target, classParam()));
  }
  // The same for a target that is its own interface.
  ExtObject get(ParamInterface& target) { return isLive() ? handle : keep(new ScriptHandle(target)); }
  // Cuts every script value off the target; a later get makes a new handle.
  void expire();

 private:
  ExtObject keep(ScriptHandle* made);
  // A handle is kept and not expired.
  bool isLive() const {
    return !handle.isEmpty() &&
           static_cast<const ScriptHandle*>(static_cast<DestrBase*>(handle.getObject()))->getTarget() != nullptr;
  }

  ExtObject handle;
};
