// genetics/fn/geno_fn.h - Geno_fn, the genetic operators of the real-vector encoding fn.
//
// Mutation takes a bounded Gaussian step in every variable (or in one chosen
// at random): the bounds and standard deviations are vector settings with one
// value per variable, so they must be as long as the genotype. Crossover mixes
// two vectors of one length linearly.
#pragma once

#include "foundation/text/sstring.h"
#include "genetics/geno_operators.h"

class Geno_fn : public GenoOperators {
 public:
  // The settings table "Genetics: fn" is bound to settings.
  struct Settings {
    double xover = 0.9;          // fn_xover: each child's share of its own parent, 0.5 to 1
    int32_t xover_random = 1;    // fn_xover_random: the share drawn from [0.5, 1) instead
    SString mut_bound_low;       // fn_mut_bound_low, a vector text
    SString mut_bound_high;      // fn_mut_bound_high
    SString mut_stddev;          // fn_mut_stddev
    int32_t mut_single_var = 0;  // fn_mut_single_var: one random variable per mutation
  };

  Geno_fn();

  // 0 when the text reads as a non-empty vector, else 1.
  int checkValidity(const char* geno, const char* genoname) override;
  // Rewrites the vector read, "[0]" when none; always GENOPER_OK.
  int validate(char*& geno, const char* genoname) override;
  // Method 0; chg 1, or 1/length with a single variable. GENOPER_OPFAIL for an
  // empty genotype or settings of another length (logged).
  int mutate(char*& geno, float& chg, int& method) override;
  // chg1 = the share, chg2 = 1 - the share. GENOPER_OPFAIL for vectors of
  // different lengths (logged, parents unchanged).
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "[0.0, 0.0]"; }
  // Numbers red, brackets and commas bold, anything else black, underlined.
  uint32_t style(const char* geno, int pos) override;

  Geno_fn::Settings settings;
};
