// fuzz/script/value_deserializer_fuzz.cpp - serialized values read; what is read, written again in both forms, reads back the same.
#include "fuzz/fuzz_support.h"
#include "fuzz/script/fuzz_script_context.h"
#include "foundation/log/logger_to_memory.h"
#include "script/classes/dictionary_object.h"
#include "script/classes/vector_object.h"
#include "script/value_deserializer.h"
#include "script/value_serializer.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <set>
#include <unordered_set>
#include <utility>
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
        if (HashEntry* entry = dictionary->entryAt(i); entry && entry->value)
          pending.push_back(*static_cast<ExtValue*>(entry->value));
    }
  }
  for (ExtValue& container : containers) {
    if (VectorObject* vector = VectorObject::fromObject(container.asObject(), false)) vector->clear();
    if (DictionaryObject* dictionary = DictionaryObject::fromObject(container.asObject(), false)) dictionary->clear();
  }
}

// a and b hold the same value: numbers (bit for bit, or both NaN), texts,
// vectors element by element, dictionaries key by key (in any order), other
// objects by their serialized text. Pairs met again are taken as equal.
bool sameValue(const ExtValue& a, const ExtValue& b, std::set<std::pair<const void*, const void*>>& met) {
  if (a.getType() != b.getType()) return false;
  switch (a.getType()) {
    case TypeInt: return a.asInt() == b.asInt();
    case TypeFloat: {
      double x = a.asDouble(), y = b.asDouble();
      return (std::isnan(x) && std::isnan(y)) || memcmp(&x, &y, sizeof x) == 0;
    }
    case TypeString: return a.asString() == b.asString();
    case TypeObject: break;
    default: return true;
  }
  VectorObject* va = VectorObject::fromObject(a.asObject(), false);
  VectorObject* vb = VectorObject::fromObject(b.asObject(), false);
  DictionaryObject* da = DictionaryObject::fromObject(a.asObject(), false);
  DictionaryObject* db = DictionaryObject::fromObject(b.asObject(), false);
  if (!va != !vb || !da != !db) return false;
  if (!va && !da)
    return ValueSerializer::serialize(a, 0) == ValueSerializer::serialize(b, 0);
  const void* ca = va ? static_cast<const void*>(va) : da;
  const void* cb = vb ? static_cast<const void*>(vb) : db;
  if (!met.insert({ca, cb}).second) return true;
  static const ExtValue null;
  if (va) {
    if (va->size() != vb->size()) return false;
    for (int i = 0; i < va->size(); i++) {
      const ExtValue* x = va->element(i);
      const ExtValue* y = vb->element(i);
      if (!sameValue(x ? *x : null, y ? *y : null, met)) return false;
    }
    return true;
  }
  if (da->size() != db->size()) return false;
  for (int i = 0; i < da->size(); i++) {
    HashEntry* entry = da->entryAt(i);
    if (!entry || !db->hasKey(entry->key)) return false;
    const ExtValue* x = static_cast<const ExtValue*>(entry->value);
    ExtValue y = db->get(entry->key);
    if (!sameValue(x ? *x : null, y, met)) return false;
  }
  return true;
}

// What the given form writes reads back; written and read once more, it is the same value.
void checkRoundTrip(const ExtValue& value, int mode) {
  ExtValue once, twice;
  LoggerToMemory writeErrors(LOGGER_ENABLE);
  SString first = ValueSerializer::serialize(value, mode);
  writeErrors.disable();
  if (writeErrors.getErrorCount() > 0) return;  // a limit wrote parts as null: nothing to compare
  const char* end = ValueDeserializer::deserialize(first.c_str(), once);
  bool same = false;
  SString second;
  if (end && !*end) {
    second = ValueSerializer::serialize(once, mode);
    const char* end2 = ValueDeserializer::deserialize(second.c_str(), twice);
    std::set<std::pair<const void*, const void*>> met;
    same = end2 && !*end2 && sameValue(once, twice, met);
  }
  breakCycles(once);
  breakCycles(twice);
  if (!same) {
    fprintf(stderr, "mode %d: \"%s\" read and written again gives \"%s\"\n", mode, first.c_str(), second.c_str());
    abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static FuzzScriptContext context;  // the value hooks and the serializable classes
  (void)ready;
  (void)context;
  // The reader takes a C string: the text ends at the first zero byte.
  SString text = fuzzCText(data, size);
  ExtValue value;
  if (ValueDeserializer::deserialize(text.c_str(), value)) {
    checkRoundTrip(value, 0);
    checkRoundTrip(value, 1);
    breakCycles(value);  // a failed read breaks the cycles it built itself
  }
  return 0;
}
