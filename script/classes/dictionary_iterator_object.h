// script/classes/dictionary_iterator_object.h - DictionaryIterator, what a for-in loop over a Dictionary (or its keys) walks with.
//
// Holds a counted reference to its dictionary. The walk ends as soon as a key
// is added or removed (values may change meanwhile).
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/containers/hash_table.h"

class DictionaryObject;
class Param;
struct ParamEntry;

class DictionaryIterator : public DestrBase {
 public:
  DictionaryIterator(DictionaryObject* dictionary, bool yieldKeys);

  ExtObject dictionary;  // counted reference to the DictionaryObject
  HashEnumerator cursor;
  bool beforeFirst = true;
  bool yieldKeys;

  // Moves to the next entry (the first one on the first call); true while on one.
  bool next();
  // The current key (keys mode) or a copy of the current value; null when not on an entry.
  ExtValue value() const;

  static const ParamEntry* getParamTable();
  static Param& getStaticParam();
  static ExtObject makeDynamicObject(DictionaryIterator* object);

 private:
  DictionaryObject* target() const;
  bool onEntry() const;

  int32_t clearCount;  // the dictionary's at creation
};
