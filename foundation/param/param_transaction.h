// foundation/param/param_transaction.h - ParamTransaction, a view of a changing table with the numbering it had at begin().
//
// A user that keeps field or group indices for a while (an editor, a view
// listing rows by number) works through this proxy: after begin() it shows the
// wrapped object's fields and groups as they were numbered then. Elements
// removed since stay as placeholders (id "?", neutral values, sets answer
// PSET_NOPROPERTY); elements added since are not shown. propsChanged() and
// groupsChanged() tell the user to refresh and call begin() again. Value
// changes set neither flag. The wrapped object must outlive the proxy.
#pragma once

#include "foundation/param/mutable_param_interface.h"
#include "foundation/containers/slist.h"
#include <cstdint>

class ParamTransaction : public ParamInterface {
 public:
  // Two-way mapping between the numbering at begin() and the current one.
  struct IndexMap {
    SListTempl<int32_t> currentToOriginal;  // -1: added since begin()
    SListTempl<int32_t> originalToCurrent;  // -1: removed since begin()

    void reset(int count);
    // -2 outside the list.
    int toOriginal(int current) const;
    int toCurrent(int original) const;
    void inserted(int current);
    void removed(int current);
  };

  explicit ParamTransaction(MutableParamInterface& wrapped);
  ~ParamTransaction() override;
  ParamTransaction(const ParamTransaction&) = delete;
  ParamTransaction& operator=(const ParamTransaction&) = delete;

  // Freezes the wrapped object's current numbering and clears both flags.
  void begin();
  void markPropsChanged() { propsChanged = true; }
  void markGroupsChanged() { groupsChanged = true; }
  bool arePropsChanged() const { return propsChanged; }
  bool areGroupsChanged() const { return groupsChanged; }
  const IndexMap& getPropMap() const { return propMap; }
  const IndexMap& getGroupMap() const { return groupMap; }

  // Prints currentToOriginal, "/", originalToCurrent to standard output: "01x2/013".
  static void debugPrint(const IndexMap& map);

  int getGroupCount() override { return groupMap.originalToCurrent.size(); }
  int getPropCount() override { return propMap.originalToCurrent.size(); }
  const char* getName() override { return wrapped.getName(); }

  const char* getId(int i) override;
  const char* getFieldName(int i) override;
  const char* getType(int i) override;
  const char* getHelp(int i) override;
  int getFlags(int i) override;
  int getGroup(int i) override;
  const char* getGroupName(int g) override;
  int getGroupMember(int g, int n) override;

  void call(int i, ExtValue* arguments, ExtValue* result) override;

  SString getString(int i) override;
  int32_t getInt(int i) override;
  double getDouble(int i) override;
  ExtObject getObject(int i) override;
  ExtValue getExtValue(int i) override;

  int setInt(int i, int32_t value) override;
  int setDouble(int i, double value) override;
  int setString(int i, const SString& value) override;
  int setObject(int i, const ExtObject& value) override;
  int setExtValue(int i, const ExtValue& value) override;

 private:
  static void elementAdded(void* transaction, void* map, intptr_t index);
  static void elementRemoved(void* transaction, void* map, intptr_t index);
  static void elementChanged(void* transaction, void* map, intptr_t index);
  void markChanged(const IndexMap* map);

  // The wrapped index of field i; -1 when removed since begin(); -2, with an
  // error as ParamTransaction.method, outside the frozen numbering.
  int current(int i, const char* method);
  // Texts of field i: the wrapped object's, "?" for a removed field, null outside.
  const char* text(int i, const char* (ParamInterface::*read)(int));

  MutableParamInterface& wrapped;
  bool propsChanged = false;
  bool groupsChanged = false;
  CallbackNode* onPropAddNode;
  CallbackNode* onPropRemoveNode;
  CallbackNode* onPropChangeNode;
  CallbackNode* onGroupAddNode;
  CallbackNode* onGroupRemoveNode;
  CallbackNode* onGroupChangeNode;
  IndexMap propMap;
  IndexMap groupMap;
};
