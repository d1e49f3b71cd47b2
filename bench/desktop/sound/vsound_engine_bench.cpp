// bench/desktop/sound/vsound_engine_bench.cpp - one voice assignment over 1000 virtual players, per frame.
#include "bench/allocation_counter.h"
#include "desktop/sound/vsound_engine.h"
#include "tests/desktop/sound/fake_sound_engine.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int PLAYERS = 1000;

struct Case {
  const char* name;
  int soundingEvery;  // every n-th player plays a loop (0: none)
  bool listenerMoves;  // ranks change every frame, so voices change hands
};

const Case cases[] = {
    {"AssignVoices/Silent", 0, false},
    {"AssignVoices/AllSoundingStill", 1, false},
    {"AssignVoices/AllSoundingMoving", 1, true},
    {"AssignVoices/TenthSoundingMoving", 10, true},
};

void runCase(benchmark::State& state, const Case& c) {
  VSoundEngine engine(new FakeSoundEngine);
  engine.setMaxVoices(10);
  SoundClip* clip = engine.loadClip("loop.wav");
  for (int i = 0; i < PLAYERS; i++) {
    VSoundPlayer* player = engine.createPlayer();
    // Spread on a line, fixed volumes: a fixed scene.
    player->setPosition(float(i % 100) * 3.0f, 0, float(i / 100) * 3.0f);
    player->setVolume(0.5f + float(i % 7) * 0.1f);
    if (c.soundingEvery && i % c.soundingEvery == 0) player->play(clip, 0);
  }
  const float orientation[6] = {0, 0, -1, 0, 1, 0};
  float x = 0;
  engine.update();
  uint64_t before = allocationCount();
  for (auto _ : state) {
    if (c.listenerMoves) {
      x = x > 300 ? 0 : x + 1.5f;
      engine.setListener(orientation, x, 0, 15);
    }
    engine.update();
  }
  uint64_t after = allocationCount();
  state.SetItemsProcessed(state.iterations() * PLAYERS);
  state.counters["allocs_per_frame"] = benchmark::Counter(double(after - before) / double(state.iterations()));
  clip->decref();
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, runCase, c);
  return true;
}();

}  // namespace
