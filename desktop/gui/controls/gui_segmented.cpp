// desktop/gui/controls/gui_segmented.cpp - the segments' rows, sizes, separators and the highlight behind the selected one.
#include "desktop/gui/controls/gui_segmented.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include <algorithm>
#include <cmath>

namespace {

// Wraps the labels into rows of adjoining buttons and keeps one highlight behind the selected
// button. addSegment() fills labels and segments in parallel, so one index serves both.
// layoutChildren() breaks rows by the same rule as rowsAndHeight(), stores each button's
// rectangle, row and first/last flags, and then places the highlight from them. A click goes
// through segmentTouched() to select(), which recolours the labels, moves the highlight and
// reports to the owner. Measuring and layout both take their sizes from metrics(), so they agree.
constexpr float HIGHLIGHT_SECONDS = 0.25f;

}  // namespace

GUISegmented::RoundRect::RoundRect() {
  setImage("rounded");
  primitive = GL_TRIANGLES;
  color2 = 0xffffffff;
}

// Builds the shape from up to three bands. A rounded top or bottom takes a band of height r, and
// the middle band fills what is left: with h = 40, r = 10 and only roundTop set, it runs from 10
// to 40. Texture coordinate 0.5 is the middle of the image, so parts pinned to it stretch without
// showing a curve.
void GUISegmented::RoundRect::layoutChildren() {
  clear();
  const float r = radius, w = getWidth(), h = getHeight();
  float top = 0, bottom = h;
  const auto edgeRow = [&](float y0, float y1, float ty0, float ty1) {
    const float left = roundLeft ? r : 0, right = roundRight ? w - r : w;
    if (roundLeft) addRect({0, y0}, {r, y1}, {0, ty0}, {0.5f, ty1});
    if (roundRight) addRect({w - r, y0}, {w, y1}, {0.5f, ty0}, {1, ty1});
    // On a side that is not rounded this piece reaches the edge itself, which leaves that corner
    // square.
    addRect({left, y0}, {right, y1}, {0.5f, ty0}, {0.5f, ty1});
  };
  if (roundTop) {
    edgeRow(0, r, 0, 0.5f);
    top = r;
  }
  if (roundBottom) {
    edgeRow(h - r, h, 0.5f, 1);
    bottom = h - r;
  }
  addRect({0, top}, {r, bottom}, {0, 0.5f}, {0.5f, 0.5f});
  addRect({r, top}, {w - r, bottom}, {0.5f, 0.5f}, {0.5f, 0.5f});
  addRect({w - r, top}, {w, bottom}, {0.5f, 0.5f}, {1, 0.5f});
}

GUISegmented::GUISegmented() : font(defaultGuiFont) {
  background.setImage("rounded");
  background.mode = GUIImage::NINE_PART;
  background.sliceFraction = 0.5f;
  background.color2 = 0;
  outline.setImage("rounded-outline");
  outline.mode = GUIImage::NINE_PART_HOLLOW;
  outline.sliceFraction = 0.4375f;
  outline.color2 = 0xffffffff;
  highlight.setVisible(false);
  separators.primitive = GL_TRIANGLES;
  separators.color2 = outline.color2;
  addChild(&background);
  addChild(&highlight);
  addChild(&separators);
  addChild(&outline);
}

// Queued clicks of the segments call into this control; the buttons go with the child list.
GUISegmented::~GUISegmented() {
  guiCancelCalls(this);
  removeAllChildren();
}

// Sizes are truncated to whole units, and a separator is never thinner than 1. With a cell height
// of 20 and the default factors, inset and gap are 20 and the separator is trunc(20 / 7) = 2.
// Without a font the line height, inset and gap are 0.
GUISegmented::Metrics GUISegmented::metrics() const {
  const float L = font ? static_cast<float>(font->cellHeight) : 0;
  const float inset = std::trunc(insetFactor * L);
  const float lineWidth = std::max(inset * lineWidthFactor, 1.0f);
  return {L, inset, std::trunc(L * gapFactor), std::max(1.0f, std::trunc(lineWidth))};
}

float GUISegmented::labelWidth(const std::string& text) const {
  return font ? static_cast<float>(font->textWidth(text.c_str())) : 0;
}

void GUISegmented::addSegment(const std::string& text) {
  labels.push_back(text);
  GUIButton* b = new GUIButton;
  b->states[GUIButton::NORMAL].backgroundColour = 0;
  b->states[GUIButton::PRESSED].backgroundColour = 0;
  b->label.font = font;
  b->label.shrinkToFit = true;
  b->label.marginLeft = b->label.marginTop = b->label.marginRight = b->label.marginBottom = 0;
  b->setText(text);
  // Read before push_back(), so the tag equals the index the new segment is about to get.
  b->tag = static_cast<int64_t>(segments.size());
  b->callback = GUIMethodCallback<GUISegmented>::make(this, &GUISegmented::segmentTouched);
  b->updateAppearance();
  segments.push_back({b, 0, false, false});
  // Inserting right after the highlight keeps every button above it and below the separators and
  // outline.
  insertChildAfter(b, &highlight);
  // Drops the creating reference; from here the button lives as long as the child list holds it.
  b->decref();
  setNeedsLayout();
}

