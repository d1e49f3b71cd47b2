// desktop/gui/doc/gui_doc_layout_state.h - GUIDocLayoutState, the pen, bounds, floats and text style threaded through a document's layout.
//
// Elements that change the style work on a copy and hand back only the
// pen, the bounds and the floats (copyPositionTo).
#pragma once

#include <cstdint>
#include <string>

class GUIDocDisplaySize;
class SGFont;

struct GUIDocLayoutState {
  int32_t x = 0;  // pen position
  int32_t y = 0;  // the current line
  int32_t alignment = -1;  // -1 left, 0 centred, 1 right
  int32_t lineHeight = 0;  // the tallest inline control on the line
  float lineHeightFactor = 1.0f;
  int32_t defaultLeft = 0, defaultRight = 0;  // bounds without floats
  int32_t left = 0, leftFloatBottom = 0;
  int32_t right = 0, rightFloatBottom = 0;
  SGFont* font = nullptr;
  int32_t decoration = 1;  // 1 plain, 2 underline
  std::string href;        // the enclosing link's target, empty outside links
  uint32_t textColor = 0, baseTextColor = 0, linkColor = 0;
  bool pendingSpace = false;  // a space is owed before the next inline item
  bool measuring = false;
  GUIDocDisplaySize* displaySize = nullptr;

  int fontHeight() const;
  int fontBaseline() const;
  int spaceAdvance() const;
  // The height a new line takes: the tallest control, or the font's line height times the factor.
  int lineAdvance() const;
  // Restores the bounds that floats ending above y narrowed.
  void restoreMargins();
  // Continues below both floats, between the default bounds.
  void clearFloats();
  // x back to the bound, y down by one line, margins restored.
  void newLine();
  // Hands x, y, pendingSpace, lineHeight and the bounds with their floats back to an enclosing state.
  void copyPositionTo(GUIDocLayoutState& outer) const;
};
