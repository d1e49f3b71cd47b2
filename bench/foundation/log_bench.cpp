// bench/foundation/log_bench.cpp - logPrintf into a LoggerToMemory: messages per second.
#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include <benchmark/benchmark.h>

namespace {

// options: what the logger keeps; counting alone is the cheapest case.
void logToMemory(benchmark::State& state, int options, const char* text) {
  // logPrintf is not handed this logger, so the logger has to stay alive for the whole loop to
  // receive the messages.
  LoggerToMemory logger(LOGGER_ENABLE | options);
  int i = 0;
  // The counter makes each message differ, and the warning level matches the count that is read
  // after the loop.
  for (auto _ : state) logPrintf("Bench", "run", LOG_WARN, "message %d: %s", i++, text);
  benchmark::DoNotOptimize(logger.getWarningCount());
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(logToMemory, count_only, 0, "short text");
BENCHMARK_CAPTURE(logToMemory, keep_first, MEMORY_KEEP_FIRST, "short text");
// Uses the same options as count_only, so the two differ only in the length of the text.
BENCHMARK_CAPTURE(logToMemory, long_text, 0,
                  "a text longer than the first formatting buffer, so the message is formatted twice: "
                  "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567"
                  "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567");
