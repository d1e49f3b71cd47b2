// genetics/f7/f7_builder.h - the builder of the codon encoding f7: a text of letters read as five-letter codons.
//
// The text is cut into sections, each opened by a delimiter letter, in the
// cycle parts, joints, neurons, connections, parts... Numbers come from codon
// values modulo table sizes, and a codon close in value to the previous
// element's marks a property record of that element. Parts are laid out in
// a table and reach the Model when joints need them; every joint is at most
// 2 units long. Nothing registers this encoding at start-up.
#pragma once

#include "foundation/containers/multi_map.h"
#include "foundation/text/sstring.h"

class Model;

constexpr int F7_CODON = 5;

// The value of the five characters at text: 'A'..'Z' count 0..25, anything else 26.
int f7_codonValue(const char* text);
// |p - q| within half the codon range.
bool f7_codonsClose(int p, int q);
// Adds the elements of genes to a Model open for building; the default Part
// when no joint was made.
void f7_buildModel(Model& model, const char* genes);
// The f0 text of the Model the genes build.
SString f7_convertToF0(const SString& genes, MultiMap* map, bool checkpoints);
