// genetics/f3/f3_genes.cpp - the genes of an f3 letter text and the f3 validity check.
#include "genetics/f3/f3_genes.h"

#include "genetics/f2/geno_f2.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

std::vector<f3_Gene> f3_findGenes(const char* letters, int length) {
  std::vector<f3_Gene> genes;
  // ends[i]: where the first "zz" at or after i starts (the length when none).
  std::vector<int> ends((size_t)length + 1, length);
  int nextEnd = length;
  for (int i = length - 2; i >= 0; i--) {
    if (letters[i] == 'z' && letters[i + 1] == 'z') nextEnd = i;
    ends[(size_t)i] = nextEnd;
  }
  for (int i = 0; i + 1 < length; i++)
    if (letters[i] == 'a' && letters[i + 1] == 'a') genes.push_back({i, ends[(size_t)i]});
  return genes;
}

std::string f3_geneText(const char* letters, const f3_Gene& gene) {
  return "aa" + std::string(letters + gene.contentBegin(), (size_t)gene.contentLength()) + "zz";
}

int f3_checkValidity(const char* geno) {
  if (!geno || !*geno) return 1;
  long dimensions = strtol(geno, nullptr, 10);
  if (dimensions <= 0 || dimensions > Geno_f2::kMaxDimensions) return 1;
  const char* newline = strchr(geno, '\n');
  if (!newline) return 1;
  const char* letters = newline + 1;
  if (letters[0] != 'a' || letters[1] != 'a') return (int)(letters - geno) + 1;
  for (const char* p = letters + 2; *p; p++)
    if (!islower((unsigned char)*p)) return (int)(p - geno) + 1;
  return 0;
}
