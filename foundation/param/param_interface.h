// foundation/param/param_interface.h - ParamInterface, the abstract access to an object's fields and procedures.
//
// Every script-visible, saved or edited object is reached through this
// interface: count and enumerate fields (index 0..getPropCount()-1) and groups,
// read their ids, names, type strings (see param_entry.h), flags and help, get
// and set values, call procedures. The non-virtual operations are built on the
// virtual ones and serve every implementation. Unknown ids give neutral results
// (0, "", null, -1) or PSET_NOPROPERTY; set operations return PSET_ bits.
//
// An index is checked once, where outside code enters: get and set check it,
// then read and write through the protected unchecked forms below. These
// default to the public typed accessors, so an implementation that checks
// there behaves as before. SimpleAbstractParam overrides them and makes its
// public accessors final: its subclasses override the unchecked forms, which
// the accessors, get and set all reach.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/param/load_options.h"
#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include <atomic>
#include <cstdint>

class VirtFILE;

class ParamInterface {
 public:
  virtual ~ParamInterface() = default;

  virtual int getGroupCount() = 0;
  virtual int getPropCount() = 0;
  virtual const char* getName() = 0;
  virtual const char* getLongName() { return getName(); }
  virtual const char* getDescription() { return nullptr; }
  virtual const ParamEntry* getParamTable() { return nullptr; }
  // Stands for the current ids and their order: it changes whenever a row is
  // added, removed or changed, and no table ever gets a stamp another had
  // before, so an index found by id stays right while the stamp is the same.
  // 0: not kept (the ids must be checked).
  virtual uint64_t getLayoutStamp() { return 0; }
  // A stamp no table had before.
  static uint64_t newLayoutStamp();
  // The stamp getLayoutStamp gave while it still stands, else 0 (none taken
  // since the last change, or the class keeps none). While it stands, a
  // field that getPlainField reads in place lies at the same place from
  // fieldTarget(), and getGetterRow gives the same row, so a reader may keep
  // them with the stamp. No dispatch: member caches check it on every read.
  uint64_t keptLayoutStamp() const { return keptStamp.value.load(std::memory_order_relaxed); }
  // The object whose fields are read (SimpleAbstractParam's target; null for
  // classes without one). No dispatch, as keptLayoutStamp.
  void* fieldTarget() const { return object; }
  // Where a get of field i reads a plain int ('d') or float ('f') in place
  // and runs nothing else: its storage, with letter set; null otherwise, and
  // for an i out of range. Good for one read: the storage may move after it. A class that
  // changes how its fields read keeps the null of this default.
  virtual const void* getPlainField(int /*i*/, char& /*letter*/) { return nullptr; }
  // Where a get of field i (of type 'x') copies a value kept in place and runs
  // nothing else: that value; null otherwise, and for an i out of range. Good
  // for one read, as getPlainField.
  virtual const ExtValue* getPlainValue(int /*i*/) { return nullptr; }
  // For a class description whose objects hold a pointer to where field i
  // lies: true with letter ('d' or 'f'), the pointer's place from the
  // object's target and the field's from where the pointer points. While the
  // pointer is not null a get of the field reads a plain number there and
  // runs nothing else (and a set as setsDirectly says stores there); while it
  // is null, the get and set are the row's getter and setter. False for every
  // other field. Good while the layout stamp is kept.
  virtual bool getFieldThroughPointer(int /*i*/, char& /*letter*/, intptr_t& /*pointerPlace*/,
                                      intptr_t& /*fieldPlace*/) {
    return false;
  }
  // The row of field i, in range, when a get of it is the row's getter alone,
  // run on fieldTarget() and converted to the field's type (readGetterRow);
  // null for every other field. A class that changes how its fields read
  // keeps the null of this default. Good while the layout stamp is kept.
  virtual const ParamEntry* getGetterRow(int /*i*/) { return nullptr; }
  // A get of such a field: the getter run straight into out (null on entry),
  // converted, and true. False, out untouched, for every other field.
  bool getThroughGetter(int i, ExtValue& out) {
    const ParamEntry* row = getGetterRow(i);
    if (!row) return false;
    readGetterRow(row, fieldTarget(), out);
    return true;
  }
  // Runs the getter of a row that getGetterRow gave on target into out, with
  // the conversion of the typed read of the row's type letter. Inline: a
  // getter mostly gives a value of its row's type, which needs none.
  static void readGetterRow(const ParamEntry* row, void* target, ExtValue& out) {
    row->function.getter(target, &out);
    char letter = row->type[0];
    ExtValueType type = out.getType();
    if ((letter == 'f' && type == TypeFloat) || (letter == 'd' && type == TypeInt)) return;
    convertGetterResult(letter, out);
  }
  // True when a set of field i, in range, with a number of its type (an int
  // for 'd', a float for 'f') does nothing but store it where getPlainField
  // reads it, or call the setter of the row getGetterRow gives with it: not
  // read-only, no range to clamp to, nothing else run. False for every other
  // field; a class that changes how its fields are set keeps the false of
  // this default. Good while the layout stamp is kept.
  virtual bool setsDirectly(int /*i*/) { return false; }
  // Logs "Setting %s = %s exceeded allowed range (too %s). %s to %s." as
  // Param.set for a set of field i whose result has PSET_RAISED or PSET_LOWERED.
  void reportOutOfRange(int i, int result, const ExtValue& requested);

