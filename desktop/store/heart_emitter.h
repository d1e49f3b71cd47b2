// desktop/store/heart_emitter.h - the hearts' particles, their fixed storage and the emitter that puts them on a rectangle's outline.
//
// The storage is one block allocated once and never grows: when it is full
// emission simply stops until a heart dies. Removal moves the last heart into
// the freed place, so it takes constant time and changes the order.
#pragma once

#include <memory>

namespace HeartParticles {

struct Particle {
  int id = 0;  // the emitter's running count
  float x = 0, y = 0;
  float vx = 0, vy = 0;  // units per simulation step
  float age = 0, lifetime = 0;  // seconds
  float rotation = 0, angularVelocity = 0;  // radians, radians per second
};

class Storage {
 public:
  static constexpr int capacity = 200;

  Storage() : block(new Particle[capacity]) {}

  // A fresh heart at the end, or null when full.
  Particle* add() { return count < capacity ? &(block[count++] = Particle{}) : nullptr; }
  // The last heart takes index's place.
  void remove(int index) { block[index] = block[--count]; }
  Particle& operator[](int index) { return block[index]; }
  const Particle& operator[](int index) const { return block[index]; }
  int size() const { return count; }

  int nextId = 0;

 private:
  std::unique_ptr<Particle[]> block;
  int count = 0;
};

struct Range {
  float low, high;
};

struct Emitter {
  // Emits the hearts of dt seconds at rate (at most maxPerStep), each on
  // the rectangle's outline, rising within the direction range.
  void emit(Storage& storage, float dt);

  float x = 0, y = 0, width = 0, height = 0;  // the rectangle
  Range lifetime{1.0f, 2.0f};
  Range rotation{0, 0};
  Range angularVelocity{-0.78539816f, 0.78539816f};  // ±π/4
  Range speed{0.2f, 0.8f};
  Range direction{3.9124f, 5.5124f};  // straight up on the screen (3π/2) ± 0.8
  float accumulator = 0;
  float rate = 50;     // hearts per second
  float budget = -1;   // hearts still to emit; negative: no limit
  float maxPerStep = 20;
};

}  // namespace HeartParticles
