// genetics/modifier_props.h - ModifierProps, the stick properties that modifier letters raise and lower.
//
// Stick encodings (f1, f4) keep one record per growing chain: letters in
// front of a stick change it, and each stick hands a softened copy to the
// sticks that grow from it. The four fractions (muscle strength,
// assimilation, stamina, ingestion) always sum to 1.
#pragma once

class ModifierProps {
 public:
  // The standard values.
  ModifierProps() { setDefaults(); }

  // The process-wide record of standard values; never changes.
  static const ModifierProps& standard();

  void setDefaults();
  // 0 after applying one of the 26 modifier letters ("LlCcQqFfMmIiEeWwAaSsDdGgBb");
  // -1, changing nothing, for any other character.
  int applyModifier(char letter);
  // Turns this stick's properties into the starting properties of the next
  // stick grown from it. resetRange: a stick made after the first stick of a
  // branch gets its muscle range back to 1.
  void propagateToChild(bool resetRange);
  // Divides the four fractions by their sum (each 0.25 when the sum is 0).
  void normalizeFractions();

  double length;
  double curvedness;
  double weight;
  double friction;
  double muscle_strength;
  double assimilation;
  double stamina;
  double ingestion;
  double twist;
  double energy;
  double muscle_range;  // set by converters at branch points
  bool keep_range;      // cleared at a branch point, set again by its first stick
  double red;
  double green;
  double blue;
};
