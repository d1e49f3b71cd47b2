// foundation/value/barrier_object.h - BarrierObject, the isolation wrapper around a reference into another simulator.
//
// Forwards every access to the wrapped object. While the owner simulator runs
// (its RunningState, read at every access) only fields and procedures flagged
// PARAM_BARRIERFREE may be read, written or called; anything else is refused
// with "Isolation violation: <getting|setting|calling> <Class>.<id>" and a
// neutral result. Names, types and flags pass unchecked.
//
// No reference crosses unguarded, whether the owner runs or not: a Vector or
// Dictionary coming out is an independent copy (through its serialized text),
// any other object comes out behind a new barrier of the same owner, and every
// object going in (set, and the Vector and Dictionary arguments of a call) is
// a copy made from its serialized text, so the two simulator threads never
// share a container.
#pragma once

#include "foundation/value/object_wrapper.h"
#include "foundation/param/param.h"
#include "foundation/param/param_interface.h"
#include "foundation/text/sstring.h"

class RunningState;

class BarrierObject : public ObjectWrapper, public ParamInterface {
 public:
  // Holds a reference to wrapped while it lives. A null owner never runs.
  BarrierObject(const ExtObject& wrapped, const RunningState* owner);

  // A counted reference to a new barrier, as scripts receive it.
  static ExtObject makeHandle(const ExtObject& wrapped, const RunningState* owner);

  int getGroupCount() override { return target->getGroupCount(); }
  int getPropCount() override { return target->getPropCount(); }
  // "_" and the wrapped class's name, e.g. "_Simulator".
  const char* getName() override;
  const char* getDescription() override { return target->getDescription(); }

  const char* getId(int i) override { return target->getId(i); }
  const char* getFieldName(int i) override { return target->getFieldName(i); }
  const char* getType(int i) override { return target->getType(i); }
  const char* getHelp(int i) override { return target->getHelp(i); }
  int getFlags(int i) override { return target->getFlags(i); }
  int getGroup(int i) override { return target->getGroup(i); }
  const char* getGroupName(int g) override { return target->getGroupName(g); }
  int getGroupMember(int g, int n) override { return target->getGroupMember(g, n); }

  // Refused: result is left as it was.
  void call(int i, ExtValue* arguments, ExtValue* result) override;

  // Refused: "", 0, 0.0, an empty reference, null.
  SString getString(int i) override;
  int32_t getInt(int i) override;
  double getDouble(int i) override;
  ExtObject getObject(int i) override;
  ExtValue getExtValue(int i) override;

  // Refused: 0, nothing set.
  int setInt(int i, int32_t value) override;
  int setDouble(int i, double value) override;
  int setString(int i, const SString& value) override;
  int setObject(int i, const ExtObject& value) override;
  int setExtValue(int i, const ExtValue& value) override;

  // A reference handed out of the barrier: empty stays empty, Vector and
  // Dictionary become copies, anything else is wrapped in a new barrier.
  void wrapOut(ExtObject& object) const;
  // A reference handed into the barrier: replaced by the object read back from
  // its serialized text, or emptied when that text gives no object.
  static void copyIn(ExtObject& object);

 private:
  enum Access { GETTING = 0, SETTING = 1, CALLING = 2 };

  // True when the owner is not running or field i is PARAM_BARRIERFREE; otherwise logs the violation.
  bool allowed(int i, Access kind);

  Param boundParam;  // the class table bound to the object, for a FlagBoundObject reference
  ParamInterface* target;
  SString nameText;
  const RunningState* owner;  // not owned
};
