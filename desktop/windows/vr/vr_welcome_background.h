// desktop/windows/vr/vr_welcome_background.h - VRWelcome::Background, goggle outlines that fly towards the viewer behind the welcome.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/windows/vr/vr_welcome.h"

class VRWelcome::Background : public GUIControl {
 public:
  static constexpr int OUTLINES = 7;
  // The part of the 128 × 64 outline image with no texel, nor a neighbour of one, above zero alpha.
  static constexpr Rectf OUTLINE_INSIDE{14.f / 128, 8.f / 64, 100.f / 128, 35.f / 64};

  Background();

  // Places and tints the outlines for GUI time t, then draws them additively.
  void draw() override;
  void animate(float t);

  GUIImage* outline(int k) const { return outlines[k]; }

 private:
  GUIImage* outlines[OUTLINES];  // the tree holds them
};
