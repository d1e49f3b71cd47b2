// bench/zylos/zylos_server_bench.cpp - the zylos server over loopback: command lines per second and the 99th-percentile round trip.
#include "tests/line_client.h"
#include "tests/foundation/temp_dir.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// One server for every case: a quiet resources folder, no initialization script.
struct ServerUnderTest {
  ServerUnderTest() {
    temp.write("res/scripts/standard.expdef", "expdef:\nname:Quiet\ncode:\n");
    ProgramRun run;
    run.argv = {ZYLOS_PATH, "-d" + (temp / "home"), "-D" + (temp / "res"), "-Q", "-e", "-n",
                "-p" + std::to_string(port), "-i"};
    run.outputDir = temp.path();
    run.home = temp.path();
    program = std::make_unique<BackgroundProgram>(run);
    listening = program->waitForOutput("listening on port");
  }
  TempDir temp;
  int port = freeLoopbackPort();
  std::unique_ptr<BackgroundProgram> program;
  bool listening = false;
};

ServerUnderTest& server() {
  static ServerUnderTest shared;
  return shared;
}

const std::string LINE = "CLI.println(\"pong\");\n";

// One line, wait for its reply, again: the round trip of a single client.
void BM_RoundTrip(benchmark::State& state) {
  LineClient client;
  if (!server().listening || !client.connectTo(server().port)) {
    state.SkipWithError("no server");
    return;
  }
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    client.sendText(LINE);
    if (client.readLines(1).size() != 5) {
      state.SkipWithError("lost reply");
      return;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  state.counters["p99_us"] = micros.empty() ? 0 : micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.SetItemsProcessed((int64_t)state.iterations());
}
BENCHMARK(BM_RoundTrip)->Iterations(5000)->UseRealTime();

// range(0) clients, each sending 1000 lines at once and reading all replies.
void BM_LinesPerSecond(benchmark::State& state) {
  const int clients = (int)state.range(0), lines = 1000;
  std::string batch;
  for (int i = 0; i < lines; i++) batch += LINE;
  std::vector<std::unique_ptr<LineClient>> connections;
  for (int c = 0; c < clients; c++) {
    connections.push_back(std::make_unique<LineClient>());
    if (!server().listening || !connections.back()->connectTo(server().port)) {
      state.SkipWithError("no server");
      return;
    }
  }
  for (auto _ : state) {
    std::vector<std::thread> threads;
    for (auto& connection : connections)
      threads.emplace_back([&] {
        connection->sendText(batch);
        connection->readLines(lines);
      });
    for (std::thread& t : threads) t.join();
  }
  state.SetItemsProcessed((int64_t)state.iterations() * clients * lines);
}
BENCHMARK(BM_LinesPerSecond)->Arg(1)->Arg(10)->Arg(50)->UseRealTime();

}  // namespace
