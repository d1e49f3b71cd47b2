// script/vector_value_operations.cpp - VectorValueOperations, what value arithmetic does with a Vector.
#include "script/vector_value_operations.h"

#include "foundation/value/ext_value.h"
#include "script/classes/vector_object.h"

// Lets value arithmetic work on vectors by asking VectorObject::fromObject for the vector behind
// an object and handing the work to it. An object that is no vector gives false, zero, null or an
// empty object, or makes the operation do nothing.
bool VectorValueOperations::isVector(const ExtObject& object) const {
  return VectorObject::fromObject(object, false) != nullptr;
}

void VectorValueOperations::appendCopies(const ExtObject& target, const ExtObject& source) const {
  VectorObject* to = VectorObject::fromObject(target, false);
  const VectorObject* from = VectorObject::fromObject(source, false);
  // Both objects must be vectors, otherwise the target stays as it was.
  if (to && from) to->appendCopiesOf(*from);
}

void VectorValueOperations::repeat(const ExtObject& vector, int n) const {
  if (VectorObject* target = VectorObject::fromObject(vector, false)) target->repeat(n);
}

int VectorValueOperations::size(const ExtObject& vector) const {
  const VectorObject* target = VectorObject::fromObject(vector, false);
  return target ? target->size() : 0;
}

const ExtValue* VectorValueOperations::element(const ExtObject& vector, int i) const {
  const VectorObject* target = VectorObject::fromObject(vector, false);
  // Null also stands for an empty slot. The value stays the vector's own, so copy it before
  // running code that may change the vector.
  return target ? target->element(i) : nullptr;
}

ExtObject VectorValueOperations::copy(const ExtObject& vector) const {
  const VectorObject* target = VectorObject::fromObject(vector, false);
  return target ? VectorObject::makeDynamicObject(target->clone()) : ExtObject();
}
