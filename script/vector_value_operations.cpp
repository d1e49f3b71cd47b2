// script/vector_value_operations.cpp - VectorValueOperations, what value arithmetic does with a Vector.
#include "script/vector_value_operations.h"

#include "foundation/value/ext_value.h"
#include "script/classes/vector_object.h"
#include <vector>

bool VectorValueOperations::isVector(const ExtObject& object) const {
  return VectorObject::fromObject(object, false) != nullptr;
}

void VectorValueOperations::appendCopies(const ExtObject& target, const ExtObject& source) const {
  VectorObject* to = VectorObject::fromObject(target, false);
  const VectorObject* from = VectorObject::fromObject(source, false);
  if (!to || !from || !to->canGrowBy(from->size(), "add")) return;
  // Copies first: the source may be the target itself.
  std::vector<ExtValue*> copies;
  copies.reserve(from->size());
  for (const ExtValue* value : from->data) copies.push_back(value ? new ExtValue(*value) : nullptr);
  for (ExtValue* value : copies)
    if (to->data.push(value) < 0) delete value;
}

void VectorValueOperations::repeat(const ExtObject& vector, int n) const {
  VectorObject* target = VectorObject::fromObject(vector, false);
  if (!target || n == 1) return;
  if (n < 1) {
    target->clear();
    return;
  }
  int count = target->size();
  if (count == 0 || !target->canGrowBy((int64_t)count * (n - 1), "multiply")) return;
  target->data.allocate(count * n);
  if (target->data.getAllocated() < count * n) return;  // out of memory, logged by the list
  for (int round = 1; round < n; round++)
    for (int i = 0; i < count; i++) {
      const ExtValue* value = target->data[i];
      ExtValue* copy = value ? new ExtValue(*value) : nullptr;
      if (target->data.push(copy) < 0) delete copy;
    }
}

int VectorValueOperations::size(const ExtObject& vector) const {
  const VectorObject* target = VectorObject::fromObject(vector, false);
  return target ? target->size() : 0;
}

const ExtValue* VectorValueOperations::element(const ExtObject& vector, int i) const {
  const VectorObject* target = VectorObject::fromObject(vector, false);
  return target ? target->element(i) : nullptr;
}

ExtObject VectorValueOperations::copy(const ExtObject& vector) const {
  const VectorObject* target = VectorObject::fromObject(vector, false);
  return target ? VectorObject::makeDynamicObject(target->clone()) : ExtObject();
}
