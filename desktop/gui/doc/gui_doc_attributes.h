// desktop/gui/doc/gui_doc_attributes.h - reading lengths, colours and alignments from document attributes.
#pragma once

#include <cstdint>
#include <string>

struct GUIDocLayoutState;

// Alignment not given.
constexpr int32_t DOC_ALIGN_NONE = -99;

// The leading number, then by suffix: "%" of the state's free width (right
// - left), "em" font heights, "%%" of the display's reference length, else
// pixels. Held to +-100000 pixels; 0 for an infinite or NaN number.
float parseDocLength(const std::string& text, const GUIDocLayoutState& state);
// "#RRGGBB" (opaque) or "#AARRGGBB", either case; false for anything else, and color is left alone.
bool parseDocColor(const std::string& text, uint32_t& color);
// "left" -1, "right" 1, "center" 0, else DOC_ALIGN_NONE.
int32_t parseDocAlign(const std::string& text);
// A link target "button:<id>": the id (base 10, 0 when it is not a number, held to 32 bits).
bool parseDocButtonLink(const std::string& target, int32_t& id);
// An id attribute, base 10, 0 when it is not a number, held to 32 bits.
int32_t parseDocId(const std::string& text);
