// desktop/app/grid_cell.h - GridCell, one picture of a picture grid: the picture in a glass frame, a check mark and a caption below.
//
// The picture is the largest square above the caption's line; its texture
// window keeps the cell's aspect, so wide and tall cells crop the picture
// instead of squeezing it.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/text/gui_label.h"
#include <cstdint>
#include <string>

class GridCell : public GUIControl {
 public:
  static constexpr uint32_t FRAME_COLOR = 0x88ffffff;
  static constexpr uint32_t MARKER_COLOR = 0x88ffffff;
  static constexpr const char* FRAME_IMAGE = "glassborder";
  static constexpr const char* MARKER_IMAGE = "checkmark";

  GridCell();
  // The embedded children go before the base would release them.
  ~GridCell() override;

  void setPicture(const std::string& textureName);
  void setLabel(const std::string& text) { label.setText(text, true); }
  // The check mark shows on the selected cell.
  void setSelected(bool on);
  bool isSelected() const { return selected; }
  // Multiplies the picture.
  void setTint(uint32_t argb);
  uint32_t getTint() const { return tint; }

  // With the caption's line height L: a square of side min(width, height - L),
  // centred above the caption.
  void layoutChildren() override;
  // The texture window (x, y, width, height) for a cell of that aspect (width / height).
  static Rectf textureWindow(float aspect);

  GUIImage picture;  // children in this order
  GUIImage frame;
  GUIImage marker;
  GUILabel label;

 private:
  bool selected = false;
  uint32_t tint = 0xffffffff;
};
