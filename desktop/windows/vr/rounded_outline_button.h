// desktop/windows/vr/rounded_outline_button.h - the outlined, round-cornered button of the VR screens.
#pragma once

#include <cstdint>
#include <string>

class GUIButton;

// A new counted button with the label and tag: a grey "rounded-outline" with
// white text, filled grey with black text while pressed, corners of half a text line.
GUIButton* makeRoundedOutlineButton(const std::string& label, int64_t tag);
