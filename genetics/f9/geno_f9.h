// genetics/f9/geno_f9.h - Geno_f9, the genetic operators of the turtle encoding f9.
//
// A genotype is valid when it is a non-empty string of direction letters.
// Mutation replaces letters by other letters and inserts or deletes single
// letters; crossover is one-point. The setting f9_mut is the share of letters
// that one mutation changes; at 0 a mutation makes exactly one change.
#pragma once

#include "genetics/geno_operators.h"
#include <string>

class Geno_f9 : public GenoOperators {
 public:
  // The settings table "Genetics: f9" is bound to settings.
  struct Settings {
    double mut = 0;  // f9_mut, in [0, 1]
  };

  Geno_f9();

  // 1 for the empty text, else the 1-based position of the first character
  // that is no direction letter; 0 when valid.
  int checkValidity(const char* geno, const char* genoname) override;
  // Drops every character that is no direction letter.
  int validate(char*& geno, const char* genoname) override;
  // Method 0 always; chg is the number of changes over the old length (1 for
  // an empty text).
  int mutate(char*& geno, float& chg, int& method) override;
  // One cut point in each parent; chgN is the share of child N before the cut.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "R"; }
  // Red x moves, green y moves, blue z moves; anything else black, underlined.
  uint32_t style(const char* geno, int pos) override;

  Geno_f9::Settings settings;

 private:
  // The letter at p becomes a different direction letter (any letter when it was none).
  static void mutateLetter(std::string& genes, int p);
  // kind 1 deletes a random letter, kind 0 inserts a random letter at a random place.
  static void insertOrDelete(std::string& genes, int kind);
};
