// genetics/f3/geno_f3.cpp - Geno_f3, the genetic operators of the letter-gene encoding f3.
#include "genetics/f3/geno_f3.h"

#include "foundation/math/random_generator.h"
#include "foundation/param/member_offset.h"
#include "genetics/f3/f3_genes.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// These give the offset of one array slot inside Settings, so a table row can be bound to a single
// element. The index for methods is a value of Geno_f3::Method, and reordering that enum means
// changing the rows too.
#define F3_METHOD(i) (MEMBER_OFFSET(Geno_f3::Settings, methods) + (i) * (intptr_t)sizeof(double))
#define F3_CROSSOVER(i) (MEMBER_OFFSET(Geno_f3::Settings, crossovers) + (i) * (intptr_t)sizeof(double))

// The first row states three groups, itself included, and nine fields. No row uses F3_METHOD(2):
// insertion has no parameter of its own and mutate() fills that slot from deletion.
constexpr ParamEntry f3SettingsTable[] = {
    {"Genetics: f3", 3, 9, "Genetics: f3", nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f3: Mutation", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"Genetics: f3: Crossover", 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
    {"f3_mutSubstitution", 1, 0, "Substitution", "f 0 1 0.6", F3_METHOD(0), nullptr, nullptr, nullptr},
    {"f3_mutSubstPerChar", 1, 0, "- probability per char", "f 0 1 0.1",
     MEMBER_OFFSET(Geno_f3::Settings, substitutionPerChar), nullptr, nullptr, nullptr},
    {"f3_mutDelIns", 1, 0, "Deletion/insertion", "f 0 1 0.1", F3_METHOD(1), nullptr, nullptr, nullptr},
    {"f3_mutDelInsPerChar", 1, 0, "- probability per char", "f 0 1 0.05",
     MEMBER_OFFSET(Geno_f3::Settings, delInsPerChar), nullptr, nullptr, nullptr},
    {"f3_mutDelInsLength", 1, 0, "- length of changed sequence", "d 1 100 5",
     MEMBER_OFFSET(Geno_f3::Settings, delInsLength), nullptr, nullptr, nullptr},
    {"f3_mutDuplication", 1, 0, "Gene duplication", "f 0 1 0.05", F3_METHOD(3), nullptr, nullptr, nullptr},
    {"f3_mutTranslocation", 1, 0, "Translocation", "f 0 1 0.15", F3_METHOD(4), nullptr, nullptr, nullptr},
    {"f3_xovGeneTransfer", 2, 0, "Horizontal gene transfer", "f 0 1 0.8", F3_CROSSOVER(0), nullptr, nullptr,
     nullptr},
    {"f3_xovCrossingOver", 2, 0, "Crossing over", "f 0 1 0.2", F3_CROSSOVER(1), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(f3SettingsTable));

double unit() { return getRandomGenerator().nextUnit(); }
char randomLetter() { return (char)('a' + GenoOperators::randomIndex(26)); }

// The text split after its first newline.
struct Split {
  // The header keeps its newline, so header + letters gives back the full text. The constructor
  // requires a newline to exist, which is why callers test hasNewline() first.
  std::string header, letters;
  explicit Split(const char* text) {
    const char* newline = strchr(text, '\n');
    header.assign(text, (size_t)(newline - text) + 1);
    letters = newline + 1;
  }
  // Gene offsets count from the start of letters, not from the start of the whole text.
  std::vector<f3_Gene> genes() const { return f3_findGenes(letters.c_str(), (int)letters.size()); }
  // The copy always ends in "zz", even when the gene ran to the end of the text without one, so
  // letters placed after it do not join its content.
  std::string gene(const f3_Gene& g) const { return f3_geneText(letters.c_str(), g); }
};

bool hasNewline(const char* text) { return text && strchr(text, '\n'); }

}  // namespace

Geno_f3::Geno_f3() {
  supported_format = "3";
  // The table has to be bound to settings before the defaults are set, since they are stored
  // through it.
  par.setup(f3SettingsTable, &settings);
  par.setDefaults();
  // The order follows the enum Method, whose values mutate() reports in method.
  mutation_method_names = {"substituted characters", "deleted characters", "inserted characters", "duplicated gene",
                           "translocated sequences"};
}

int Geno_f3::checkValidity(const char* geno, const char* /*genoname*/) { return f3_checkValidity(geno); }

// A text that is null, empty or without a newline is left as it is and still reported as OK.
int Geno_f3::validate(char*& geno, const char* /*genoname*/) {
  if (!geno || !*geno || !hasNewline(geno)) return GENOPER_OK;
  Split text(geno);
  std::string letters = text.letters;
  // At most two letters are needed: "abc" becomes "aabc" after one insertion, "bzz" becomes
  // "aabzz" after two. This comes before the filter, which keeps both letters, so the result
  // starts with "aa" in any case.
  for (int i = 0; i < 2 && letters.compare(0, 2, "aa") != 0; i++) letters.insert(0, 1, 'a');
  std::string filtered;
  // The casts matter because the character functions are undefined for negative char values, and
  // the test against 128 keeps out letters that a locale might add.
  for (char c : letters)
    if (isalpha((unsigned char)c) && (unsigned char)c < 128) filtered += (char)tolower((unsigned char)c);
  replaceText(geno, (text.header + filtered).c_str());
  return GENOPER_OK;
}

int Geno_f3::countGenes(const char* geno) {
  if (!hasNewline(geno)) return 0;
  Split text(geno);
  return (int)text.genes().size();
}

// Draws a number below the triangular total and finds the band it falls into. For maxLength 5 the
// total is 15 and the bands end at 5, 9, 12, 14 and 15, so b = 10 gives k = 3. The last band ends
// exactly at the total, so k cannot pass maxLength.
int Geno_f3::randomSequenceLength(int maxLength) {
  if (maxLength < 1) maxLength = 1;
  int total = maxLength * (maxLength + 1) / 2;
  int b = randomIndex(total);
  int k = 1;
  while (b >= k * maxLength - k * (k - 1) / 2) k++;
  return k;
}

// The new letters are built apart and geno is replaced only at the end, so a failure leaves it
// untouched. A change to the first letters can break the leading "aa"; that is put back by
// validate(), not here.
int Geno_f3::mutate(char*& geno, float& chg, int& method) {
  if (!hasNewline(geno)) return GENOPER_OPFAIL;
  Split text(geno);
  const std::string& old = text.letters;
  int n = (int)old.size();
  // A text of three letters or fewer can only grow: insertion is used without looking at the
  // weights.
  method = INSERTION;
  if (n > 3) {
    // Copied on each call so that a changed deletion setting also applies to insertion.
    settings.methods[INSERTION] = settings.methods[DELETION];
    method = pickWeightedIndex(settings.methods, 5);
    if (method < 0) return GENOPER_OPFAIL;
  }
  int count = 0;
  std::string letters;
  switch (method) {
    case SUBSTITUTION:
      letters = old;
      // A drawn letter counts as a change even when it equals the old one.
      for (char& c : letters)
        if (unit() < settings.substitutionPerChar) c = randomLetter(), count++;
      break;
    case DELETION:
      // Each letter left gets one try, except the one that moves into a deleted stretch's place.
      for (int i = 0; i < n;) {
        if (unit() < settings.delInsPerChar) {
          // Clipped to the letters that remain, so neither i nor the count runs past the end.
          int removed = std::min(randomSequenceLength(settings.delInsLength), n - i);
          i += removed;
          count += removed;
          if (i >= n) break;
        }
        letters += old[(size_t)i++];
      }
      break;
    case INSERTION:
      for (int i = 0; i < n; i++) {
        // A stretch goes in before the current letter, so nothing is added after the last one, and
        // an empty text stays empty.
        if (unit() < settings.delInsPerChar) {
          int k = randomSequenceLength(settings.delInsLength);
          for (int j = 0; j < k; j++) letters += randomLetter();
          count += k;
        }
        letters += old[(size_t)i];
      }
      break;
    case DUPLICATION: {
      std::vector<f3_Gene> genes = text.genes();
      if (genes.empty()) return GENOPER_OPFAIL;
      const f3_Gene& gene = genes[(size_t)randomIndex((int)genes.size())];
      // The copy goes in front of the whole text, closed by its own "zz". Only the content is
      // counted: duplicating the gene of "aabzz" gives a count of 1 and a chg of 1/5.
      letters = text.gene(gene) + old;
      count = gene.contentLength();
      break;
    }
    default: {
      // Four sorted cuts split the text into five pieces, and the second and fourth trade places.
      // With "abcdefgh" and cuts 1, 3, 4, 6 the result is "aefdbcgh". Equal cuts make empty
      // pieces, and the length stays the same.
      int cuts[4];
      for (int& c : cuts) c = randomIndex(n + 1);
      std::sort(cuts, cuts + 4);
      auto piece = [&](int from, int to) { return old.substr((size_t)from, (size_t)(to - from)); };
      letters = piece(0, cuts[0]) + piece(cuts[2], cuts[3]) + piece(cuts[1], cuts[2]) + piece(cuts[0], cuts[1]) +
                old.substr((size_t)cuts[3]);
      // Counts the two swapped pieces only, though the middle one may shift as well; the example
      // above gives 2 + 2 = 4.
      count = (cuts[1] - cuts[0]) + (cuts[3] - cuts[2]);
    }
  }
  replaceText(geno, (text.header + letters).c_str());
  // Measured against the old length, so a long insertion into a short text can give more than 1.
  chg = n > 0 ? (float)count / (float)n : 0.0f;
  return GENOPER_OK;
}

// Both parents stay unchanged until both children are complete, so each failure return leaves them
// intact. Each child keeps the header of its own parent.
int Geno_f3::crossOver(char*& g1, char*& g2, float& chg1, float& chg2) {
  if (!hasNewline(g1) || !hasNewline(g2)) return GENOPER_OPFAIL;
  int kind = pickWeightedIndex(settings.crossovers, 2);
  if (kind < 0) return GENOPER_OPFAIL;
  Split p1(g1), p2(g2);
  std::string child1 = p1.header, child2 = p2.header;
  // The header is left out of the length, and a child that received no letters gets 0 instead of a
  // division by zero.
  auto share = [](double part, const std::string& child, const std::string& header) {
    int letters = (int)(child.size() - header.size());
    return letters > 0 ? (float)(part / letters) : 0.0f;
  };
  if (kind == 0) {
    std::vector<f3_Gene> genes2 = p2.genes(), genes1 = p1.genes();
    if (genes2.empty()) return GENOPER_OPFAIL;
    // The child keeps all letters of its own parent behind the transferred gene. For two parents
    // "aabzz" it has 10 letters, 5 of them its own, so chg1 is 0.5.
    child1 += p2.gene(genes2[(size_t)randomIndex((int)genes2.size())]) + p1.letters;
    if (genes1.empty()) return GENOPER_OPFAIL;
    child2 += p1.gene(genes1[(size_t)randomIndex((int)genes1.size())]) + p2.letters;
    chg1 = share((double)p1.letters.size(), child1, p1.header);
    chg2 = share((double)p2.letters.size(), child2, p2.header);
  } else {
    // These add up the letters each child gets from its own parent.
    double changed1 = 0, changed2 = 0;
    // A coin decides the child for each gene. Letters outside genes are dropped, while overlapping
    // genes are written out separately: "aaabzz" yields both "aaabzz" and "aabzz".
    for (const f3_Gene& g : p1.genes()) {
      if (randomIndex(2)) {
        child2 += p1.gene(g);
      } else {
        child1 += p1.gene(g);
        // The 4 stands for the "aa" and "zz" that gene() puts around the content, so the sum
        // matches the letters appended.
        changed1 += g.contentLength() + 4;
      }
    }
    for (const f3_Gene& g : p2.genes()) {
      if (randomIndex(2)) {
        child2 += p2.gene(g);
        changed2 += g.contentLength() + 4;
      } else {
        child1 += p2.gene(g);
      }
    }
    chg1 = share(changed1, child1, p1.header);
    chg2 = share(changed2, child2, p2.header);
  }
  replaceText(g1, child1.c_str());
  replaceText(g2, child2.c_str());
  return GENOPER_OK;
}
