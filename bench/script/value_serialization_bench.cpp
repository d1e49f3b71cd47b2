// bench/script/value_serialization_bench.cpp - serialized text of many nested objects, written and read back, and Dictionary get/set.
#include "foundation/value/ext_value.h"
#include "script/classes/dictionary_object.h"
#include "script/value_deserializer.h"
#include "script/value_serializer.h"
#include "script/classes/vector_object.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// A vector of n dictionaries, each holding a small vector and a reference to
// the one before it, so every object after the first is also met again
// (written as a back reference): the writer's lookup is exercised n times.
ExtValue nestedObjects(int n) {
  VectorObject* list = new VectorObject;
  ExtValue root(VectorObject::makeDynamicObject(list));
  ExtValue previous;
  for (int k = 0; k < n; k++) {
    DictionaryObject* entry = new DictionaryObject;
    ExtValue value(DictionaryObject::makeDynamicObject(entry));
    VectorObject* pair = new VectorObject;
    ExtValue pairValue(VectorObject::makeDynamicObject(pair));
    pair->add(ExtValue(k));
    pair->add(ExtValue(k * 0.5));
    entry->set("id", ExtValue(k));
    entry->set("pair", pairValue);
    entry->set("previous", previous);
    list->add(value);
    previous = value;
  }
  return root;
}

void serializeNested(benchmark::State& state) {
  ExtValue root = nestedObjects(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ValueSerializer::serialize(root, ValueSerializer::Serialization));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(serializeNested)->Arg(1000)->Arg(10000);

void deserializeNested(benchmark::State& state) {
  SString text = ValueSerializer::serialize(nestedObjects(static_cast<int>(state.range(0))),
                                            ValueSerializer::Serialization);
  for (auto _ : state) {
    ExtValue value;
    benchmark::DoNotOptimize(ValueDeserializer::deserialize(text.c_str(), value));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(deserializeNested)->Arg(1000)->Arg(10000);

void dictionarySetGet(benchmark::State& state) {
  DictionaryObject* dictionary = new DictionaryObject;
  ExtValue keep(DictionaryObject::makeDynamicObject(dictionary));
  const int keys = static_cast<int>(state.range(0));
  std::vector<SString> names;
  for (int k = 0; k < keys; k++) names.push_back(SString::valueOf(k));
  int k = 0;
  for (auto _ : state) {
    dictionary->set(names[k], ExtValue(k));
    benchmark::DoNotOptimize(dictionary->get(names[k]));
    if (++k == keys) k = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(dictionarySetGet)->Arg(100)->Arg(100000);

// A walk over the indexes 0..size-1, which reuses the cursor.
void dictionaryIndexWalk(benchmark::State& state) {
  DictionaryObject* dictionary = new DictionaryObject;
  ExtValue keep(DictionaryObject::makeDynamicObject(dictionary));
  const int keys = static_cast<int>(state.range(0));
  for (int k = 0; k < keys; k++) dictionary->set(SString::valueOf(k), ExtValue(k));
  for (auto _ : state)
    for (int k = 0; k < keys; k++) benchmark::DoNotOptimize(dictionary->get(ExtValue(k)));
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(dictionaryIndexWalk)->Arg(10000);

}  // namespace
