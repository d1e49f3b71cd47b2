// genetics/fL/fl_branch.cpp - fL_Branch, the bracket items of a sequence.
#include "genetics/fL/fl_branch.h"

fL_Branch::fL_Branch(int branchKind) : fL_Word(TYPE_BRANCH, true), branchKind(branchKind) {
  name = branchKind == OPEN ? "[" : "]";
}
