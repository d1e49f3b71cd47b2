// script/value_hooks.cpp - the value hooks of foundation, filled with the script layer's Vector and serializer.
#include "script/value_hooks.h"

#include "foundation/process_hooks.h"
#include "script/value_deserializer.h"
#include "script/value_serializer.h"
#include "script/vector_value_operations.h"

void installValueHooks() {
  static const VectorValueOperations vectorOperations;
  // A function-local static is initialised once, thread-safely.
  static const bool installed = [] {
    setVectorOperations(&vectorOperations);
    setValueSerializer(&ValueSerializer::serialize);
    setValueDeserializer(&ValueDeserializer::deserialize);
    return true;
  }();
  (void)installed;
}
