// fuzz/script/value_deserializer_fuzz.cpp - serialized values read; what is read, written again in both forms, reads back the same.
#include "fuzz/fuzz_support.h"
#include "fuzz/script/fuzz_script_context.h"
#include "script/classes/dictionary_object.h"
#include "script/classes/vector_object.h"
#include "script/value_deserializer.h"
#include "script/value_serializer.h"
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

// Empties every vector and dictionary reachable from value: a value read
// back can hold itself, and counted references never free a cycle.
void breakCycles(const ExtValue& value) {
  std::vector<ExtValue> pending{value};
  std::unordered_set<const void*> seen;
  std::vector<ExtValue> containers;
  while (!pending.empty()) {
    ExtValue v = pending.back();
    pending.pop_back();
    if (v.getType() != TypeObject) continue;
    if (VectorObject* vector = VectorObject::fromObject(v.asObject(), false)) {
      if (!seen.insert(vector).second) continue;
      containers.push_back(v);
      for (int i = 0; i < vector->size(); i++)
        if (const ExtValue* element = vector->element(i)) pending.push_back(*element);
    } else if (DictionaryObject* dictionary = DictionaryObject::fromObject(v.asObject(), false)) {
      if (!seen.insert(dictionary).second) continue;
      containers.push_back(v);
      for (int i = 0; i < dictionary->size(); i++)
        if (HashEntry* entry = dictionary->entryAt(i)) pending.push_back(*static_cast<ExtValue*>(entry->value));
    }
  }
  for (ExtValue& container : containers) {
    if (VectorObject* vector = VectorObject::fromObject(container.asObject(), false)) vector->clear();
    if (DictionaryObject* dictionary = DictionaryObject::fromObject(container.asObject(), false)) dictionary->clear();
  }
}

// Written in the given form and read again, the value is written the same way.
void checkRoundTrip(const ExtValue& value, int mode) {
  SString written = ValueSerializer::serialize(value, mode);
  ExtValue again;
  const char* end = ValueDeserializer::deserialize(written.c_str(), again);
  SString rewritten = end ? ValueSerializer::serialize(again, mode) : SString();
  breakCycles(again);
  if (!end || *end || rewritten != written) {
    fprintf(stderr, "mode %d: \"%s\" reads back as \"%s\"\n", mode, written.c_str(), rewritten.c_str());
    abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzScriptContext context;  // the value hooks and the serializable classes
  (void)ready;
  (void)context;
  SString text = fuzzText(data, size);
  ExtValue value;
  if (ValueDeserializer::deserialize(text.c_str(), value)) {
    checkRoundTrip(value, 0);
    checkRoundTrip(value, 1);
    breakCycles(value);  // a failed read breaks the cycles it built itself
  }
  return 0;
}
