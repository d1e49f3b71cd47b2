// genetics/f3/geno_f3.h - Geno_f3, the genetic operators of the letter-gene encoding f3.
//
// The operators imitate changes of a DNA strand: point substitutions,
// deletions and insertions of short random stretches, duplication of a gene
// and translocation of two segments; crossover either transfers one gene
// from each parent to the other or deals the genes of both out at random.
#pragma once

#include "genetics/geno_operators.h"

class Geno_f3 : public GenoOperators {
 public:
  // The settings table "Genetics: f3" is bound to settings.
  struct Settings {
    // substitution, deletion, insertion (always equal to deletion), duplication, translocation
    double methods[5] = {};
    double crossovers[2] = {};  // gene transfer, crossing over
    double substitutionPerChar = 0;
    double delInsPerChar = 0;
    int32_t delInsLength = 1;  // the longest stretch deleted or inserted
  };

  enum Method { SUBSTITUTION, DELETION, INSERTION, DUPLICATION, TRANSLOCATION };

  Geno_f3();

  int checkValidity(const char* geno, const char* genoname) override;
  // Prefixes "aa" as needed, lowercases letters and drops everything else after the first line.
  int validate(char*& geno, const char* genoname) override;
  int mutate(char*& geno, float& chg, int& method) override;
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "5\naabzz"; }

  // The "aa" pairs after the first line, overlapping ones included.
  static int countGenes(const char* geno);
  // 1..maxLength, length k with probability (maxLength + 1 - k) / (maxLength (maxLength + 1) / 2).
  static int randomSequenceLength(int maxLength);

  Geno_f3::Settings settings;
};
