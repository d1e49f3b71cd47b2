// genetics/f7/geno_f7.h - Geno_f7, the genetic operators of the codon encoding f7.
//
// Mutations insert, replace or delete single letters or whole five-letter
// codons; crossover is one-point. GenMan does not create this set.
#pragma once

#include "genetics/geno_operators.h"

class Geno_f7 : public GenoOperators {
 public:
  // The settings table "Genetics: f7" is bound to settings.
  struct Settings {
    // add char, add gene, replace char, delete char, replace gene, delete gene
    double methods[6] = {};
  };

  enum Method { ADD_CHAR, ADD_GENE, REPLACE_CHAR, DELETE_CHAR, REPLACE_GENE, DELETE_GENE };

  Geno_f7();

  // 1 for the empty text, else the 1-based position of the first character that is not 'A'..'Z'.
  int checkValidity(const char* geno, const char* genoname) override;
  // Uppercases letters and drops everything else.
  int validate(char*& geno, const char* genoname) override;
  int mutate(char*& geno, float& chg, int& method) override;
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "ZAAAAAAAAAAAAAAAAAAAABBBBBAABMMAAAAAAAAAAZZAAAAAAAAABAAAAAAAAABZ"; }

  Geno_f7::Settings settings;
};
