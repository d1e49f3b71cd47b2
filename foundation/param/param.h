// foundation/param/param.h - Param, a SimpleAbstractParam over one static property table.
//
// Owns nothing: the table is static (or owned by its builder) and the target
// belongs to its owner. Making one is free (no allocation), so code that serves
// many objects of a class keeps one Param and select()s each object in turn,
// and script references build a temporary one per use.
#pragma once

#include "foundation/param/simple_abstract_param.h"
#include <cstdint>

class Param : public SimpleAbstractParam {
 public:
  // A null name takes the table's class name.
  explicit Param(const ParamEntry* table = nullptr, void* object = nullptr, const char* name = nullptr);
  // A copy takes a layout stamp of its own.
  Param(const Param& other) : ParamInterface(other), SimpleAbstractParam(other), table(other.table) {}
  Param& operator=(const Param& other) {
    SimpleAbstractParam::operator=(other);
    setParamTable(other.table);
    return *this;
  }

  // Rebinds to another table and target; a null name takes the table's class name.
  // Inline: every member access of a script object rebinds a temporary Param.
  void setup(const ParamEntry* newTable, void* target, const char* newName = nullptr) {
    if (newTable != table) renewLayoutStamp();
    table = newTable;
    object = target;
    name = newName ? newName : tableClassName(newTable);
  }
  // Also what code that changed the rows of its table in place calls: the layout stamp is renewed.
  void setParamTable(const ParamEntry* newTable) {
    renewLayoutStamp();
    table = newTable;
  }

  int getGroupCount() override;
  // Inline and final: the table's own count, read on every field access.
  int getPropCount() final { return table ? table[0].flags : 0; }
  const char* getLongName() override;
  const char* getDescription() override;
  const ParamEntry* getParamTable() override { return table; }
  // Stands for the table since the last setup with another table or
  // setParamTable; taken when first asked, so a temporary Param pays nothing.
  // Two Params over one table have different stamps.
  uint64_t getLayoutStamp() final { return keepLayoutStamp(); }
  // Final: callers holding a Param (script references) read ids without dispatch.
  const char* getId(int i) final {
    const ParamEntry* entry = getEntry(i);
    return entry ? entry->id : nullptr;
  }
  const char* getGroupName(int g) override;
  int getGroupMember(int g, int n) override;

  const ParamEntry* getEntry(int i) final {
    if (!table || i < 0 || i >= table[0].flags) return nullptr;
    return &table[table[0].group + i];
  }
  // Scans the rows directly: loaders call this for every "id=value" item.
  int findIdN(const char* text, int n) override;
  // A row with a target, an offset and no getter, of type 'd' or 'f'.
  const void* getPlainField(int i, char& letter) override;
  // A row with a target, a getter and a value type.
  const ParamEntry* getGetterRow(int i) override;
  // A row with a target, of type 'd' or 'f' without a range, not read-only,
  // with a setter and a getter, or with neither.
  bool setsDirectly(int i) override;
  // The row found without dispatch: every native call of a script passes here.
  void call(int i, ExtValue* arguments, ExtValue* result) override;
  // A "p" row with a procedure or a class procedure.
  const ParamEntry* getProcedureRow(int i) override;

 protected:
  // The row read in place (get and set read it on every access).
  const char* getTypeUnchecked(int i) override { return table[table[0].group + i].type; }

 private:
  static const char* tableClassName(const ParamEntry* table) { return table ? table[0].name : nullptr; }

  const ParamEntry* table;
};
