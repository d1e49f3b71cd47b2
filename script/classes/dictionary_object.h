// script/classes/dictionary_object.h - DictionaryObject, the script class Dictionary: values under text keys.
//
// The table owns a heap-allocated copy of every value; a key holding null is
// stored with a null pointer (the key exists and reads as null). Entries can
// also be reached by an integer index in table order; a cursor kept between
// calls makes a walk over the indexes 0..size-1 linear in total.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/value/ext_value.h"
#include "foundation/containers/hash_table.h"
#include "foundation/text/sstring.h"

class Param;
struct ParamEntry;

class DictionaryObject : public DestrBase {
 public:
  DictionaryObject() = default;
  ~DictionaryObject() override;

  HashTable table;
  HashEnumerator cursor{table};
  int cursorIndex = -1;  // index of the entry cursor stands on; -1 before the first use
  // Raised by clear(). The table's sync starts again from 0 when it is set up
  // anew, so enumerators also compare this to tell that they went stale.
  int32_t clearCount = 0;

  int size() const { return table.getCount(); }
  // Deletes all values and sets the table up again (11 buckets, load factor 0.75).
  void clear();
  // Stores a copy of value (null as a null pointer); the previous value, null when the key was new.
  ExtValue set(const SString& key, const ExtValue& value);
  // Stores a copy of value in the entry as set does; its previous value.
  static ExtValue replace(HashEntry& entry, const ExtValue& value);
  // A copy of the value; a missing key logs "Key '%s' not found" and gives invalid.
  ExtValue get(const SString& key);
  // By integer index for int and float keys (no message when absent), else by key text.
  ExtValue get(const ExtValue& key);
  // The removed value (null when it held null); false when nothing was removed by index.
  bool remove(const ExtValue& key, ExtValue& removed);
  bool hasKey(const SString& key) const;
  // The entry at index in table order, or null.
  HashEntry* entryAt(int index);
  // The key of the first entry equal to value (null entries equal null), or null.
  ExtValue find(const ExtValue& value) const;
  // "{key:value,...}"; a dictionary already being printed gives "{...}".
  SString toString() const;
  // Puts a copy of every entry of other in, in its enumeration order.
  void copyFrom(const DictionaryObject* other);
  // Replaces the entries by those of another dictionary; itself keeps its entries.
  void assign(const DictionaryObject* other);
  DictionaryObject* clone() const;
  // Serialized (mode 0) or JSON (mode 1) text of this dictionary.
  SString serialize(int mode);

  static const ParamEntry* getParamTable();
  static Param& getStaticParam();
  // A counted, class-bound reference to object (takes it over).
  static ExtObject makeDynamicObject(DictionaryObject* object);
  // The dictionary behind a reference of class "Dictionary" (through wrappers),
  // else null, with the class-check warning when warn is set.
  static DictionaryObject* fromObject(const ExtObject& object, bool warn = true);
};
