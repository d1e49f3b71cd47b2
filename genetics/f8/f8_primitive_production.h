// genetics/f8/f8_primitive_production.h - f8_PrimitiveProduction, an f1 letter in an f8 L-system.
#pragma once

#include "genetics/f8/f8_action.h"

class f8_PrimitiveProduction : public f8_PassingAction {
 public:
  // The branch letters become f1's: '[' "(", ']' ")", '^' ",".
  explicit f8_PrimitiveProduction(char letter);

  SString f1Text(const std::vector<double>&) const override { return f1; }
  SString f8Name() const override { return SString(letter); }

  SString f1;
  char letter;
};
