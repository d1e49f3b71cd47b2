// desktop/gui/core/gui_color_lerp.h - guiColorLerp, blending two ARGB colours channel by channel.
#pragma once

#include <cstdint>

// Per 8-bit channel: a at t = 0, b at t = 1, in steps of 1/256 of t.
uint32_t guiColorLerp(uint32_t a, uint32_t b, float t);
