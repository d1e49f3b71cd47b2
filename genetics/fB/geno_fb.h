// genetics/fB/geno_fb.h - Geno_fB, the genetic operators of the gene encoding fB.
//
// The operators work on the text: the dimension line, then one gene line of
// lowercase letters and quoted neuron details, cut into tokens (a letter or a
// whole quoted text). Mutations change, insert or delete one token, insert a
// quoted neuron class, duplicate a gene or swap two stretches of tokens;
// crossover moves whole genes between the parents.
#pragma once

#include "foundation/text/sstring.h"
#include "genetics/geno_operators.h"
#include <vector>

class Geno_fB : public GenoOperators {
 public:
  // The settings table "Genetics: fB" is bound to settings.
  struct Settings {
    // ORDER (method numbers): substitution, insertion, neuron class insertion, deletion, duplication, translocation.
    double mutations[6] = {0.6, 0.095, 0.005, 0.1, 0.0, 0.15};
    // ORDER: horizontal gene transfer, crossing over.
    double crossovers[2] = {0.0, 1.0};
  };

  enum Method {
    METHOD_SUBSTITUTION,
    METHOD_INSERTION,
    METHOD_CLASS_INSERTION,
    METHOD_DELETION,
    METHOD_DUPLICATION,
    METHOD_TRANSLOCATION
  };

  Geno_fB();

  // 0 valid; 1 for a bad first line or no stick gene; otherwise the 1-based
  // position of the first fault (line 2 not starting with "aa", a character
  // other than a lowercase letter, a quoted text naming no class).
  int checkValidity(const char* geno, const char* genoname) override;
  // Starts line 2 with "aa", lowers capitals, adds a stick gene when there is
  // none. GENOPER_OPFAIL for a bad first line or another character; the
  // 1-based position of a quoted text naming no class (text unchanged).
  int validate(char*& geno, const char* genoname) override;
  // method as in Method, -1 (text only rewritten) when every weight is 0.
  // GENOPER_OPFAIL, text unchanged, for an empty gene line.
  int mutate(char*& geno, float& chg, int& method) override;
  // GENOPER_OPFAIL for different dimension lines; a parent without genes gives chg 0.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override { return "5\naaazz"; }
  uint32_t style(const char* geno, int pos) override;

  // Gene i (0-based, overlapping genes counted) with its first and last
  // position; "" and -1, -1 when there are fewer genes.
  static SString getGene(int i, const SString& text, int& start, int& end);
  // The first gene whose "aa" is at or after position, start and the position after it; "" and -1 when none.
  static SString getNextGene(int position, const SString& text, int& start, int& end);
  static std::vector<SString> splitTokens(const SString& line);
  static SString joinTokens(const std::vector<SString>& tokens);
  // A gene too short for a type letter, or one whose type letter makes a stick.
  static bool hasStickGene(const SString& text);

  Geno_fB::Settings settings;
};
