// tests/script/script_values.h - building Vector and Dictionary values and calling their members in tests.
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/param/param.h"
#include "script/classes/dictionary_object.h"
#include "script/value_hooks.h"
#include "script/classes/vector_object.h"
#include "tests/foundation/param/param_call.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

inline ExtValue vectorOf(std::initializer_list<ExtValue> values) {
  VectorObject* vector = new VectorObject;
  ExtValue reference(VectorObject::makeDynamicObject(vector));
  for (const ExtValue& v : values) vector->add(v);
  return reference;
}

inline ExtValue dictionaryOf(std::initializer_list<std::pair<const char*, ExtValue>> entries) {
  DictionaryObject* dictionary = new DictionaryObject;
  ExtValue reference(DictionaryObject::makeDynamicObject(dictionary));
  for (const auto& entry : entries) dictionary->set(entry.first, entry.second);
  return reference;
}

inline VectorObject* vectorIn(const ExtValue& value) {
  return static_cast<VectorObject*>(value.getObjectTarget("Vector", false));
}

inline DictionaryObject* dictionaryIn(const ExtValue& value) {
  return static_cast<DictionaryObject*>(value.getObjectTarget("Dictionary", false));
}

// Calls member id of the object that value refers to, arguments first to last;
// a field (no arguments) is read instead.
inline ExtValue member(const ExtValue& object, const char* id, std::vector<ExtValue> arguments = {}) {
  Param temp;
  return getOrCall(*object.asObject().getParamInterface(temp), id, std::move(arguments));
}

// Every script-layer test binary wants the value hooks in place.
class ScriptValuesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { installValueHooks(); }
};
