// genetics/f9/geno_f9.cpp - Geno_f9, the genetic operators of the turtle encoding f9.
#include "genetics/f9/geno_f9.h"

#include "foundation/param/member_offset.h"
#include "foundation/math/random_generator.h"
#include "genetics/f9/geno_conv_f90.h"
#include <cstddef>
#include <cstring>

namespace {

// Must equal the length of GenoConv_f90::kLetters, since draws below it index that string.
constexpr int LETTER_COUNT = 6;

constexpr ParamEntry f9SettingsTable[] = {
    {"Genetics: f9", 1, 1, "Genetics: f9", nullptr, 0, nullptr, nullptr, nullptr},
    {"f9_mut", 0, 0, "Mutation probability", "f 0 1 0", MEMBER_OFFSET(Geno_f9::Settings, mut), nullptr,
     nullptr, "How many genes should be mutated during a single mutation (1=all genes, 0.1=ten percent, 0=one gene)"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f9SettingsTable));

// floor(u * n) for a fresh draw u; a draw is taken even for n = 0.
int below(int n) { return (int)(getRandomGenerator().nextUnit() * n); }
// Shares its generator with below, so adding or reordering draws changes the results of a seeded
// run.
double unit() { return getRandomGenerator().nextUnit(); }

// Index of c in the direction letters, -1 for any other character.
int letterIndex(char c) {
  const char* found = c ? std::strchr(GenoConv_f90::kLetters, c) : nullptr;
  return found ? (int)(found - GenoConv_f90::kLetters) : -1;
}

// changed / length, 0 for an empty text (nothing of it changed).
float share(int changed, int length) { return length > 0 ? (float)changed / (float)length : 0.0f; }

}  // namespace

Geno_f9::Geno_f9() {
  supported_format = "9";
  // The offsets are relative to Settings, so the base passed is the settings member and not the
  // operator object.
  par.setup(f9SettingsTable, &settings);
  par.setDefaults();
}

int Geno_f9::checkValidity(const char* geno, const char* /*genoname*/) {
  if (!geno || !*geno) return 1;
  // Counting from 1 keeps a bad first character distinct from the valid result 0: "RxL" gives 2.
  for (int i = 0; geno[i]; i++)
    if (letterIndex(geno[i]) < 0) return i + 1;
  return GENOPER_OK;
}

int Geno_f9::validate(char*& geno, const char* /*genoname*/) {
  std::string letters;
  for (const char* p = geno ? geno : ""; *p; p++)
    if (letterIndex(*p) >= 0) letters += *p;
  replaceText(geno, letters.c_str());
  return GENOPER_OK;
}

void Geno_f9::mutateLetter(std::string& genes, int p) {
  int k = letterIndex(genes[(size_t)p]);
  // The added offset is 1 to 5, never a full turn of 6, so the letter always changes. For D (index
  // 4) and a draw of 2, (4 + 1 + 2) % 6 = 1 gives R.
  int next = k >= 0 ? (k + 1 + below(LETTER_COUNT - 1)) % LETTER_COUNT : below(LETTER_COUNT);
  genes[(size_t)p] = GenoConv_f90::kLetters[next];
}

void Geno_f9::insertOrDelete(std::string& genes, int kind) {
  int n = (int)genes.size();
  if (kind == 1) {
    genes.erase((size_t)below(n), 1);
    return;
  }
  // There are n + 1 gaps, including the one after the last letter.
  int p = below(n + 1);
  genes.insert((size_t)p, 1, GenoConv_f90::kLetters[below(LETTER_COUNT)]);
}

int Geno_f9::mutate(char*& geno, float& chg, int& method) {
  method = 0;
  std::string genes = geno ? geno : "";
  int n = (int)genes.size();
  int changed = 0;
  if (settings.mut > 0 && n > 0)
    for (int j = 0; j < n; j++)
      if (unit() < settings.mut) {
        mutateLetter(genes, j);
        changed++;
      }
  // An empty text has no share to report: its one insertion changes all of it.
  if (unit() < settings.mut) {
    // With fewer than two letters, below(1) is always 0, so the step inserts and cannot empty the
    // text.
    insertOrDelete(genes, n < 2 ? below(1) : below(2));
    // The old length is the divisor, so the share can pass 1: four letters all replaced plus one
    // insertion give 5 / 4.
    chg = n > 0 ? (float)(changed + 1) / (float)n : 1.0f;
  } else if (changed > 0) {
    chg = share(changed, n);
  } else {
    // One draw picks both action and place. For n = 3, values 0 to 2 replace that letter, 3
    // inserts and 4 deletes; for n < 2 the deleting value is left out.
    int p = n < 2 ? below(n + 1) : below(n + 2);
    if (p < n)
      mutateLetter(genes, p);
    else
      insertOrDelete(genes, p - n);
    chg = n > 0 ? 1.0f / (float)n : 1.0f;
  }
  replaceText(geno, genes.c_str());
  return GENOPER_OK;
}

// A cut always falls before the last letter of a non-empty parent, so its tail is never empty.
// Cutting "LRB" and "DU" after one letter gives "LU" and "DRB", with shares 1/2 and 1/3.
int Geno_f9::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  std::string a = g1 ? g1 : "", b = g2 ? g2 : "";
  int c1 = below((int)a.size());
  int c2 = below((int)b.size());
  std::string child1 = a.substr(0, (size_t)c1) + b.substr((size_t)c2);
  std::string child2 = b.substr(0, (size_t)c2) + a.substr((size_t)c1);
  chg1 = share(c1, (int)child1.size());
  chg2 = share(c2, (int)child2.size());
  replaceText(g1, child1.c_str());
  replaceText(g2, child2.c_str());
  return GENOPER_OK;
}

uint32_t Geno_f9::style(const char* geno, int pos) {
  // strnlen looks at no more than pos + 1 characters, so a position at or past the end is caught
  // without scanning the whole text.
  if (!geno || pos < 0 || strnlen(geno, (size_t)pos + 1) <= (size_t)pos) return GENSTYLE_UNDERLINE;
  int k = letterIndex(geno[pos]);
  if (k < 0) return GENSTYLE_UNDERLINE;
  static const uint32_t AXIS_COLOURS[3] = {genStyleRGB(200, 0, 0), genStyleRGB(0, 200, 0), genStyleRGB(0, 0, 200)};
  return AXIS_COLOURS[k / 2];
}
