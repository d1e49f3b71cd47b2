// bench/sim/chain_genotype.h - chainGenotype, the f0 text of a chain of parts 0.5 apart along x, joined one by one.
#pragma once

#include "foundation/text/sstring.h"

// Parts from (x, y, 0.1) onwards.
inline SString chainGenotype(int parts, double x, double y) {
  SString text("//0\n");
  for (int i = 0; i < parts; i++) {
    SString line;
    line.sprintf("p:%g,%g,0.1\n", x + 0.5 * i, y);
    text += line;
  }
  for (int i = 1; i < parts; i++) {
    SString line;
    line.sprintf("j:%d,%d\n", i - 1, i);
    text += line;
  }
  return text;
}
