// desktop/scene/szmatex/szmatex.cpp - Szmatex: the noise table and the process-wide instance.
#include "desktop/scene/szmatex/szmatex.h"

#include "foundation/math/random_generator.h"
#include <cmath>

namespace {

constexpr int SMOOTHING_PASSES = 4;
constexpr float LARGE_CELL = 500, SMALL_CELL = 60;

}  // namespace

Szmatex::Szmatex() {
  RandomGenerator& random = getRandomGenerator();
  for (float& value : table) value = float(2.0 * (double(random.nextWord()) / 4294967296.0) - 1.0);
  // In place and downwards, so each pass already sees the values it updated above.
  for (int pass = 0; pass < SMOOTHING_PASSES; pass++)
    for (int i = TABLE_SIZE - 1; i >= 0; i--)
      table[i] = (6 * table[i] + table[(i + 1) % TABLE_SIZE] + table[(i + WindField::SIDE) % TABLE_SIZE]) * 0.125f;
  large.init(table, LARGE_CELL);
  small.init(table, SMALL_CELL);
}

Szmatex& Szmatex::instance() {
  static Szmatex* wind = new Szmatex;  // never deleted: nodes may read it during exit
  return *wind;
}

void Szmatex::setWind(float x, float y) {
  large.velocityX = small.velocityX = x;
  large.velocityY = small.velocityY = y;
  strength = std::sqrt(x * x + y * y);
}
