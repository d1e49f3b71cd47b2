// desktop/gui/gui_easing.h - easing curves for animations (t in 0..1 to the eased value) and colour blending.
#pragma once

#include <cstdint>

using GUIEasing = float (*)(float t);

// t²(3 − 2t), the curve most controls pass.
float guiEaseSmooth(float t);
// (3 − t²)·t / 2: fast start, slow end.
float guiEaseOut(float t);
// A damped overshoot that blends into exactly 1 over the last 30 %.
float guiEaseOvershoot(float t);

// Per 8-bit channel of two ARGB colours: a at t = 0, b at t = 1.
uint32_t guiColorLerp(uint32_t a, uint32_t b, float t);
