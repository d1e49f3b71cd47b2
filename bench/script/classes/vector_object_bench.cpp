// bench/script/classes/vector_object_bench.cpp - Vector growth: a repetition, values added then read one by one, and the memory a vector of ints holds.
#include "script/classes/vector_object.h"

#include "bench/allocation_counter.h"
#include <benchmark/benchmark.h>

namespace {

// [0,1,2,3] repeated to n elements, then released: the copies are one reservation, not one block each.
void vectorRepeat(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  uint64_t allocations = 0;
  for (auto _ : state) {
    VectorObject* vector = new VectorObject;
    ExtValue keep(VectorObject::makeDynamicObject(vector));
    for (int k = 0; k < 4; k++) vector->add(ExtValue(k));
    uint64_t before = allocationCount();
    vector->repeat(n / 4);
    allocations += allocationCount() - before;
    benchmark::DoNotOptimize(vector->element(n - 1));
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(vectorRepeat)->Arg(1 << 12)->Arg(1 << 20);

// n ints added one by one, then each read back. At 4096 the array's last
// block is freed at the heap's top together with the blocks it grew through,
// and glibc trims and faults them in again every round.
void vectorAddAndRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    VectorObject* vector = new VectorObject;
    ExtValue keep(VectorObject::makeDynamicObject(vector));
    for (int k = 0; k < n; k++) vector->add(ExtValue(k % 1000));
    int64_t sum = 0;
    for (int k = 0; k < n; k++) sum += vector->element(k)->asInt();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(vectorAddAndRead)->Arg(1 << 8)->Arg(1 << 12)->Arg(1 << 20);

// The bytes a vector of 10^6 ints holds per element, filled by add and by
// repetition. add grows the array from n to 2n+3 slots, so at 10^6 it has
// room for 1,572,861; a repetition reserves exactly.
void vectorBytesPerElement(benchmark::State& state) {
  const int n = 1000000;
  const bool added = state.range(0) == 0;
  int64_t held = 0;
  for (auto _ : state) {
    VectorObject* vector = new VectorObject;
    ExtValue keep(VectorObject::makeDynamicObject(vector));
    int64_t before = allocatedBytes();
    if (added) {
      for (int k = 0; k < n; k++) vector->add(ExtValue(k % 1000));
    } else {
      for (int k = 0; k < 1000; k++) vector->add(ExtValue(k));
      vector->repeat(n / 1000);
    }
    held = allocatedBytes() - before;
    benchmark::DoNotOptimize(vector->element(n - 1));
  }
  state.SetLabel(added ? "add" : "repeat");
  state.counters["bytes_per_element"] = static_cast<double>(held) / n;
  state.counters["value_bytes"] = sizeof(ExtValue);
}
BENCHMARK(vectorBytesPerElement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
