#include "script/value_hooks.h"

#include "foundation/ext_value.h"
#include "foundation/vector_operations.h"
#include "script/value_deserializer.h"
#include "script/vector_value_operations.h"

void installValueHooks() {
  static const VectorValueOperations vectorOperations;
  setVectorOperations(&vectorOperations);
  ExtValue::setDeserializer(&ValueDeserializer::deserialize);
}
