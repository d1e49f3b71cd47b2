// desktop/gui/core/gui_focus_ring.h - GUIFocusRing, the ring image around the control that holds keyboard focus.
//
// The root tells it where the focused control is each frame; it jumps,
// fades or glides there (smooth, 0.15 s).
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_focus_display.h"

class GUIFocusRing : public GUIControl, public GUIFocusDisplay {
 public:
  static constexpr float ANIMATION_SECONDS = 0.15f;
  static constexpr float SLICE_FRACTION = 0.4375f;
  static constexpr float SLICE_PER_THICKNESS = 1.75f;

  GUIFocusRing();
  ~GUIFocusRing() override;

  void layoutChildren() override;
  void setThickness(float t);
  // 0 keep, 1 appear, 2 disappear, 3 move.
  void update(int kind, const Rectf* rect) override;
  void drawDisplay() override;

  float thickness = 5;
  GUIImage ring;  // the only child
  uint32_t ringColour = 0xFFFFFFFF;
  CountedRef<GUIControl> target;
};
