#include "script/value_hooks.h"

#include "foundation/value/ext_value.h"
#include "foundation/value/value_serializer_hook.h"
#include "foundation/value/vector_operations.h"
#include "script/value_deserializer.h"
#include "script/value_serializer.h"
#include "script/vector_value_operations.h"

void installValueHooks() {
  static const VectorValueOperations vectorOperations;
  setVectorOperations(&vectorOperations);
  setValueSerializer(&ValueSerializer::serialize);
  ExtValue::setDeserializer(&ValueDeserializer::deserialize);
}
