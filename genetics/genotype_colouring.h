// genetics/genotype_colouring.h - renders a genotype text with its character styles as HTML or LaTeX.
//
// One style code per character (GenoStyleBits). The caller computes the codes
// (GenMan asks the operators of the genotype's format); these functions only
// write the markup. Every character that is special in the target language is
// escaped, so any genotype text gives well-formed output.
#pragma once

#include "foundation/text/sstring.h"
#include "genetics/geno_operators.h"
#include <cstdint>

// Plain grey for every character of a genotype of format "invalid", and bold
// green for the characters of a format declaration.
constexpr uint32_t GENSTYLE_INVALID = genStyleRGB(64, 64, 64);
constexpr uint32_t GENSTYLE_DECLARATION = genStyleRGB(0, 150, 0) | GENSTYLE_BOLD;

// styles holds one code per character of text. With shorten, stops after
// 6 lines, 300 characters, or 160 characters of a first line, and marks the
// cut with " [etc...]".
SString genotypeToHTML(const SString& text, const uint32_t* styles, bool shorten);
SString genotypeToLaTeX(const SString& text, const uint32_t* styles);
