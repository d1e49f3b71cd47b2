// desktop/gui/core/gui_easing.h - easing curves for animations: t in 0..1 to the eased value.
#pragma once

using GUIEasing = float (*)(float t);

// t²(3 − 2t), the curve most controls pass.
float guiEaseSmooth(float t);
// (3 − t²)·t / 2: fast start, slow end.
float guiEaseOut(float t);
// A damped overshoot that blends into exactly 1 over the last 30 %.
float guiEaseOvershoot(float t);
