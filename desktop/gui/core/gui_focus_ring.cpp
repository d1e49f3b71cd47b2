// desktop/gui/core/gui_focus_ring.cpp - placing, fading and moving the focus ring.
#include "desktop/gui/core/gui_focus_ring.h"

#include "desktop/gui/core/gui_easing.h"

namespace {

constexpr uint32_t RGB_MASK = 0x00ffffffu;

}  // namespace

GUIFocusRing::GUIFocusRing() {
  ring.setImage("focusring");
  ring.mode = GUIImage::NINE_PART;
  ring.sliceFraction = SLICE_FRACTION;
  ring.color2 = 0;
  addChild(&ring);
  noFocusDescend = true;
}

// The embedded ring goes before the base would release it as a child.
GUIFocusRing::~GUIFocusRing() { removeAllChildren(); }

void GUIFocusRing::layoutChildren() {
  GUIControl::layoutChildren();
  const float t = thickness;
  ring.sliceSize = SLICE_PER_THICKNESS * t;
  ring.setRect(-t, -t, getWidth() + 2 * t, getHeight() + 2 * t);
}

void GUIFocusRing::setThickness(float t) {
  thickness = t;
  setNeedsLayout();
}

void GUIFocusRing::update(int kind, const Rectf* rect) {
  switch (kind) {
    case 0:
      if (!isAnimating() && !ring.isAnimating() && rect) setRect(*rect);
      break;
    case 1:
      if (rect) {
        stopAnimation(false);
        setRect(*rect);
      }
      ring.color2 = ringColour & RGB_MASK;
      ring.animSaveStart();
      ring.color2 = ringColour;
      ring.animSaveEnd();
      ring.animStart(guiEaseSmooth, ANIMATION_SECONDS);
      break;
    case 2:
      ring.animSaveStart();
      ring.color2 = ringColour & RGB_MASK;
      ring.animSaveEnd();
      ring.animStart(guiEaseSmooth, ANIMATION_SECONDS);
      break;
    case 3:
      ring.stopAnimation(false);
      ring.color2 = ringColour;
      if (rect) {
        animSaveStart();
        setRect(*rect);
        animSaveEnd();
        animStart(guiEaseSmooth, ANIMATION_SECONDS);
      }
      break;
    default:
      break;
  }
}

void GUIFocusRing::drawDisplay() {
  // Not a child of the tree it marks: drawn under its own transform, as a parent draws a child.
  drawChild(this);
  if (target) target->invalidate();
}
