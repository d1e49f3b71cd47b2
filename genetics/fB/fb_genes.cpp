// genetics/fB/fb_genes.cpp - finding the genes and quoted texts of fB gene strings.
#include "genetics/fB/fb_genes.h"

#include <cstddef>

std::vector<fB_Gene> fB_findGenes(const char* text, int length) {
  std::vector<fB_Gene> genes;
  if (length < 2) return genes;
  // outside[i]: an even number of quotes lies before position i.
  std::vector<char> outside((size_t)length + 1);
  bool even = true;
  for (int i = 0; i < length; i++) {
    outside[(size_t)i] = even;
    if (text[i] == '"') even = !even;
  }
  // nextEnd[i]: the first "zz" outside quotes at or after i, -1 when none.
  std::vector<int> nextEnd((size_t)length + 1, -1);
  for (int i = length - 2; i >= 0; i--)
    nextEnd[(size_t)i] = text[i] == 'z' && text[i + 1] == 'z' && outside[(size_t)i] ? i : nextEnd[(size_t)i + 1];
  for (int p = 0; p + 1 < length; p++) {
    if (text[p] != 'a' || text[p + 1] != 'a' || !outside[(size_t)p]) continue;
    int q = p + 2 < length ? nextEnd[(size_t)p + 2] : -1;
    if (q >= 0)
      genes.push_back(fB_Gene{p, q + 1, true});
    else
      genes.push_back(fB_Gene{p, length - 1, false});
  }
  return genes;
}

int fB_closingQuote(const char* text, int limit, int open) {
  int i = open + 1;
  while (i < limit) {
    if (text[i] == '"') {
      if (i + 1 < limit && text[i + 1] == '"') {
        i += 2;
        continue;
      }
      return i;
    }
    i++;
  }
  return -1;
}
