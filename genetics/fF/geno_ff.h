// genetics/fF/geno_ff.h - Geno_fF, the genetic operators of the foraminifera encoding fF.
//
// Every operation reads the genotype into an fF_GrowthParams record (defaults
// first, values clamped) and writes the record back without ids. A mutation
// changes one of the numbers other than the three starting radii; crossover
// mixes all ten numbers of the parents linearly.
#pragma once

#include "genetics/geno_operators.h"

class Geno_fF : public GenoOperators {
 public:
  // The settings table "Genetics: fF" is bound to settings.
  struct Settings {
    double xover = 0.5;  // fF_xover: each child's share of its own parent, 0.5 to 1
  };

  Geno_fF();

  // 0 for exactly ten values on one line, else 1.
  int checkValidity(const char* geno, const char* genoname) override;
  // Rewrites the record read (missing values are defaults); always GENOPER_OK.
  int validate(char*& geno, const char* genoname) override;
  // Method 0, chg 0.1 (one of the ten numbers).
  int mutate(char*& geno, float& chg, int& method) override;
  // chg1 = fF_xover, chg2 = 1 - fF_xover.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "6, 0.1, 0.1, 0.1, 1.05, 1.05, 1.05, 0, 0, 0"; }
  // Numbers red, commas bold, anything else black, underlined.
  uint32_t style(const char* geno, int pos) override;

  Geno_fF::Settings settings;
};
