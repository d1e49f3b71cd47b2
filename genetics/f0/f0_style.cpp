// genetics/f0/f0_style.cpp - the colouring of f0 and f0s genotype characters.
#include "genetics/f0/f0_style.h"

#include "genetics/geno_operators.h"
#include <cctype>
#include <cstring>

uint32_t f0CharacterStyle(const char* geno, int pos) {
  if (!geno || pos < 0 || pos >= (int)strlen(geno)) return 0;
  int lineStart = pos;
  while (lineStart > 0 && geno[lineStart - 1] != '\n') lineStart--;
  if (geno[lineStart] == '#') return genStyleRGB(0, 220, 0);
  if (pos == lineStart) return GENSTYLE_BOLD;
  char ch = geno[pos];
  if (ch == ':' || ch == ',') return GENSTYLE_BOLD;
  if (ch == '"') return GENSTYLE_BOLD | genStyleRGB(150, 0, 0);

  int quotes = 0;
  bool separatorAfterQuote = false;  // a ':' or ',' between the nearest quote before pos and pos
  for (int i = pos - 1; i >= lineStart; i--) {
    if (geno[i] == '"')
      quotes++;
    else if (quotes == 0 && (geno[i] == ':' || geno[i] == ','))
      separatorAfterQuote = true;
  }
  bool letter = isalpha((unsigned char)ch) != 0;
  if (quotes % 2 == 0) return letter ? (GENSTYLE_BOLD | genStyleRGB(0, 0, 200)) : 0;
  // Inside a quoted value: its first word (a neuron class name) stands apart.
  if (!separatorAfterQuote) return GENSTYLE_BOLD | genStyleRGB(150, 0, 150);
  return letter ? (GENSTYLE_BOLD | genStyleRGB(255, 140, 0)) : genStyleRGB(200, 0, 0);
}
