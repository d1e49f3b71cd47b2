// genetics/fn/geno_conv_fn0.cpp - GenoConv_fn0, the converter of the real-vector encoding fn.
#include "genetics/fn/geno_conv_fn0.h"

#include "foundation/log/log.h"
#include "foundation/value/ext_value.h"
#include "foundation/containers/hash_table.h"
#include "script/classes/dictionary_object.h"
#include "script/classes/vector_object.h"
#include "script/value_deserializer.h"
#include <cstdio>
#include <unordered_set>

namespace {

// A genotype text can describe containers that hold themselves ("[^0]"; also
// when the text breaks off after such a reference), which reference counting
// never frees. Once the numbers are taken, every vector and dictionary reached
// from the value read is emptied, which breaks those cycles.
class ContainerRelease {
 public:
  explicit ContainerRelease(const ExtValue& root) : root(root) {}
  ~ContainerRelease() {
    std::vector<ExtObject> found;  // keeps each container alive until all are empty
    std::unordered_set<const void*> seen;
    std::vector<const ExtValue*> pending{&root};
    while (!pending.empty()) {
      const ExtValue* value = pending.back();
      pending.pop_back();
      if (!value || value->getType() != TypeObject) continue;
      ExtObject object = value->getObject();
      if (VectorObject* vector = VectorObject::fromObject(object, false)) {
        if (!seen.insert(vector).second) continue;
        found.push_back(object);
        for (int i = 0; i < vector->size(); i++) pending.push_back(vector->element(i));
      } else if (DictionaryObject* dictionary = DictionaryObject::fromObject(object, false)) {
        if (!seen.insert(dictionary).second) continue;
        found.push_back(object);
        for (HashEnumerator e(dictionary->table); e.isValid(); e.next())
          pending.push_back(static_cast<const ExtValue*>(e.getValue()));
      }
    }
    for (const ExtObject& object : found) {
      if (VectorObject* vector = VectorObject::fromObject(object, false))
        vector->clear();
      else if (DictionaryObject* dictionary = DictionaryObject::fromObject(object, false))
        dictionary->clear();
    }
  }
  ContainerRelease(const ContainerRelease&) = delete;
  ContainerRelease& operator=(const ContainerRelease&) = delete;

 private:
  const ExtValue& root;
};

}  // namespace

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
  ContainerRelease release(value);
  const char* end = ValueDeserializer::deserialize(text, value);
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
    // getDouble warns about an object; its number would be the object's address.
    double number = element->getDouble();
    values.push_back(element->getType() == TypeObject ? 0.0 : number);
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
