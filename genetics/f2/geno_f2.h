// genetics/f2/geno_f2.h - Geno_f2, the genetic operators of the similarity encoding f2.
//
// An f2 genotype is a dimension count N on its first line, then one element
// per line: "j:", "n:" or "c:", 2N coordinates in [-1, 1] (the element's two
// handles in the similarity space) and key=value properties. The operators
// work on whole lines: add one with random handles and properties, delete
// one, give one new handles or new properties; crossover deals the lines of
// both parents out to two children.
#pragma once

#include "genetics/geno_operators.h"
#include <string>

class Geno_f2 : public GenoOperators {
 public:
  // The settings table "Genetics: f2" is bound to settings.
  struct Settings {
    double operations[4] = {};  // f2_mutAddOper, f2_mutDelOper, f2_mutHandleOper, f2_mutPropOper
    double kinds[3] = {};       // f2_mutJointElem, f2_mutNeuroElem, f2_mutConnElem
  };

  // Larger genotypes are refused (result 1): mutations write 2N numbers per
  // line, and building the body takes time cubic in the element lines.
  static constexpr int kMaxDimensions = 100;
  static constexpr int kMaxElementLines = 500;

  Geno_f2();

  // 0 when valid, 1 for the whole text (no joint, N not in 1..kMaxDimensions,
  // too many lines), else the 1-based position of the first bad line: an
  // unknown kind, a coordinate outside [-1, 1] or a value that is no finite number.
  int checkValidity(const char* geno, const char* genoname) override;
  // Removes blank lines.
  int validate(char*& geno, const char* genoname) override;
  int mutate(char*& geno, float& chg, int& method) override;
  // Fails for an empty parent or different dimension counts.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "3\nj:\n"; }

  // "key=value," items of a new element of that kind ('j', 'n' or 'c').
  static std::string randomProperties(char kind);
  // 2N coordinates, each "%g,".
  static std::string randomCoordinates(int dimensions);

  Geno_f2::Settings settings;
};
