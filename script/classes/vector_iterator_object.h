// script/classes/vector_iterator_object.h - VectorIterator, what a for-in loop over a Vector walks with.
//
// Holds a counted reference to its vector, so the vector lives while it is iterated.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"

class Param;
struct ParamEntry;
class VectorObject;

class VectorIterator : public DestrBase {
 public:
  explicit VectorIterator(VectorObject* vector);

  ExtObject vector;  // counted reference to the VectorObject
  int index = -1;

  // Moves to the next slot; true while it is inside the vector.
  bool next();
  // A copy of the current value; null outside the vector or for an empty slot.
  ExtValue value() const;

  static const ParamEntry* getParamTable();
  static Param& getStaticParam();
  static ExtObject makeDynamicObject(VectorIterator* object);
};
