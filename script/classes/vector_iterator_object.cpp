// script/classes/vector_iterator_object.cpp - VectorIterator, what a for-in loop over a Vector walks with.
#include "script/classes/vector_iterator_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include "script/classes/vector_object.h"
#include <climits>

namespace {

// Walks a VectorObject one slot at a time for script loops: next() advances and tells whether a
// slot is there, value() copies what lies in it. The index starts at -1, so next() has to come
// before the first value(). Nothing is cached from the vector: its size and slot are looked up on
// each call, so a vector changed during the loop is walked as it then stands.
VectorIterator* self(void* object) { return static_cast<VectorIterator*>(static_cast<DestrBase*>(object)); }

void get_next(void* object, ExtValue* result) { result->setInt(self(object)->next() ? 1 : 0); }

void get_value(void* object, ExtValue* result) { *result = self(object)->value(); }

constexpr ParamEntry vectorIteratorTable[] = {
    {"VectorIterator", 1, 2, "VectorIterator", "VectorIterator", 0, nullptr, nullptr, nullptr},
    {"next", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "next", "d 0 1", 0, get_next, nullptr, nullptr},
    {"value", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "value", "x", 0, get_value, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(vectorIteratorTable));

VectorObject* target(const ExtObject& vector) {
  return static_cast<VectorObject*>(static_cast<DestrBase*>(vector.getObject()));
}

}  // namespace

VectorIterator::VectorIterator(VectorObject* vector)
    : vector(VectorObject::makeDynamicObject(vector)) {}

bool VectorIterator::next() {
  // The index stops at INT_MAX, so repeated calls past the end cannot overflow it.
  if (index < INT_MAX) index++;
  return index < target(vector)->size();
}

ExtValue VectorIterator::value() const {
  // element() gives null for an empty slot too; next() still counts that slot.
  const ExtValue* current = target(vector)->element(index);
  return current ? *current : ExtValue();
}

const ParamEntry* VectorIterator::getParamTable() { return vectorIteratorTable; }

Param& VectorIterator::getStaticParam() {
  static Param param(vectorIteratorTable);
  return param;
}

ExtObject VectorIterator::makeDynamicObject(VectorIterator* object) {
  return ExtObject::refCounted(object, &getStaticParam());
}
