// desktop/gui/core/gui_animation.h - GUIAnimation, the start and target state of one control animation.
#pragma once

#include "desktop/base/transform2d.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_easing.h"
#include <cstdint>

struct GUIAnimation {
  struct State {
    Transform2D transform;
    float width = 1, height = 1;
    uint32_t color = 0;
    uint32_t color2 = 0xffffffff;
    float alpha = 1;
  };
  State start, target;
  bool changesTransform = false, changesSize = false, changesColor = false, changesAlpha = false,
       changesColor2 = false;
  float startTime = 0;
  float inverseDuration = 1;
  GUIEasing easing = nullptr;  // null: linear
  GUICallbackRef completion;   // queued when the animation ends, value1 1 when finished
};