  virtual const char* getId(int i) = 0;
  virtual const char* getFieldName(int i) = 0;
  virtual const char* getType(int i) = 0;
  virtual const char* getHelp(int i) = 0;
  virtual int getFlags(int i) = 0;
  virtual int getGroup(int i) = 0;
  virtual const char* getGroupName(int g) = 0;
  // Index of the n-th field of group g, or -9999.
  virtual int getGroupMember(int g, int n) = 0;

  // arguments: the last argument first.
  virtual void call(int i, ExtValue* arguments, ExtValue* result) = 0;
  // The row of procedure i, in range, when a call of it runs nothing but the
  // row's class procedure, or its procedure on fieldTarget() while that is
  // not null (a call with no target is left to call, which reports it); null
  // for every other row. A class that changes how its procedures run keeps
  // the null of this default. Good while the layout stamp is kept.
  virtual const ParamEntry* getProcedureRow(int /*i*/) { return nullptr; }

  virtual SString getString(int i) = 0;
  virtual int32_t getInt(int i) = 0;
  virtual double getDouble(int i) = 0;
  virtual ExtObject getObject(int i) = 0;
  virtual ExtValue getExtValue(int i) = 0;

  virtual int setInt(int i, int32_t value) = 0;
  virtual int setDouble(int i, double value) = 0;
  virtual int setString(int i, const SString& value) = 0;
  virtual int setObject(int i, const ExtObject& value) = 0;
  virtual int setExtValue(int i, const ExtValue& value) = 0;

  // Every field's setDefault, in index order.
  virtual void setDefaults();
  // From the type string: third number, else first, else 0; "" or the default text; null.
  virtual void setDefault(int i);

  // --- Lookup ---
  // First field with that id, or -1; stops at getPropCount or a null id.
  int findId(const char* id);
  // Field whose id is exactly the first n characters of text, or -1.
  virtual int findIdN(const char* text, int n);
  int findGroupId(const char* name);

  // --- By id ---
  SString getStringById(const char* id);
  int32_t getIntById(const char* id);
  double getDoubleById(const char* id);
  ExtObject getObjectById(const char* id);
  ExtValue getExtValueById(const char* id);
  int setIntById(const char* id, int32_t value);
  int setDoubleById(const char* id, double value);
  int setStringById(const char* id, const SString& value);
  int setObjectById(const char* id, const ExtObject& value);
  int setExtValueById(const char* id, const ExtValue& value);
  int setById(const char* id, const ExtValue& value);

  // --- Typed access by the field's type letter ---
  // Fills out (left unchanged for procedures, with an error).
  void get(int i, ExtValue& out);
  ExtValue get(int i);
  int set(int i, const ExtValue& value);
  // From the field's text form; strict only affects integer fields.
  int set(int i, const SString& text, bool strict = false);
  int setIntFromText(int i, const char* text, bool strict = false);
  int setDoubleFromText(int i, const char* text);

  void setMin(int i);
  void setMax(int i);
  void setMin();
  void setMax();

  // The value as text: shortest exact double, the string, "%d", else the ExtValue's text.
  SString getText(int i);
  // For "d" fields with "~" names, the name of the value.
  SString getTextWithEnum(int i);

  // Each returns the count sscanf reports for the numbers after the first word
  // (-1 when nothing follows it); numbers not found keep the caller's values.
  int getMinMaxInt(int i, int32_t& min, int32_t& max, int32_t& def);
  int getMinMaxDouble(int i, double& min, double& max, double& def);
  int getMinMaxString(int i, int32_t& multiline, int32_t& maxLength, SString& def);
  // Inline: every numeric set reads its range here, and most types are a bare
  // letter, which has no numbers.
  static int getMinMaxIntFromTypeDef(const char* type, int32_t& min, int32_t& max, int32_t& def) {
    return hasNumbers(type) ? readIntRange(type, min, max, def) : -1;
  }
  static int getMinMaxDoubleFromTypeDef(const char* type, double& min, double& max, double& def) {
    return hasNumbers(type) ? readDoubleRange(type, min, max, def) : -1;
  }
  // The default text is always reset to "" first.
  static int getMinMaxStringFromTypeDef(const char* type, int32_t& multiline, int32_t& maxLength,
                                        SString& def);

