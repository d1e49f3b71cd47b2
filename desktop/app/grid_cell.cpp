// desktop/app/grid_cell.cpp - GridCell.
#include "desktop/app/grid_cell.h"

#include "desktop/gui/text/gui_app_fonts.h"
#include <algorithm>

// Assembles a cell from four embedded controls and fits them to its size, cropping the picture
// instead of distorting it. The children are members and not heap objects, so the destructor must
// take them off the child list before the base class is destroyed.
GridCell::GridCell() {
  frame.setImage(FRAME_IMAGE);
  frame.color2 = FRAME_COLOR;
  marker.setImage(MARKER_IMAGE);
  marker.color2 = MARKER_COLOR;
  marker.setVisible(false);
  label.hAlign = 0;
  label.vAlign = -1;
  for (GUIControl* c : {static_cast<GUIControl*>(&picture), static_cast<GUIControl*>(&frame),
                        static_cast<GUIControl*>(&marker), static_cast<GUIControl*>(&label)})
    addChild(c);
}

GridCell::~GridCell() { removeAllChildren(); }

void GridCell::setPicture(const std::string& textureName) { picture.setImage(textureName); }

void GridCell::setSelected(bool on) {
  selected = on;
  marker.setVisible(on);
}

void GridCell::setTint(uint32_t argb) {
  tint = argb;
  picture.color2 = argb;
  invalidate();
}

// The shorter side decides and the crop is centred: aspect 2 gives y 0.25 and height 0.5, aspect
// 0.5 gives x 0.25 and width 0.5.
Rectf GridCell::textureWindow(float aspect) {
  // Written as a negation so that a NaN aspect also gets the whole texture.
  if (!(aspect > 0)) return {0, 0, 1, 1};
  if (aspect >= 1) return {0, (1 - 1 / aspect) / 2, 1, 1 / aspect};
  return {(1 - aspect) / 2, 0, aspect, 1};
}

void GridCell::layoutChildren() {
  const float w = getWidth(), h = getHeight();
  const float lineHeight = guiLineHeight(label.currentFont());
  // A cell lower than its caption line gets a side of 0, not a negative one.
  const float side = std::max(0.0f, std::min(w, h - lineHeight));
  const float x = (w - side) / 2, y = (h - lineHeight - side) / 2;
  picture.setRect(x, y, side, side);
  frame.setRect(x, y, side, side);
  // The check mark in the picture's top right quarter.
  marker.setRect(x + side / 2, y, side / 2, side / 2);
  label.setRect(0, h - lineHeight, w, lineHeight);
  const Rectf window = textureWindow(h > 0 ? w / h : 0);
  picture.texOffset = {window.x, window.y};
  picture.texScale = {window.width, window.height};
  GUIControl::layoutChildren();
}