void GUISegmented::segmentTouched(const GUICallbackArg& arg, intptr_t) { select(static_cast<int>(arg.value1), true, true); }

// Both states get the same colour, so pressing a segment does not change its text. The index must
// be valid; it is not checked here.
void GUISegmented::setLabelColour(int index, uint32_t colour) {
  GUIButton* b = segments[static_cast<size_t>(index)].button;
  b->states[GUIButton::NORMAL].labelColour = colour;
  b->states[GUIButton::PRESSED].labelColour = colour;
  b->updateAppearance();
}

void GUISegmented::select(int index, bool animated, bool notify) {
  // With three segments, index 7 becomes 2. With no segments the result is at most -1, so nothing
  // can be selected.
  index = std::min(index, static_cast<int>(segments.size()) - 1);
  if (index == selectedIndex) return;
  if (selectedIndex >= 0) setLabelColour(selectedIndex, normalLabelColor);
  selectedIndex = index;
  if (index >= 0) {
    setLabelColour(index, selectedLabelColor);
    // Only a highlight that is already shown can slide; the first selection appears in place. The
    // new rectangle is set between the two save calls, so the animation runs from the old place to
    // the new one.
    if (highlight.visible && animated) {
      highlight.animSaveStart();
      placeHighlight();
      highlight.animSaveEnd();
      highlight.animStart(guiEaseSmooth, HIGHLIGHT_SECONDS);
    } else {
      placeHighlight();
    }
  }
  if (!notify) return;
  // The tag passes through uint32_t so that a negative one does not spread its sign into the index
  // half. Tag 5 and index 2 give 0x0000000200000005.
  const int64_t packed = static_cast<int64_t>(static_cast<uint32_t>(tag)) | (static_cast<int64_t>(selectedIndex) << 32);
  guiCallOrSchedule(callback, GUICallbackArg(this, packed), immediateCallbacks);
}

// Here h is the width still free in the current row. It starts at 0, so the first label with any
// width opens a row. With avail 100, gap 10 and widths 40, 30, 30, h goes to 60, then 20, then
// below 0, which gives two rows. A label wider than avail gets a row to itself.
GUISegmented::RowsAndHeight GUISegmented::rowsAndHeight(float width) {
  const Metrics m = metrics();
  const float avail = width - (margins.left + margins.right) - 2 * m.inset;
  float h = 0;
  int rows = 0;
  for (const std::string& label : labels) {
    const float w = labelWidth(label);
    h -= m.gap + w;
    if (h < 0) {
      rows++;
      h = avail - w;
    }
  }
  return {rows, m.gap * (rows - 1) + 2 * m.inset + rows * m.lineHeight + margins.top + margins.bottom};
}

// The width at which all labels fit in one row. getPreferredSize() passes it on to
// getPreferredHeight(), where the labels and gaps use up the available width exactly.
float GUISegmented::getPreferredWidth() {
  const Metrics m = metrics();
  float sum = 0;
  for (const std::string& label : labels) sum += labelWidth(label);
  const float gaps = labels.empty() ? 0 : (static_cast<float>(labels.size()) - 1) * m.gap;
  return sum + 2 * m.inset + gaps + margins.left + margins.right;
}

float GUISegmented::getPreferredHeight(float width) { return rowsAndHeight(width).height; }

Vec2f GUISegmented::getPreferredSize() {
  const float w = getPreferredWidth();
  return {w, getPreferredHeight(w)};
}

// Two triangles sharing the diagonal from (x1, y0) to (x0, y1), as the GL_TRIANGLES primitive of
// separators needs.
void GUISegmented::addSeparator(float x0, float y0, float x1, float y1) {
  separators.addVertex({x0, y0});
  separators.addVertex({x1, y0});
  separators.addVertex({x0, y1});
  separators.addVertex({x0, y1});
  separators.addVertex({x1, y0});
  separators.addVertex({x1, y1});
}

