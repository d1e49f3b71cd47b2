// script/classes/dictionary_iterator_object.cpp - DictionaryIterator, what a for-in loop over a Dictionary (or its keys) walks with.
#include "script/classes/dictionary_iterator_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include "script/classes/dictionary_object.h"

namespace {

DictionaryIterator* self(void* object) {
  // The void pointer is read as a DestrBase* before the downcast, so that the compiler applies
  // whatever base offset DictionaryIterator has; a direct cast from void* would leave it out.
  return static_cast<DictionaryIterator*>(static_cast<DestrBase*>(object));
}

void get_next(void* object, ExtValue* result) { result->setInt(self(object)->next() ? 1 : 0); }

void get_value(void* object, ExtValue* result) { *result = self(object)->value(); }

void get_iterator(void* object, ExtValue* result) {
  // Takes the dictionary from the counted reference and starts a fresh iterator in keys mode, so
  // the position of this one stays as it was.
  DictionaryObject* dictionary =
      static_cast<DictionaryObject*>(static_cast<DestrBase*>(self(object)->dictionary.getObject()));
  result->setObject(DictionaryIterator::makeDynamicObject(new DictionaryIterator(dictionary, true)));
}

constexpr ParamEntry dictionaryIteratorTable[] = {
    {"DictionaryIterator", 1, 3, "DictionaryIterator", "DictionaryIterator", 0, nullptr, nullptr, nullptr},
    {"next", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "next", "d 0 1", 0, get_next, nullptr, nullptr},
    {"value", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "value", "x", 0, get_value, nullptr, nullptr},
    {"iterator", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "keys iterator", "x", 0, get_iterator, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(dictionaryIteratorTable));

}  // namespace

// In the initializers the parameter hides the member of the same name, so table and clearCount are
// read through the raw pointer, which must not be null.
DictionaryIterator::DictionaryIterator(DictionaryObject* dictionary, bool yieldKeys)
    : dictionary(DictionaryObject::makeDynamicObject(dictionary)),
      cursor(dictionary->table),
      yieldKeys(yieldKeys),
      clearCount(dictionary->clearCount) {}

DictionaryObject* DictionaryIterator::target() const {
  return static_cast<DictionaryObject*>(static_cast<DestrBase*>(dictionary.getObject()));
}

// The cursor alone can't reveal a clear(), since the table's sync starts again then; the second
// test catches that case.
bool DictionaryIterator::onEntry() const { return cursor.isValid() && target()->clearCount == clearCount; }

// The new cursor already stands on the first entry, so the first call only drops the flag. With
// two entries the calls give true, true, false.
bool DictionaryIterator::next() {
  if (beforeFirst)
    beforeFirst = false;
  else if (onEntry())
    cursor.next();
  return onEntry();
}

ExtValue DictionaryIterator::value() const {
  if (beforeFirst || !onEntry()) return ExtValue();
  if (yieldKeys) return ExtValue(cursor.getKey());
  const ExtValue* current = static_cast<const ExtValue*>(cursor.getValue());
  // A null pointer is a key that holds null, so it reads as null while the walk goes on.
  return current ? *current : ExtValue();
}

const ParamEntry* DictionaryIterator::getParamTable() { return dictionaryIteratorTable; }

Param& DictionaryIterator::getStaticParam() {
  static Param param(dictionaryIteratorTable);
  return param;
}

ExtObject DictionaryIterator::makeDynamicObject(DictionaryIterator* object) {
  return ExtObject::refCounted(object, &getStaticParam());
}
