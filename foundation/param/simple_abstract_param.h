// foundation/param/simple_abstract_param.h - SimpleAbstractParam, ParamInterface over rows bound to one target object.
//
// Fields are read and written in the target's memory at the row's offset, or
// through the row's getter and setter. Numbers and strings are clamped to their
// type strings' limits; every adjustment is stored, returned as PSET_RAISED /
// PSET_LOWERED and logged as a warning (Param.set). An index outside
// 0..getPropCount()-1 gives a neutral or invalid result and an error instead of
// reading past the table. Without a target (a class description, reached
// through the class name) only class procedures run; every other member logs
// an error and gives null or sets nothing.
#pragma once

#include "foundation/param/param_interface.h"

class SimpleAbstractParam : public virtual ParamInterface {
 public:
  SimpleAbstractParam(void* target = nullptr, const char* name = nullptr) : name(name) { object = target; }

  // Row of field i (0 <= i < getPropCount()).
  virtual const ParamEntry* getEntry(int i) = 0;
  // Storage of field i inside the target.
  virtual void* getTarget(int i);

  void select(void* target) { object = target; }
  void* getSelected() const { return object; }
  void setName(const char* newName) { name = newName; }
  void setLongName(const char* newLongName) { longName = newLongName; }

  const char* getName() override { return name; }
  const char* getLongName() override { return longName ? longName : name; }

  // Null past the end (so loops over ids stop there).
  const char* getId(int i) override;
  const char* getFieldName(int i) override;
  // The typed accessors check the index and go on through the unchecked
  // forms; they are final, so a subclass changes a field's access by
  // overriding the unchecked form, which get and set reach as well.
  const char* getType(int i) final;
  const char* getHelp(int i) override;
  int getFlags(int i) override;
  int getGroup(int i) override;

  void call(int i, ExtValue* arguments, ExtValue* result) override;

  SString getString(int i) final;
  int32_t getInt(int i) final;
  double getDouble(int i) final;
  ExtObject getObject(int i) final;
  ExtValue getExtValue(int i) final;

  int setInt(int i, int32_t value) final;
  int setDouble(int i, double value) final;
  int setString(int i, const SString& value) final;
  int setObject(int i, const ExtObject& value) final;
  int setExtValue(int i, const ExtValue& value) final;

  // Write every value (even equal ones, reporting PSET_CHANGED).
  void setDefaults() override;
  void setDefault(int i) override;

  // Field i of the target equals field i of other (same class); NaN is never equal.
  bool isEqual(int i, void* other);

 protected:
  // call with row i found (i is in range).
  void callEntry(int i, const ParamEntry* entry, ExtValue* arguments, ExtValue* result);
  const char* getTypeUnchecked(int i) override { return getEntry(i)->type; }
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

  // setInt and setDouble: clamping to the type string's range, then the setter or the storage.
  template <typename T>
  int setNumber(int i, T value, char letter, const char* method);
  // Storage of field i when its type letter is the one the access is for; a
  // field of another type is laid out differently, so it is refused (logged).
  void* typedTarget(int i, char letter, const char* method);
  // Calls the getter of a function-served field into result (null first).
  bool readThroughGetter(const ParamEntry* entry, ExtValue& result);
  // True when there is a target; a class description has none, and then
  // anything but a class procedure is refused with an error.
  bool checkObject(int i, const char* method);

  const char* name;                // not owned
  const char* longName = nullptr;  // not owned
  bool settingDefaults = false;
};
