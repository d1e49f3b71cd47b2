// bench/foundation/text_object_format_bench.cpp - saving and loading a file of 10^5 genotype records, in lines per second.
#include "foundation/param/multi_param_loader.h"
#include "foundation/param/param.h"
#include "foundation/files/string_file.h"
#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// Measures writing many records as text and reading them back, both through one property table
// that maps names to fields by offset. The line count comes from an untimed save, and the rates
// are that count times the iterations, per second.
constexpr int kRecords = 100000;

struct Record {
  SString name;
  SString genes;
  SString info;
  int32_t generation = 0;
  double fitness = 0;
};

// The 5 in the first row is the number of property rows and has to follow them; the null row ends
// the table. The type letters must fit the fields at their offsets: s for SString, d for int32_t,
// f for double.
const ParamEntry recordTable[] = {
    {"org", 1, 5, "org", nullptr, 0, nullptr, nullptr, nullptr},
    {"name", 0, 0, "name", "s", offsetof(Record, name), nullptr, nullptr, nullptr},
    {"genes", 0, 0, "genes", "s 1", offsetof(Record, genes), nullptr, nullptr, nullptr},
    {"info", 0, 0, "info", "s 1", offsetof(Record, info), nullptr, nullptr, nullptr},
    {"gnum", 0, 0, "generation", "d", offsetof(Record, generation), nullptr, nullptr, nullptr},
    {"fit", 0, 0, "fitness", "f", offsetof(Record, fitness), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// Fixed contents: short names, genotypes of both plain and block length, a two-line info.
std::vector<Record> makeRecords() {
  std::vector<Record> records(kRecords);
  for (int k = 0; k < kRecords; k++) {
    Record& r = records[k];
    r.name.sprintf("Creature %d", k);
    // Records 0, 3, 6 and so on get the multi-line genotype, the others the one-line text.
    r.genes = (k % 3) ? "X(X,RRX[|,1:1],LX)" : "//0\np:\np:1\nj:0, 1, dx=1\nn:p=0,d=\"S\"\nn:j=0,d=\"|:p=0.25,r=1\"\n";
    r.info = "evolved in the benchmark\nsecond ~ line";
    r.generation = k;
    // Multiples of 0.125 are exact in binary: record 3 gets 0.375.
    r.fitness = k * 0.125;
  }
  return records;
}

int countLines(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

std::string saveAll(const std::vector<Record>& records) {
  std::string text;
  StringFILE file(text);
  Param param(recordTable, nullptr);
  for (const Record& r : records) {
    // The Param starts without an object, so a record must be selected before each save. The cast
    // is there because select takes a non-const pointer.
    param.select(const_cast<Record*>(&r));
    param.save(&file);
  }
  return text;
}

void reportLines(benchmark::State& state, int lines) {
  state.counters["lines_per_second"] =
      benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void saveGenotypes(benchmark::State& state) {
  std::vector<Record> records = makeRecords();
  int lines = countLines(saveAll(records));
  // Each save starts from an empty string, so the time includes growing the text.
  for (auto _ : state) benchmark::DoNotOptimize(saveAll(records));
  reportLines(state, lines);
}

void loadGenotypes(benchmark::State& state) {
  std::string text = saveAll(makeRecords());
  int lines = countLines(text);
  Record record;
  Param param(recordTable, &record);
  for (auto _ : state) {
    // File and loader are made anew because a run reads the file through; the record and its Param
    // outlive them and are reused.
    StringFILE file(text);
    MultiParamLoader loader;
    loader.addObject(ExtObject::uncounted(&record, &param));
    loader.setFile(&file);
    loader.run();
    benchmark::DoNotOptimize(record.generation);
  }
  reportLines(state, lines);
}

BENCHMARK(saveGenotypes)->Unit(benchmark::kMillisecond);
BENCHMARK(loadGenotypes)->Unit(benchmark::kMillisecond);

}  // namespace
