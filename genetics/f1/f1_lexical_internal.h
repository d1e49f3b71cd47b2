// genetics/f1/f1_lexical_internal.h - the characters of the f1 grammar, shared by f1_Reader and f1_Builder.
//
// Both read the same text: the grammar checker and mutator (f1_Reader) and the
// converter's model builder (f1_Builder) must agree on what a blank, a
// digit, the start of a neuron class name or a property alias is.
#pragma once

#include "foundation/text/sstring.h"
#include "genetics/geno_operators.h"

// Blanks, class-name starts and property aliases follow the rules of every genotype text.
inline bool isF1Blank(char c) { return GenoOperators::isWS(c); }
inline bool canStartF1ClassName(char c) { return GenoOperators::canStartNeuroClassName(c); }

inline bool isF1Digit(char c) { return c >= '0' && c <= '9'; }

// '|' and '@', the muscle classes: "[|..." or "[@..." puts a muscle driven by
// the neuron in front of its items.
inline bool isF1MuscleLetter(char c) { return c == '|' || c == '@'; }
inline bool isF1MuscleClassName(const SString& name) { return name == "|" || name == "@"; }

// The property id of a one-letter alias ('!' force, '=' inertia, '/' sigmoid), or null.
inline const char* f1PropertyOfAlias(char c) { return GenoOperators::neuroPropertyOfAlias(c); }

// End of the decimal number (as strtod reads one, without hexadecimal and
// infinity forms) starting at p; p itself when there is none.
inline int f1DecimalNumberEnd(const char* s, int p) {
  int q = p;
  if (s[q] == '+' || s[q] == '-') q++;
  int digits = 0;
  while (isF1Digit(s[q])) q++, digits++;
  if (s[q] == '.') {
    q++;
    while (isF1Digit(s[q])) q++, digits++;
  }
  if (digits == 0) return p;
  if (s[q] == 'e' || s[q] == 'E') {
    int e = q + 1;
    if (s[e] == '+' || s[e] == '-') e++;
    if (isF1Digit(s[e])) {
      while (isF1Digit(s[e])) e++;
      q = e;
    }
  }
  return q;
}
