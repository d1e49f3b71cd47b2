// genetics/f7/geno_f7.cpp - Geno_f7, the genetic operators of the codon encoding f7.
#include "genetics/f7/geno_f7.h"

#include "foundation/param/member_offset.h"
#include "genetics/f7/f7_builder.h"
#include <cctype>
#include <cstring>
#include <string>

namespace {

// Edits f7 genotypes as plain strings, without building a Model. mutate() draws one of six edits
// by the weights in settings, crossOver() exchanges the tails of two texts, and both store their
// result with replaceText(). The settings table, the Method values and the method names share one
// order, because the drawn index serves as method number.
#define F7_METHOD(i) (MEMBER_OFFSET(Geno_f7::Settings, methods) + (i) * (intptr_t)sizeof(double))

constexpr ParamEntry f7SettingsTable[] = {
    {"Genetics: f7", 1, 6, "Genetics: f7", nullptr, 0, nullptr, nullptr, nullptr},
    {"f7_mutAddChar", 0, 0, "Add char", "f 0 1 0.01", F7_METHOD(0), nullptr, nullptr, nullptr},
    {"f7_mutAddGene", 0, 0, "Add gene", "f 0 1 0.35", F7_METHOD(1), nullptr, nullptr, nullptr},
    {"f7_mutReplaceChar", 0, 0, "Replace char", "f 0 1 0.01", F7_METHOD(2), nullptr, nullptr, nullptr},
    {"f7_mutDeleteChar", 0, 0, "Delete char", "f 0 1 0.01", F7_METHOD(3), nullptr, nullptr, nullptr},
    {"f7_mutReplaceGene", 0, 0, "Replace gene", "f 0 1 0.05", F7_METHOD(4), nullptr, nullptr, nullptr},
    {"f7_mutDeleteGene", 0, 0, "Delete gene", "f 0 1 0.34", F7_METHOD(5), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f7SettingsTable));

char randomLetter() { return (char)('A' + GenoOperators::randomIndex(26)); }

}  // namespace

Geno_f7::Geno_f7() {
  // The table must be bound to settings before setDefaults() can write the default weights there.
  supported_format = "7";
  par.setup(f7SettingsTable, &settings);
  par.setDefaults();
  mutation_method_names = {"added Character", "added Gene",    "replaced Character",
                           "deleted Character", "replaced Gene", "deleted Gene"};
}

// Lowercase letters and newlines count as problems too: "AAb" gives 3.
int Geno_f7::checkValidity(const char* geno, const char* /*genoname*/) {
  if (!geno || !*geno) return 1;
  for (int i = 0; geno[i]; i++)
    if (geno[i] < 'A' || geno[i] > 'Z') return i + 1;
  return GENOPER_OK;
}

// "aB-3c" becomes "ABC". A text without letters becomes empty and still returns GENOPER_OK,
// although checkValidity() rejects it.
int Geno_f7::validate(char*& geno, const char* /*genoname*/) {
  std::string letters;
  for (const char* p = geno ? geno : ""; *p; p++) {
    if (*p >= 'A' && *p <= 'Z') letters += *p;
    if (*p >= 'a' && *p <= 'z') letters += (char)(*p - 'a' + 'A');
  }
  replaceText(geno, letters.c_str());
  return GENOPER_OK;
}

int Geno_f7::mutate(char*& geno, float& chg, int& method) {
  int length = geno ? (int)strlen(geno) : 0;
  if (length == 0) return GENOPER_OPFAIL;
  std::string text(geno);
  if (text.back() == '\n') text.pop_back();
  // Limits the draw to the first methods of the list. Above length 5 at least five letters remain
  // even after a newline is removed, so n - 4 is at least 1 for the gene methods; at length 1
  // deletion is left out.
  int available = length > 5 ? 6 : (length >= 2 ? 4 : 3);
  method = pickWeightedIndex(settings.methods, available);
  if (method < 0) return GENOPER_OPFAIL;
  int n = (int)text.size();
  switch (method) {
    case ADD_CHAR: {
      // n + 1 places, since the letter may also go after the last one. One extra letter shifts how
      // the following codons of its section are cut, whereas a whole gene keeps their cut.
      int p = randomIndex(n + 1);
      text.insert((size_t)p, 1, randomLetter());
      break;
    }
    case ADD_GENE: {
      int p = randomIndex(n + 1);
      std::string codon;
      for (int i = 0; i < F7_CODON; i++) codon += randomLetter();
      text.insert((size_t)p, codon);
      break;
    }
    case REPLACE_CHAR:
      // The newline removed above can leave nothing to replace.
      if (n > 0) text[(size_t)randomIndex(n)] = randomLetter();
      break;
    case DELETE_CHAR:
      if (n > 0) text.erase((size_t)randomIndex(n), 1);
      break;
    case REPLACE_GENE: {
      // The start may be any letter, so the five replaced letters can span two codons.
      int s = randomIndex(n - 4);
      for (int i = 0; i < F7_CODON; i++) text[(size_t)(s + i)] = randomLetter();
      break;
    }
    default:
      text.erase((size_t)randomIndex(n - 4), F7_CODON);
  }
  replaceText(geno, text.c_str());
  // Based on the length before the edit, a removed newline included, and the same for one letter
  // as for a whole gene.
  chg = 1.0f / (float)length;
  return GENOPER_OK;
}

// The cuts are drawn independently, so the lengths of the children may differ from those of the
// parents. Each chg is the share of the child that its own parent's head makes up: with 10 and 8
// letters cut at 4 and 5, child1 has 4 + 3 letters and chg1 is 4/7, child2 has 5 + 6 and chg2 is
// 5/11.
int Geno_f7::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  std::string p1 = g1 ? g1 : "", p2 = g2 ? g2 : "";
  int c1 = randomIndex((int)p1.size());
  int c2 = randomIndex((int)p2.size());
  std::string child1 = p1.substr(0, (size_t)c1) + p2.substr((size_t)c2);
  std::string child2 = p2.substr(0, (size_t)c2) + p1.substr((size_t)c1);
  chg1 = child1.empty() ? 0.0f : (float)c1 / (float)child1.size();
  chg2 = child2.empty() ? 0.0f : (float)c2 / (float)child2.size();
  replaceText(g1, child1.c_str());
  replaceText(g2, child2.c_str());
  return GENOPER_OK;
}
