// genetics/fB/fb_genes.h - the genes of an fB gene string: where each starts and ends, and its quoted texts.
//
// Every "aa" outside quoted texts (an even number of double quotes before it)
// starts a gene; the gene ends with the first "zz" outside quoted texts
// after its "aa" (both "z" included), or runs to the end of the text. Genes
// may overlap: "aaa" starts two. A quoted text opens with a double quote and
// closes with the next one, unless another double quote follows at once.
#pragma once

#include <vector>

struct fB_Gene {
  int begin;    // position of its "aa"
  int end;      // its last position
  bool closed;  // ends with "zz"
  int length() const { return end - begin + 1; }
};

// The genes of text[0, length), in the order of their "aa"; linear in length.
std::vector<fB_Gene> fB_findGenes(const char* text, int length);

// Position of the quote that closes the quoted text opened at text[open]
// (before limit); -1 when there is none.
int fB_closingQuote(const char* text, int limit, int open);
