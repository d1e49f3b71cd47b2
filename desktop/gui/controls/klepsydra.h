// desktop/gui/controls/klepsydra.h - Klepsydra, the hourglass that shows waiting: sand runs down, then the glass turns over, every two seconds.
//
// The glass and the sand are two halves of the texture "klepsydra"; the
// sand is a triangle strip of three rectangles (the lower pile, the stream,
// the upper pile) rebuilt from the state at every layout, and a child of the
// glass, so it turns with it. The cycle: during the first flipPart the glass
// turns from upside down to upright with a full upper chamber, then the sand
// runs down. The hourglass advances only while it is drawn; it needs no timer.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_polygon.h"
#include "desktop/gui/core/gui_control.h"

class Klepsydra : public GUIControl {
 public:
  static constexpr int SAND_VERTICES = 12;
  static constexpr float MAX_STEP = 0.1f;  // seconds: a late redraw advances no further

  Klepsydra();
  ~Klepsydra() override;

  // x in 0..1: the position in the cycle, from which sandLevel and flip follow.
  void setProgress(float x);

  // Advances the cycle by speed × the time since this hourglass's previous draw, and asks for the next frame.
  void draw() override;
  void layoutChildren() override;

  GUIImage glass;
  GUIPolygon sand;
  float glassTexRect[4] = {0, 0, 0.5f, 0.859375f};  // offset x, y, scale x, y
  float sandTexRect[4] = {0.5f, 0, 0.5f, 0.859375f};
  float sandLevel = 0;  // 0..1 run down
  float progress = 0;
  float flip = 1;       // 1..0 still to turn
  float top = 3.0f / 22, bottom = 19.0f / 22;    // of the height
  float left = 29.0f / 128, right = 99.0f / 128;  // of the width
  float heightScale = 1;
  float streamWidth = 5.0f / 128;  // of the width
  float flipPart = 0.3f;
  float speed = 0.5f;  // cycles per second; 0 stops it
  // Per hourglass, so that two shown at once both run.
  float lastStepTime = 0;
};
