// genetics/modifier_props.cpp - ModifierProps, the stick properties that modifier letters raise and lower.
#include "genetics/modifier_props.h"

#include "model/model.h"
#include <algorithm>

namespace {

// Keeps a set of stick properties that single letters nudge up or down and that drift back towards
// the standard values when passed to a child. Each nudge covers a fixed share of the remaining
// distance, so repeated letters have a shrinking effect. Four of the properties are shares of one
// whole and are rescaled to sum to 1 after each change.
constexpr double kHalfPi = 1.5707963267948966;

// With k below 1 the value approaches the target without passing it: length 1 under L goes to 1.3,
// then 1.51.
void toward(double& v, double target, double k) { v += (target - v) * k; }
void down(double& v, double k) { v -= k * v; }

}  // namespace

const ModifierProps& ModifierProps::standard() {
  static const ModifierProps standardProps;
  return standardProps;
}

void ModifierProps::setDefaults() {
  length = 1;
  curvedness = 0;
  weight = 1;
  friction = 0.4;
  muscle_strength = 0.25;
  assimilation = 0.25;
  stamina = 0.25;
  ingestion = 0.25;
  twist = 0;
  energy = 1;
  muscle_range = 1;
  keep_range = true;
  red = 0.5;
  green = 0.5;
  blue = 0.5;
}

void ModifierProps::normalizeFractions() {
  double sum = muscle_strength + assimilation + stamina + ingestion;
  // Without this case a zero sum would divide zero by zero; equal shares are restored instead.
  if (sum == 0) {
    muscle_strength = assimilation = stamina = ingestion = 0.25;
    return;
  }
  muscle_strength /= sum;
  assimilation /= sum;
  stamina /= sum;
  ingestion /= sum;
}

int ModifierProps::applyModifier(char letter) {
  double* fraction = nullptr;
  switch (letter) {
    case 'L':
      toward(length, 2.0, 0.3);
      length = std::min(length, Model::getMaximalJoint().d.x);
      return 0;
    case 'l':
      toward(length, 0.33, 0.3);
      length = std::max(length, Model::getMinimalJoint().d.x);
      return 0;
    case 'C': toward(curvedness, 2.0, 0.25); return 0;
    case 'c': toward(curvedness, -2.0, 0.25); return 0;
    case 'Q': toward(twist, kHalfPi, 0.3); return 0;
    case 'q': toward(twist, -kHalfPi, 0.3); return 0;
    case 'W': toward(weight, 2.0, 0.3); return 0;
    case 'w': toward(weight, 0.5, 0.3); return 0;
    case 'F': toward(friction, 4.0, 0.2); return 0;
    case 'f': down(friction, 0.2); return 0;
    case 'E': toward(energy, 10.0, 0.1); return 0;
    case 'e': down(energy, 0.1); return 0;
    case 'D': toward(red, 1.0, 0.25); return 0;
    case 'd': toward(red, 0.0, 0.25); return 0;
    case 'G': toward(green, 1.0, 0.25); return 0;
    case 'g': toward(green, 0.0, 0.25); return 0;
    case 'B': toward(blue, 1.0, 0.25); return 0;
    case 'b': toward(blue, 0.0, 0.25); return 0;
    case 'M': case 'm': fraction = &muscle_strength; break;
    case 'A': case 'a': fraction = &assimilation; break;
    case 'S': case 's': fraction = &stamina; break;
    case 'I': case 'i': fraction = &ingestion; break;
    default: return -1;
  }
  // Only the four share letters get here, so the pointer is set. From the defaults, M lifts 0.25
  // to 0.85; the sum is then 1.6, giving about 0.53 for muscle strength and 0.16 for each other
  // share.
  if (letter >= 'A' && letter <= 'Z')
    toward(*fraction, 1.0, 0.8);
  else
    down(*fraction, 0.4);
  normalizeFractions();
  return 0;
}

void ModifierProps::propagateToChild(bool resetRange) {
  const ModifierProps& s = standard();
  length = (length + s.length) / 2;
  weight += (s.weight - weight) * 0.5;
  friction = 0.8 * friction + 0.2 * s.friction;
  // The standard curvedness and twist are 0, so plain scaling is already a pull towards the
  // standard.
  curvedness *= 0.66;
  twist *= 0.66;
  muscle_strength = 0.8 * muscle_strength + 0.2 * s.muscle_strength;
  assimilation = 0.8 * assimilation + 0.2 * s.assimilation;
  stamina = 0.8 * stamina + 0.2 * s.stamina;
  ingestion = 0.8 * ingestion + 0.2 * s.ingestion;
  normalizeFractions();
  if (resetRange) {
    // A cleared keep_range lets muscle_range survive one resetting call; that call sets the flag
    // again, so the next one restores 1.
    if (keep_range)
      muscle_range = 1;
    else
      keep_range = true;
  }
}
