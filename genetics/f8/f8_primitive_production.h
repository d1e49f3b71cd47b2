// genetics/f8/f8_primitive_production.h - PrimitiveProduction, an f1 letter in an f8 L-system.
#pragma once

#include "genetics/f8/f8_action.h"

class PrimitiveProduction : public PassingAction {
 public:
  // The branch letters become f1's: '[' "(", ']' ")", '^' ",".
  explicit PrimitiveProduction(char letter);

  SString f1Text(const std::vector<double>&) const override { return f1; }
  SString f8Name() const override { return SString(letter); }

  SString f1;
  char letter;
};
