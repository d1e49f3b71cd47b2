// genetics/fL/fl_branch.h - fL_Branch, the "[" and "]" of a sequence, which save and restore the turtle.
#pragma once

#include "genetics/fL/fl_word.h"

class fL_Branch : public fL_Word {
 public:
  enum Kind { OPEN = 0, CLOSE = 1 };
  explicit fL_Branch(int branchKind);

  // Never written as a line of its own.
  SString toString() override { return SString(); }
  SString toWordString(bool) override { return SString(branchKind == OPEN ? "[" : "]"); }

  int32_t branchKind;
};
