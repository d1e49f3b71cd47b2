// desktop/store/heart_emitter.cpp - emitting hearts uniformly along a rectangle's outline.
#include "desktop/store/heart_emitter.h"

#include "foundation/math/random_generator.h"
#include <algorithm>
#include <cmath>

namespace HeartParticles {

namespace {

// Turns elapsed time into whole hearts on the rectangle's outline, drawing their lifetime, spin
// and velocity from the emitter's ranges. The part of a heart left over stays in accumulator
// between calls. A budget that runs out sets the rate to 0, which ends emission until the rate is
// set again.
float uniform(RandomGenerator& random, Range r) { return float(random.randomUniform(r.low, r.high)); }

}  // namespace

void Emitter::emit(Storage& storage, float dt) {
  float n = std::min(dt * rate, maxPerStep);
  if (budget >= 0) {
    if (budget < n) {
      n = budget;
      budget = 0;
      rate = 0;
    } else {
      budget -= n;
    }
  }
  accumulator += n;
  RandomGenerator& random = getRandomGenerator();
  // The threshold of one half rounds to the nearest heart: with 0.8 due, one is emitted and -0.2
  // is carried into the next call.
  while (accumulator > 0.5f) {
    accumulator -= 1;
    Particle* p = storage.add();
    if (!p) {
      // The hearts still due are forgotten, so they do not burst out together once places become
      // free.
      accumulator = 0;
      return;
    }
    p->id = storage.nextId++;
    // The outline's length decides the edge, so hearts are spread evenly along it.
    const float u = float(random.nextUnit());
    // With width 300 and height 100, u above 0.75 picks a vertical edge, matching its quarter of
    // the outline.
    if ((width + height) * u > width) {
      p->x = random.nextUnit() < 0.5 ? x : x + width;
      p->y = y + float(random.nextUnit()) * height;
    } else {
      p->x = x + float(random.nextUnit()) * width;
      p->y = random.nextUnit() < 0.5 ? y : y + height;
    }
    p->lifetime = uniform(random, lifetime);
    p->rotation = uniform(random, rotation);
    p->angularVelocity = uniform(random, angularVelocity);
    const float a = uniform(random, direction), s = uniform(random, speed);
    p->vx = s * std::cos(a);
    p->vy = s * std::sin(a);
  }
}

}  // namespace HeartParticles
