// bench/canvas/canvas_messages_bench.cpp - wrapping 10 000 log lines into a 400-pixel message window.
#include "bench/canvas/fixed_metrics_drawing.h"
#include "canvas/canvas_messages.h"
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Times filling a message window from scratch: each iteration constructs the window, adds 10 000
// prepared lines and rewraps them, so construction and adding are measured too. The texts are
// built once before the loop, and the items reported are lines, not iterations.
struct Case {
  const char* name;
  int lineLength;
};

const Case cases[] = {{"WrapLogLines/short", 40}, {"WrapLogLines/long", 300}};

void runCase(benchmark::State& state, const Case& c) {
  std::vector<std::string> lines;
  for (int i = 0; i < 10000; i++) {
    std::string line = "[INFO] Simulator.step: line " + std::to_string(i) + " ";
    while (int(line.size()) < c.lineLength) line += "word ";
    lines.push_back(line + "\n");
  }
  for (auto _ : state) {
    CanvasMessages messages;
    FixedMetricsDrawing counter(&messages);
    messages.maximumLines = 0;  // keep them all, so every line is wrapped
    messages.resize(400, 300);
    for (const std::string& line : lines) messages.addText(line.c_str());
    messages.rewrap();
    benchmark::DoNotOptimize(messages.lines().lineCount());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(lines.size()));
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
