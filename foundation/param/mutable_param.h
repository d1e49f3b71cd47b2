// foundation/param/mutable_param.h - MutableParam, a property table built, changed and emptied at run time.
//
// Indices 0..8 are nine fixed rows that every MutableParam has: the procedures
// "_propertyClear" .. "_propertyExists" through which scripts edit the table,
// and the read-only fields "_property_changed_index" and "_property_changed_id".
// Index 9 + k is the k-th run-time row. A run-time row's `offset` is not an
// offset but the absolute address of the value's storage (null for procedures).
//
// Ownership: rows made by addProperty carry PARAM_OWNEDTEXTS (the row and its
// four texts belong to this table); storage allocated here carries
// PARAM_OWNEDSTORAGE. Rows and storage handed in by callers stay theirs.
//
// Rows handed in by callers are not changed in place by them while they are
// here (the layout stamp, which caches of indices rely on, would miss it).
//
// Every change is reported on the lists of MutableParamInterface after it is
// complete; indices of later properties shift on each insertion or removal.
// The destructor removes everything, last first, with its notifications.
#pragma once

#include "foundation/param/mutable_param_interface.h"
#include "foundation/param/simple_abstract_param.h"
#include "foundation/containers/slist.h"
#include "foundation/text/sstring.h"

class MutableParam : public SimpleAbstractParam, public MutableParamInterface {
 public:
  static constexpr int FIXED_ROWS = 9;

  // name is not copied (null allowed); groupName is copied as the prefix of
  // later groups. A non-zero firstGroupOption creates group 0 named groupName,
  // which clear(false) keeps.
  explicit MutableParam(const char* name = nullptr, const char* groupName = nullptr, int firstGroupOption = 0);
  ~MutableParam() override;
  MutableParam(const MutableParam&) = delete;
  MutableParam& operator=(const MutableParam&) = delete;

  // Appends a group named "prefix: name" (just name with noPrefix or an empty prefix).
  int addGroup(const char* name, bool noPrefix = false);
  // ignorePrefix compares only the part after "prefix: ". -1 when none matches.
  int findGroup(const char* name, bool ignorePrefix = false);
  // Removes group g and its properties (last first). Later groups' properties
  // keep their group numbers: callers renumber them.
  void removeGroup(int g);

  // Copies the texts; storage null: allocated here by the type letter, value 0,
  // 0.0, "", an empty object or null. position < 0 appends; otherwise the index
  // wanted (9 or more). Returns the new index, or -1 (nothing changed) for a
  // missing id or an invalid type string.
  int addProperty(void* storage, const char* id, const char* type, const char* name = nullptr,
                  const char* help = nullptr, int flags = 0, int group = 0, int position = -1);
  // Inserts a row (which must live as long as it is here; the table may update
  // its flags and offset). Returns the index it got, or -1 when refused.
  int addPropertyEntry(ParamEntry* row, int position = -1);
  // Removes run-time property i. Returns the row when it is the caller's, null
  // when it was this table's (then it is freed) or when i is not a run-time index.
  ParamEntry* removeProperty(int i);
  // Removes the property whose row this is; nothing when it is not here.
  void removeEntry(const ParamEntry* row);
  // Replaces the description of run-time property i, keeping the ownership bits.
  // A null or empty name or help clears it. Storage allocated here follows a
  // change of type letter (with the new type's initial value). False, with
  // nothing changed, for a missing id, an invalid type, a row owned by the
  // caller or caller storage of another type.
  bool changeProperty(int i, const char* id, const char* type, const char* name, const char* help, int flags,
                      int group);
  // Removes every run-time property and every group (keeping group 0 of an
  // object made with the first-group option, unless destructing).
  void clear(bool destructing = false);
  // Records i as the last changed property and fires onSetOrCall(i).
  void notifySetOrCall(int i);
  int getChangedIndex() const { return changedIndex; }

  // Renewed by every change of the run-time rows.
  uint64_t getLayoutStamp() override { return keepLayoutStamp(); }
  // The target is this table itself: caches keep the places of fields from it.
  void select(void*) = delete;
  const void* getPlainField(int i, char& letter) override;
  const ExtValue* getPlainValue(int i) override;
  int getGroupCount() override { return groups.size(); }
  int getPropCount() override { return FIXED_ROWS + entries.size(); }
  const char* getGroupName(int g) override;
  int getGroupMember(int g, int n) override;

  // Fixed rows run their procedure; a run-time property only reports through onSetOrCall.
  void call(int i, ExtValue* arguments, ExtValue* result) override;

  const ParamEntry* getEntry(int i) override;
  // Fixed rows: none (they are procedures or served by getters); run-time rows: their storage.
  void* getTarget(int i) override;

 protected:
  SString getStringUnchecked(int i) override;
  int32_t getIntUnchecked(int i) override;
  double getDoubleUnchecked(int i) override;
  ExtObject getObjectUnchecked(int i) override;
  ExtValue getExtValueUnchecked(int i) override;
  // A result with PSET_CHANGED also fires onSetOrCall(i).
  int setIntUnchecked(int i, int32_t value) override;
  int setDoubleUnchecked(int i, double value) override;
  int setStringUnchecked(int i, const SString& value) override;
  int setObjectUnchecked(int i, const ExtObject& value) override;
  int setExtValueUnchecked(int i, const ExtValue& value) override;

 private:
  // True for a run-time property index; otherwise logs an error as MutableParam.method.
  bool checkRunTimeIndex(int i, const char* method);
  // False, with an error, when run-time property i keeps storage of another type than letter.
  bool storageHasType(int i, char letter, const char* method);
  // Run-time row i when its field is read in place (storage, no getter); null otherwise.
  const ParamEntry* plainRow(int i);
  // The storage of run-time field i when it is read in place (no getter, type
  // letter as asked), so a read needs no further lookup; null otherwise.
  template <typename T>
  const T* plainStorage(int i, char letter);
  int reportIfChanged(int i, int result);

  int32_t firstGroupOption;
  SString groupPrefix;
  PtrListTempl<ParamEntry*> entries;  // the run-time rows, in property order
  PtrListTempl<SString*> groups;      // owned group names
  int32_t changedIndex = 0;
};
