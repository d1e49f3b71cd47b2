#include "genetics/fn/geno_conv_fn0.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"
#include "script/classes/vector_object.h"
#include <cstdio>

GenoConv_fn0::GenoConv_fn0() {
  name = "Vector of real values, no phenotype";
  inFormat = "n";
  outFormat = "0";
  mapSupport = 0;
}

SString GenoConv_fn0::convert(const SString& genes, MultiMap* /*map*/, bool /*checkpoints*/) {
  if (stringToVector(genes.c_str()).empty()) return SString();
  return SString("p:\n");
}

std::vector<double> GenoConv_fn0::stringToVector(const char* text) {
  if (!text) text = "";
  ExtValue value;
  const char* end = value.deserialize(text);
  if (!end) {
    logPrintf("GenoConv_fn0", "stringToVector", LOG_ERROR,
              "Unable to deserialize - expecting a vector of real values, got '%s'", text);
    return {};
  }
  if (*end) {
    logPrintf("GenoConv_fn0", "stringToVector", LOG_ERROR, "Extra characters after deserialized '%s'", text);
    return {};
  }
  VectorObject* vector = VectorObject::fromObject(value.getObject(), false);
  if (!vector) {
    logPrintf("GenoConv_fn0", "stringToVector", LOG_ERROR, "Expecting a vector of real values, got '%s'", text);
    return {};
  }
  std::vector<double> values;
  values.reserve((size_t)vector->size());
  for (int i = 0; i < vector->size(); i++) {
    const ExtValue* element = vector->element(i);
    if (!element) {
      logPrintf("GenoConv_fn0", "stringToVector", LOG_ERROR, "Expecting a real value in a vector, got NULL");
      return {};
    }
    values.push_back(element->getDouble());
  }
  return values;
}

SString GenoConv_fn0::vectorToString(const std::vector<double>& values) {
  SString text("[");
  char number[32];
  for (size_t i = 0; i < values.size(); i++) {
    if (i > 0) text += ", ";
    snprintf(number, sizeof number, "%.8g", values[i]);
    text += number;
  }
  text += "]";
  return text;
}
