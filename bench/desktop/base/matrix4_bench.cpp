// bench/desktop/base/matrix4_bench.cpp - Matrix4 multiplies per second on the identity, affine and full paths; Transform2D chains of GUI controls.
#include "desktop/base/matrix4.h"
#include "desktop/base/transform2d.h"
#include <benchmark/benchmark.h>

namespace {

const float kAffine[16] = {0.8f, 0.6f, 0, 0, -0.6f, 0.8f, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
const float kProjection[16] = {1.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, -1.2f, -1, 0, 0, -2.2f, 0};

struct Case {
  const char* name;
  const float* left;  // null: an identity-flagged matrix
  int hint;
};

const Case cases[] = {
    {"Matrix4Multiply/Identity", nullptr, 1},
    {"Matrix4Multiply/Affine", kAffine, 1},
    {"Matrix4Multiply/Full", kProjection, 0},
};

void multiplies(benchmark::State& state, const Case& c) {
  Matrix4 left = c.left ? Matrix4(c.left, c.hint) : Matrix4();
  Matrix4 right(kAffine, c.hint), result;
  for (auto _ : state) {
    Matrix4::multiply(left, right, result);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// Ten nested controls, each placed by a translation and one of them turned:
// compose the chain down to the innermost control and map one point.
void transformChain(benchmark::State& state) {
  Transform2D chain[10];
  for (int i = 0; i < 10; i++) chain[i].setTranslation({float(i), float(2 * i)});
  chain[4].rotate(0.3f);
  for (auto _ : state) {
    Transform2D total;
    for (const Transform2D& t : chain) total.multiplyBy(t);
    Vec2f p = total.apply({1, 1});
    benchmark::DoNotOptimize(p);
  }
  state.SetItemsProcessed(state.iterations());
}

[[maybe_unused]] const bool registered = [] {
  for (const Case& c : cases) benchmark::RegisterBenchmark(c.name, multiplies, c);
  benchmark::RegisterBenchmark("Transform2DChain/10", transformChain);
  return true;
}();

}  // namespace
