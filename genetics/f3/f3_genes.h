// genetics/f3/f3_genes.h - the genes of an f3 letter text and the f3 validity check.
//
// Every "aa" starts a gene (overlapping pairs too); its content runs to the
// first "zz" after it or to the end of the text.
#pragma once

#include <string>
#include <vector>

struct f3_Gene {
  int start;       // offset of the "aa"
  int contentEnd;  // offset just past the content (of the "zz", or the text's end)
  int contentBegin() const { return start + 2; }
  int contentLength() const { return contentEnd - start - 2; }
};

// All genes of letters[0, length), in order; linear in the length.
std::vector<f3_Gene> f3_findGenes(const char* letters, int length);
// "aa" + content + "zz".
std::string f3_geneText(const char* letters, const f3_Gene& gene);
// 0 valid; 1 empty, no newline or a dimension count that f2 refuses; else the
// 1-based position of the first character out of place.
int f3_checkValidity(const char* geno);
