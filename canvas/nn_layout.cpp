// canvas/nn_layout.cpp - the table of network layouts and the two simple ones.
#include "canvas/nn_layout.h"

#include "foundation/math/random_generator.h"
#include <cmath>

const NNLayoutEntry nnLayouts[] = {
    {"Random", layoutRandom},
    {"Dumb array", layoutDumbArray},
    {"Smart", layoutSmart},
    {nullptr, nullptr},
};

void layoutRandom(NNLayoutState& state) {
  RandomGenerator& random = getRandomGenerator();
  const int n = state.getElementCount();
  for (int i = 0; i < n; i++) {
    const double u1 = random.nextUnit(), u2 = random.nextUnit();
    state.setGeometry(i, int(u2 * 300), int(u1 * 300), 50, 50);
  }
}

void layoutDumbArray(NNLayoutState& state) {
  const int n = state.getElementCount();
  if (n < 1) return;
  const int k = int(std::sqrt(double(n)) - 0.0001) + 1;
  for (int i = 0; i < n; i++) {
    const int r = i / k, c = i % k;
    // Neighbours are staggered a little so that straight links do not hide one another.
    state.setGeometry(i, 70 * c + 4 * ((r + c) % 4), 70 * r + 4 * ((r + c + 2) % 4), 50, 50);
  }
}
