// foundation/value/vector_operations.h - the script Vector's operations that value arithmetic needs.
//
// The Vector class lives in the script layer, above foundation. It installs one
// VectorOperations at start-up (setVectorOperations, foundation/process_hooks.h);
// until then no object counts as a Vector, so vector + vector, vector * n and
// "%" with a Vector are type errors or plain values.
#pragma once

class ExtObject;
class ExtValue;

class VectorOperations {
 public:
  virtual ~VectorOperations() = default;
  virtual bool isVector(const ExtObject& object) const = 0;
  // Appends copies of the elements source holds when the call starts (so a
  // vector added to itself doubles once). Null elements stay null.
  virtual void appendCopies(const ExtObject& target, const ExtObject& source) const = 0;
  // n < 1 empties the vector, n = 1 leaves it, n > 1 appends its elements n - 1 more times.
  virtual void repeat(const ExtObject& vector, int n) const = 0;
  virtual int size(const ExtObject& vector) const = 0;
  // Element i, or null for a null element.
  virtual const ExtValue* element(const ExtObject& vector, int i) const = 0;
  // A new Vector holding copies of the same element values.
  virtual ExtObject copy(const ExtObject& vector) const = 0;
};

// The installed operations, or null.
const VectorOperations* getVectorOperations();
