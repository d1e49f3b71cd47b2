// bench/foundation/number_text_bench.cpp - double to shortest text and back, against std::to_chars and strtod.
#include "foundation/text/dragon4.h"
#include "foundation/text/number_format.h"

#include <benchmark/benchmark.h>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Fixed-seed finite doubles over the whole range, and a set of everyday values.
const std::vector<double>& anyDoubles() {
  // Built once, on the first call. The benchmarks call this before their timed loop, so generation
  // is not measured, and the fixed seed gives them the same values in each run.
  static const std::vector<double> values = [] {
    std::vector<double> v;
    std::mt19937_64 random(42);
    while (v.size() < 4096) {
      // Random bits read as a double spread the values over all exponents instead of crowding them
      // near the largest. Infinities and NaNs are dropped and drawn again until there are 4096
      // values, the size that the & 4095 index relies on.
      double x = std::bit_cast<double>(uint64_t(random()));
      if (std::isfinite(x)) v.push_back(x);
    }
    return v;
  }();
  return values;
}

const std::vector<double>& everydayDoubles() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    std::mt19937_64 random(43);
    std::uniform_real_distribution<double> range(-1000.0, 1000.0);
    // Odd positions keep full precision, even ones are rounded to two decimals: 12.3456 becomes
    // 1234.56, then 1235, then 12.35.
    for (int i = 0; i < 4096; i++) v.push_back(i % 2 ? range(random) : std::round(range(random) * 100) / 100);
    return v;
  }();
  return values;
}

const std::vector<double>& valuesFor(const benchmark::State& state) {
  return state.range(0) == 0 ? anyDoubles() : everydayDoubles();
}

void labelFor(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "any bits" : "everyday");
  state.SetItemsProcessed(int64_t(state.iterations()));
}

// One table entry: format writes a double into a 30-byte buffer; the walk
// takes the values of the argument's set in turn.
template <class Format>
void addFormatter(const char* name, Format format) {
  // Captures format by value, because addFormatter has returned long before the benchmark runs.
  benchmark::RegisterBenchmark(name, [format](benchmark::State& state) {
    const std::vector<double>& values = valuesFor(state);
    char buffer[30];
    size_t i = 0;
    for (auto _ : state) {
      // The mask wraps the index without a division: 4095 is followed by 4096 & 4095 = 0. This
      // works only while the set holds exactly 4096 values.
      benchmark::DoNotOptimize(format(buffer, sizeof buffer, values[i++ & 4095]));
      // Makes the compiler treat the buffer as read, so the writes into it cannot be dropped.
      benchmark::ClobberMemory();
    }
    labelFor(state);
  })->Arg(0)->Arg(1);
}

[[maybe_unused]] const bool registeredFormatters = [] {
  addFormatter("BM_FormatDoubleShortest",
               [](char* buffer, unsigned size, double x) { return formatDouble(-1, buffer, size, x); });
  addFormatter("BM_DoubleToDecimalScientific", [](char* buffer, unsigned size, double x) {
    return doubleToDecimal(buffer, size, x, DECIMAL_SCIENTIFIC, -1);
  });
  addFormatter("BM_StdToCharsShortest",
               [](char* buffer, unsigned size, double x) { return std::to_chars(buffer, buffer + size, x).ptr; });
  return true;
}();

// Reading our texts back, against reading std::to_chars texts back.
std::vector<std::string> texts(const std::vector<double>& values, bool ours) {
  std::vector<std::string> out;
  char buffer[30];
  for (double x : values) {
    if (ours)
      formatDouble(-1, buffer, sizeof buffer, x);
    else
      *std::to_chars(buffer, buffer + sizeof buffer - 1, x).ptr = 0;
    // The buffer is copied up to its zero byte, so both branches must leave one. std::to_chars
    // writes none, hence the byte held back by the - 1 and the zero stored at the returned end.
    out.push_back(buffer);
  }
  return out;
}

void BM_StrtodOfShortestText(benchmark::State& state) {
  std::vector<std::string> all = texts(state.range(0) == 0 ? anyDoubles() : everydayDoubles(), state.range(1) != 0);
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(strtod(all[i++ & 4095].c_str(), nullptr));
  state.SetLabel(std::string(state.range(0) == 0 ? "any bits" : "everyday") +
                 (state.range(1) ? ", formatDouble text" : ", to_chars text"));
  state.SetItemsProcessed(int64_t(state.iterations()));
}
// The first argument picks the value set, the second the writer of the texts: {0, 1} reads
// any-bits values written by formatDouble.
BENCHMARK(BM_StrtodOfShortestText)->Args({0, 1})->Args({0, 0})->Args({1, 1})->Args({1, 0});

void BM_StdFromChars(benchmark::State& state) {
  std::vector<std::string> all = texts(state.range(0) == 0 ? anyDoubles() : everydayDoubles(), false);
  size_t i = 0;
  double x;
  for (auto _ : state) {
    const std::string& t = all[i++ & 4095];
    // from_chars takes the end of the text as a pointer and needs no terminator, unlike strtod
    // above.
    benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), x).ptr);
  }
  labelFor(state);
}
BENCHMARK(BM_StdFromChars)->Arg(0)->Arg(1);

}  // namespace