  // "integer 0..10 (default 5)", "float (default 0)", "object of class Geno", ...
  static SString describeType(const char* type);
  static bool isValidTypeDescription(const char* type);

  // Name.id
  SString nameDotId(int i);
  // How messages name field i.
  SString describeProperty(int i);

  // Copies every writable non-procedure field that the source has (by id / by index).
  void copyFromById(ParamInterface& source);
  void copyFromByIndex(ParamInterface& source);

  // --- Text object format (param_load_save.cpp) ---
  // Multi-line form. header: null writes getName(), "" writes neither the header
  // line nor the closing empty line. force also writes PARAM_NOTSAVED fields.
  // True when a write failed.
  bool save(VirtFILE* file, const char* header = nullptr, bool force = false);
  bool saveField(VirtFILE* file, int i, const char* id, bool force = false);
  // Appends the single-line form to out. defaults: another object of the same
  // class (laid out by the same table); fields equal to it are left out.
  void saveSingleLine(SString& out, void* defaults = nullptr, bool newline = true, bool allNames = false);
  // Returns the number of fields set.
  int load(VirtFILE* file, LoadOptions& options);
  int loadSingleLine(const SString& text, LoadOptions& options);
  // format 0: multi-line, 1: single-line; other formats give -1. Null options: all zero.
  int loadFromFile(int format, VirtFILE* file, LoadOptions* options = nullptr);
  int loadFromString(int format, const SString& text, LoadOptions* options = nullptr);

 protected:
  // For a class that keeps a layout stamp: the kept one, else a new one, kept
  // from now on (when threads race, all keep the first).
  uint64_t keepLayoutStamp() {
    uint64_t stamp = keptLayoutStamp();
    return stamp ? stamp : takeLayoutStamp();
  }
  // After a change of ids or rows, or of where the fields lie: the next ask takes a new stamp.
  void renewLayoutStamp() { keptStamp.value.store(0, std::memory_order_relaxed); }

  // The first letter of field i's type string ('\0' when missing).
  char typeLetter(int i);

  // Field access for an index already checked (0 <= i < getPropCount()).
  virtual const char* getTypeUnchecked(int i) { return getType(i); }
  virtual SString getStringUnchecked(int i) { return getString(i); }
  virtual int32_t getIntUnchecked(int i) { return getInt(i); }
  virtual double getDoubleUnchecked(int i) { return getDouble(i); }
  virtual ExtObject getObjectUnchecked(int i) { return getObject(i); }
  virtual ExtValue getExtValueUnchecked(int i) { return getExtValue(i); }
  virtual int setIntUnchecked(int i, int32_t value) { return setInt(i, value); }
  virtual int setDoubleUnchecked(int i, double value) { return setDouble(i, value); }
  virtual int setStringUnchecked(int i, const SString& value) { return setString(i, value); }
  virtual int setObjectUnchecked(int i, const ExtObject& value) { return setObject(i, value); }
  virtual int setExtValueUnchecked(int i, const ExtValue& value) { return setExtValue(i, value); }

  // True for 0 <= i < getPropCount(); otherwise logs an error as className.method.
  // Inline: every field access passes here.
  bool checkIndex(int i, const char* className, const char* method) {
    if (i >= 0 && i < getPropCount()) return true;
    reportBadIndex(i, className, method);
    return false;
  }

  // True when id is exactly the first n characters of text. The length is
  // checked first: text may hold a zero byte, where strncmp alone would stop
  // and report equal for a shorter id.
  static bool idIsPrefix(const char* id, const char* text, int n);

 private:
  uint64_t takeLayoutStamp();
  // readGetterRow's conversion for a field of type letter.
  static void convertGetterResult(char letter, ExtValue& out);
  void reportBadIndex(int i, const char* className, const char* method);
  // False when nothing follows the type letter.
  static bool hasNumbers(const char* type) { return type && type[0] && type[1]; }
  static int readIntRange(const char* type, int32_t& min, int32_t& max, int32_t& def);
  static int readDoubleRange(const char* type, double& min, double& max, double& def);

  // 0: none kept. Atomic: a static table's Param serves the machines of
  // several threads. A copy, or an object assigned to, keeps none: it takes
  // a stamp of its own.
  struct KeptStamp {
    std::atomic<uint64_t> value{0};
    KeptStamp() = default;
    KeptStamp(const KeptStamp&) {}
    KeptStamp& operator=(const KeptStamp&) {
      value.store(0, std::memory_order_relaxed);
      return *this;
    }
  };
  KeptStamp keptStamp;

 protected:
  // Here and not in SimpleAbstractParam, so that fieldTarget needs no dispatch.
  void* object = nullptr;  // not owned
};
