// desktop/scene/szmatex/wind_field.cpp - WindField: scrolling once per frame and the bicubic-eased table lookup.
#include "desktop/scene/szmatex/wind_field.h"

#include "desktop/scene/render_pass.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cmath>

// Keeps the table pointer without copying, so the values, SIDE * SIDE of them, must outlive the
// field.
void WindField::init(const float* values, float cellSize) {
  table = values;
  if (!(cellSize > 0)) {
    logPrintf("WindField", "init", LOG_ERROR, "cell size %g is not positive, using 1", double(cellSize));
    cellSize = 1;
  }
  cell = cellSize;
  lastFrame = 0;
  offsetX = offsetY = 0;
  smoothedVelocityX = smoothedVelocityY = 0;
  lastTime = 0;
  // The noise repeats after SIDE cells, so wrapping an offset by this length leaves the samples
  // unchanged.
  period = SIDE * cell;
}

namespace {

// Into [-period, period]; fmod keeps it there however far one frame scrolled.
float wrapped(float offset, float period) {
  if (offset > period || offset < -period) return std::fmod(offset, period);
  return offset;
}

// Position in cells, in [0, SIDE]; a non-finite position counts as 0.
float cellCoordinate(float world, float offset, float cell) {
  float u = std::fmod((world - offset) / cell, float(WindField::SIDE));
  // A NaN must be stopped here, since sample converts the result to an integer index.
  if (!std::isfinite(u)) return 0;
  if (u < 0) u += WindField::SIDE;
  return u;
}

}  // namespace

void WindField::update() {
  const RenderPass* pass = RenderPass::current();
  // Many nodes may call this in one frame; only the first call scrolls the field.
  if (!pass || pass->frameNumber == lastFrame) return;
  // A clock that steps back gives 0, not a backward scroll.
  const float dt = std::max(0.0f, pass->frameTime - lastTime);
  lastTime = pass->frameTime;
  lastFrame = pass->frameNumber;
  offsetX = wrapped(offsetX + velocityX * dt, period);
  offsetY = wrapped(offsetY + velocityY * dt, period);
  // Settles at half the velocity.
  smoothedVelocityX = float(0.05 * double(velocityX) + 0.9 * double(smoothedVelocityX));
  smoothedVelocityY = float(0.05 * double(velocityY) + 0.9 * double(smoothedVelocityY));
}

float WindField::sample(float x, float y) const {
  const float u = cellCoordinate(x, offsetX, cell), v = cellCoordinate(y, offsetY, cell);
  const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
  const float fu = u - float(i), fv = v - float(j);
  // Eases the weights so the slope is zero at table points and no creases show at cell borders:
  // 0.25 becomes 0.15625.
  const float su = fu * fu * (3 - 2 * fu), sv = fv * fv * (3 - 2 * fv);
  // The mask wraps the neighbour past the last cell to 0; this relies on SIDE being a power of
  // two.
  auto at = [this](int a, int b) { return table[(a & (SIDE - 1)) * SIDE + (b & (SIDE - 1))]; };
  return (at(i, j) * (1 - su) + at(i + 1, j) * su) * (1 - sv) + (at(i, j + 1) * (1 - su) + at(i + 1, j + 1) * su) * sv;
}
