// desktop/gui/popup/bubble_placement.h - placeBubble: the side, size and position of a bubble beside its target, and its beak.
//
// A bubble goes above, below, left or right of its target, whichever gives
// it the largest area inside the allowed area (earlier sides win ties); it
// is centred on the target where it can be and kept one margin inside the
// area. The beak points from the nearest inner point of the bubble back to
// the target. Sizes are in units of the margin m, half the default GUI
// font's cell height, so bubbles follow font-size changes.
#pragma once

#include "desktop/base/float_vectors.h"

class GUIControl;
class PopupBubble;

// The margin m in pixels: half the default GUI font's cell height, 0 without a font.
float guiBubbleMargin();

// A chosen side; placed is false when no side has a positive area.
struct BubbleSide {
  bool placed = false;
  Rectf rect;    // unrounded, in the container's coordinates
  Vec2f attach;  // the inner point nearest to the target's centre
};

// The side for an outer size wanted × wanted, target and area both in the
// container's coordinates, margin m.
BubbleSide guiChooseBubbleSide(const Rectf& target, const Rectf& area, const Vec2f& wanted, float m);

// Sizes the bubble's content for container, chooses the side and places the
// bubble (whole pixels, in its parent's coordinates), its parts, its beak and its
// close button. target and area are in container's coordinates; area null is
// the container's whole rectangle. Without a side the bubble stays where it is.
void placeBubble(PopupBubble* bubble, const Rectf& target, GUIControl* container, const Rectf* area);