void GUISegmented::layoutChildren() {
  GUIControl::layoutChildren();
  // The separators are added anew on every layout; without this the old ones would pile up.
  separators.clear();
  const Metrics m = metrics();
  const float W = getWidth(), H = getHeight();
  const float innerW = W - margins.left - margins.right;
  for (GUIImage* image : {&background, &outline}) {
    image->sliceSize = m.inset;
    image->setRect(margins.left, margins.top, innerW, H - margins.top - margins.bottom);
  }
  const RowsAndHeight rh = rowsAndHeight(W);
  rowCount = rh.rows;
  preferredHeightCache = rh.height;
  const float t = m.separatorWidth, halfGap = std::trunc(0.5f * m.gap);
  const float fullRemaining = W - 2 * m.inset - (margins.left + margins.right);
  // No rows, no heights to share out (and no division by the row count).
  const float diff = H - preferredHeightCache;
  const float perRow = rowCount > 0 ? std::trunc(diff / static_cast<float>(rowCount)) : 0;
  // The first row also takes the rounding remainder, so the rows fill the height exactly. With 7
  // units to spare and two rows, perRow is 3, the first row gets 4 and the second 3. A control
  // lower than its preferred height gives negative shares, which shrink the rows.
  float extra = diff - static_cast<float>(rowCount - 1) * perRow;
  float y = margins.top, used = 0, remaining = fullRemaining;
  int row = 0;
  std::vector<size_t> inRow;
  const auto finishRow = [&]() {
    // Reached when the first label of a row is already too wide: there is nothing to close, and
    // the label still goes into this row.
    if (inRow.empty()) return;
    const float n = static_cast<float>(inRow.size());
    const float leftover = W - 2 * m.inset - (n - 1) * m.gap - used - (margins.left + margins.right);
    const float each = std::trunc(leftover / n);
    const float topInset = row == 0 ? m.inset : halfGap;
    // The gap between two rows is split between them without losing a unit: a gap of 7 gives 4
    // below the upper row and 3 above the lower one. Neighbouring segments split their gap the
    // same way.
    const float bottomInset = row == rowCount - 1 ? m.inset : m.gap - halfGap;
    const float rowHeight = topInset + bottomInset + m.lineHeight + extra;
    float x = margins.left;
    for (size_t k = 0; k < inRow.size(); k++) {
      Segment& s = segments[inRow[k]];
      s.first = k == 0;
      s.last = k + 1 == inRow.size();
      const float leftInset = s.first ? m.inset : m.gap - halfGap;
      const float rightInset = s.last ? m.inset : halfGap;
      if (!s.first) addSeparator(x - t / 2, y + t / 2, x + t / 2, y - t / 2 + rowHeight);
      // The first segment takes the remainder, so the row ends exactly at the right margin. With
      // 11 left over for three segments they widen by 5, 3 and 3.
      const float widen = s.first ? leftover - (n - 1) * each : each;
      const float bw = labelWidth(labels[inRow[k]]) + widen + leftInset + rightInset;
      // The button covers its share of the gaps too, so neighbours touch and clicks between two
      // texts still land on a segment. The label margins keep the text off the edges.
      s.button->setRect(x, y, bw, rowHeight);
      GUILabel& label = s.button->label;
      label.marginLeft = leftInset;
      label.marginTop = topInset;
      label.marginRight = rightInset;
      label.marginBottom = bottomInset;
      label.setNeedsLayout();
      s.row = row;
      x += bw;
    }
    y += rowHeight;
    row++;
    // Drawn at the new y, the border to the next row, and kept t away from both sides.
    if (row < rowCount) addSeparator(margins.left + t, y - t / 2, W - margins.right - t, y + t / 2);
    extra = perRow;
    used = 0;
    remaining = fullRemaining;
    inRow.clear();
  };
  for (size_t i = 0; i < segments.size(); i++) {
    if (!inRow.empty()) remaining -= m.gap;
    const float w = labelWidth(labels[i]);
    if (w > remaining) finishRow();
    inRow.push_back(i);
    used += w;
    remaining -= w;
    // Applied on each layout, so new segments and changed colour fields are picked up here.
    setLabelColour(static_cast<int>(i), static_cast<int>(i) == selectedIndex ? selectedLabelColor : normalLabelColor);
  }
  // The loop closes a row only when the next label does not fit, so the last row is still open.
  finishRow();
  if (selectedIndex < 0) highlight.setVisible(false);
  else placeHighlight();
}

// Needs a valid selectedIndex and the row data of the last layout. Only corners on the outside of
// the whole box are rounded: the first segment of the upper of two rows gets just its top left
// corner round, if it has a neighbour.
void GUISegmented::placeHighlight() {
  const Segment& s = segments[static_cast<size_t>(selectedIndex)];
  highlight.radius = metrics().inset;
  highlight.setRect(s.button->getRect());
  highlight.roundTop = s.row == 0;
  highlight.roundBottom = s.row == rowCount - 1;
  highlight.roundLeft = s.first;
  highlight.roundRight = s.last;
  highlight.setNeedsLayout();
  highlight.setVisible(true);
}
