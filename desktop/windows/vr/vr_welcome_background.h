// desktop/windows/vr/vr_welcome_background.h - VRWelcome::Background, goggle outlines that fly towards the viewer behind the welcome.
//
// The outline picture is a thin line round a see-through inside: each outline
// is drawn only on the tiles of the picture that hold its line (panelTiles),
// which leaves most of the fill of seven screen-sized images out.
#pragma once

#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/windows/vr/vr_welcome.h"
#include <vector>

class VRWelcome::Background : public GUIControl {
 public:
  static constexpr int OUTLINES = 7;
  static constexpr int TILE_TEXELS = 4;

  Background();

  // Places and tints the outlines for GUI time t, then draws them additively.
  void draw() override;
  void animate(float t);

  GUIImage* outline(int k) const { return outlines[k]; }

 private:
  // The picture's tiles, read from its texture once it is loaded; false while there are none.
  bool findTiles();
  // Each outline through its own matrix over the same triangles: nothing is built per frame.
  void drawTiles();

  GUIImage* outlines[OUTLINES];       // the tree holds them; without a texture they draw themselves
  std::vector<float> unitTriangles;  // the tiles' triangles over the unit square, x and y per corner
};
