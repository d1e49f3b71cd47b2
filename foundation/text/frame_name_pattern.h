// foundation/text/frame_name_pattern.h - numbered file names from a user's pattern with one printf-style integer conversion.
//
// Patterns come from settings and scripts, so they are never handed to printf
// as a format: only one integer conversion and "%%" are understood.
//   conversion -> '%' [-+ 0]* [digits] ['.' digits] ('d' | 'i'), width and precision at most 255
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What becomes of a '%' that starts neither "%%" nor the first conversion.
enum class OtherPercent {
  REFUSE,  // the whole pattern is refused
  KEEP,    // copied as written
};

// The pattern with value, formatted as printf would, in place of its first
// integer conversion and "%" for each "%%". With REFUSE, answers false (out
// untouched) when the pattern holds any other '%' sequence, a second
// conversion included; with KEEP it always succeeds.
bool formatFrameName(std::string_view pattern, int32_t value, OtherPercent others, std::string& out);
