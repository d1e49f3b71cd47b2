// desktop/windows/vr/rounded_outline_button.h - the outlined, round-cornered button of the VR screens.
#pragma once

#include <cstdint>
#include <string>

class GUIButton;

// A new counted button with the label and tag: "rounded-outline", filled
// when pressed, grey with black text, corners of half a text line.
GUIButton* makeRoundedOutlineButton(const std::string& label, int64_t tag);
