// genetics/f0/f0_style.h - the colouring of f0 and f0s genotype characters.
#pragma once

#include <cstdint>

// Style code (see GenoStyleBits) of the character at pos: comment lines green,
// line kinds and separators bold, field names bold blue, quoted values red
// with the class name that starts them set apart. 0 for a position outside the text.
uint32_t f0CharacterStyle(const char* geno, int pos);
