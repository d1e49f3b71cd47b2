// desktop/gui/controls/gui_segmented.h - GUISegmented, a choice of one among short texts shown as adjoining segments in one rounded box.
//
// Every segment is a GUIButton whose click selects it; the chosen one sits
// on a white rounded highlight with a dark label. Segments that do not fit
// one row wrap into more rows, each stretched to the full inner width, with
// thin separators between segments and rows. Sizes derive from the font's
// line height L: inset = (int)(insetFactor L), gap = (int)(gapFactor L).
//
// Child order, bottom to top: background, highlight, the segment buttons, separators, outline.
#pragma once

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/controls/gui_polygon.h"
#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_margin_handling.h"
#include <cstdint>
#include <string>
#include <vector>

class SGFont;

class GUISegmented : public GUIControl {
 public:
  // The highlight: a rectangle whose corners are rounded only where both of their sides are flagged.
  class RoundRect : public GUIPolygon {
   public:
    RoundRect();
    void layoutChildren() override;

    bool roundTop = false, roundBottom = false, roundLeft = false, roundRight = false;
    float radius = 10;
  };

  struct Segment {
    GUIButton* button;  // the child list holds its reference
    int row;            // at the last layout
    bool first, last;   // in its row
  };

  struct RowsAndHeight {
    int rows;
    float height;
  };

  GUISegmented();
  ~GUISegmented() override;

  void addSegment(const std::string& text);
  // index beyond the last selects the last; negative: none. The same index does nothing.
  // With notify the callback gets value1 = the tag in the low 32 bits and the index in the high 32.
  void select(int index, bool animated, bool notify);
  // The greedy rows of the labels at width w and the height they need.
  RowsAndHeight rowsAndHeight(float w);

  float getPreferredHeight(float width) override;
  float getPreferredWidth() override;
  Vec2f getPreferredSize() override;
  void layoutChildren() override;

  int rowCount = 0;
  float preferredHeightCache = 0;
  GUIMargins margins;
  float insetFactor = 1, gapFactor = 1;
  float lineWidthFactor = 1.0f / 7;
  SGFont* font = nullptr;  // the GUI's default font at construction
  std::vector<std::string> labels;
  GUIImage background, outline;
  RoundRect highlight;
  GUIPolygon separators;
  uint32_t normalLabelColor = 0xffffffff, selectedLabelColor = 0xff000000;
  int32_t tag = 0;
  GUICallbackRef callback;
  std::vector<Segment> segments;
  int selectedIndex = -1;

 private:
  struct Metrics {
    float lineHeight, inset, gap, separatorWidth;
  };
  Metrics metrics() const;
  float labelWidth(const std::string& text) const;
  void segmentTouched(const GUICallbackArg& arg, intptr_t);
  void setLabelColour(int index, uint32_t colour);
  void placeHighlight();
  void addSeparator(float x0, float y0, float x1, float y1);
};
