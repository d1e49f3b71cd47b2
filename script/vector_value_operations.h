// script/vector_value_operations.h - VectorValueOperations, what value arithmetic does with a Vector.
//
// Installed into foundation by installValueHooks(), so that vector + vector,
// vector * n, "%" with a Vector and ExtValue::makeUnique work on VectorObjects.
#pragma once

#include "foundation/value/vector_operations.h"

class VectorValueOperations : public VectorOperations {
 public:
  bool isVector(const ExtObject& object) const override;
  // Refused (logged, vector unchanged) past VectorObject::kMaxSize.
  void appendCopies(const ExtObject& target, const ExtObject& source) const override;
  // Refused (logged, vector unchanged) past VectorObject::kMaxSize.
  void repeat(const ExtObject& vector, int n) const override;
  int size(const ExtObject& vector) const override;
  const ExtValue* element(const ExtObject& vector, int i) const override;
  ExtObject copy(const ExtObject& vector) const override;
};
