// foundation/param/param_object.h - ParamObject, instances of classes whose property tables are built at run time.
//
// buildTable() makes a ParamEntry table from any ParamInterface; a ParamObject
// keeps one ExtValue slot per "d", "f", "s", "o" or "x" field of such a table,
// in row order, allocated together with the object, and a Param over the table
// bound to itself. A field row's offset addresses its slot inside the instance
// (the ExtValue itself for "x", its payload for the others), and each slot keeps
// the ExtValue type of its field's letter, so Param works on the values in place.
//
// Ownership: a built table belongs to whoever asked for it until freeTable();
// with owned texts every text is a private copy and the end marker carries
// PARAM_OWNEDTEXTS. Instances are reference-counted (DestrBase) and point into
// their table, which must outlive them.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include <cstddef>

class ParamObject : public DestrBase {
 public:
  // A table over source's fields from firstIndex on. oneGroup puts every field
  // in group 0; simpleOnly keeps only value fields ("dfsox"); fields whose flags
  // meet skipMask or noStorageMask are left out (a kept field always has its
  // slot); maxCount (< 0: no limit) caps a filtered count. addNew puts a "new"
  // procedure first (it implies owned texts, as its type text is composed).
  // className (null: source's name) names the class. writableCopy turns
  // PARAM_READONLY into PARAM_USERREADONLY. Free the result with freeTable.
  static ParamEntry* buildTable(ParamInterface& source, bool oneGroup, bool simpleOnly, int firstIndex,
                                int maxCount, bool ownedTexts, int noStorageMask, int skipMask, bool addNew,
                                const char* className, bool writableCopy);
  // Frees the texts too when the table owns them.
  static void freeTable(ParamEntry* table);
  // Same field count and, field by field, the same id, name, type and offset.
  static bool tablesEqual(const ParamEntry* a, const ParamEntry* b);
  // Replaces one of table's text fields by a copy of text, when the table owns its texts.
  static void setTableText(ParamEntry* table, const char** field, const char* text);
  static bool hasOwnedTexts(const ParamEntry* table);

  // Null for a missing table or one without value fields, and (with an error)
  // for a table whose value rows do not address consecutive slots. Values start
  // at 0, 0.0, "", null or an empty object (PARAM_OBJECTSET fields: a new object
  // of their class, when that class is registered and has "new"); defaults are
  // the "new" procedure's business.
  static ParamObject* createInstance(const ParamEntry* table);
  // Same table, copies of the values; null for null.
  static ParamObject* clone(ParamObject* instance);
  // Slot by slot for the smaller count; a slot whose value type differs (and is
  // not an "x" slot) is left as it is, with an error.
  static void copyValues(ParamObject* destination, const ParamObject* source);
  // Deletes an instance nobody refers to; a referenced one is left alone, with an error.
  static void deleteInstance(ParamObject* instance);

  ~ParamObject() override;
  static void operator delete(void* memory) { ::operator delete(memory); }

  int getSlotCount() const { return count; }
  Param& getParam() { return par; }
  const ExtValue& getSlot(int k) const { return slots()[k]; }

 private:
  ParamObject(const ParamEntry* table, int slotCount);
  static void* operator new(size_t size, int slotCount);
  // The "new" procedure of built tables: a new instance of the caller's class, with defaults.
  static void p_new(void* object, ExtValue* arguments, ExtValue* result);

  // Offset of slot k inside an instance, as a row of letter addresses it.
  static intptr_t slotOffset(int k, char letter);
  ExtValue* slots() { return reinterpret_cast<ExtValue*>(reinterpret_cast<char*>(this) + slotsStart()); }
  const ExtValue* slots() const {
    return reinterpret_cast<const ExtValue*>(reinterpret_cast<const char*>(this) + slotsStart());
  }
  static size_t slotsStart() {
    return (sizeof(ParamObject) + alignof(ExtValue) - 1) / alignof(ExtValue) * alignof(ExtValue);
  }

  int32_t count;
  Param par;
  // count ExtValue slots follow in the same allocation
};
