// desktop/gui/menu/gui_menu_item.cpp - the menu row's reset, colours and layout of icon, title, value text and value control.
#include "desktop/gui/menu/gui_menu_item.h"

#include "desktop/gui/controls/gui_slider.h"
#include "desktop/gui/core/gui_pixel_rect.h"
#include "desktop/gui/text/gui_text_edit.h"
#include "desktop/render/font/sg_font.h"
#include <cmath>

namespace {

// Resets, colours and lays out one menu row. The table configures a row with resetCell, then
// setValueControl and perhaps setIcon, then the two colour functions; layoutChildren later turns
// the frame handed over by the table into pixel rectangles. The kind and placements stored by
// setValueControl decide the geometry. While laying out, the left and right bounds close in as the
// icon and the control claim room, and the title and value text share what is left.
void place(GUIControl& c, float x, float y, float w, float h) { c.setRect(guiPixelRect(x, y, w, h)); }

// Width over height, 1 for a control without height, so that no size divides by zero.
float aspectOf(const Vec2f& s) { return s.y > 0 ? s.x / s.y : 1.0f; }

}  // namespace

GUIMenuItem::GUIMenuItem(GUIMenuTableBase* table) : table(table) {
  laysOutChildren = true;
  background.anchored = true;
  for (int i = 0; i < 4; i++) background.anchorOffset[i] = 0;
  background.anchorFactor[0] = 0;
  background.anchorFactor[1] = 0;
  background.anchorFactor[2] = 1;
  background.anchorFactor[3] = 1;
  titleLabel.shrinkToFit = false;
  addChild(&background);
  addChild(&titleLabel);
  addChild(&valueOutline);
  addChild(&valueLabel);
  resetCell();
}

// The embedded children go before the base would release them.
GUIMenuItem::~GUIMenuItem() { removeAllChildren(); }

void GUIMenuItem::resetCell() {
  // Walks backwards, so that a removal shifts only entries already visited.
  for (int i = int(children.size()) - 1; i >= 0; i--) {
    GUIControl* c = children[size_t(i)];
    if (c != &background && c != &titleLabel && c != &valueLabel && c != &valueOutline) removeChild(c);
  }
  // These pointed at children just removed, or at valueLabel, which stays; none may outlive the
  // reset.
  icon = nullptr;
  descriptionLabel = nullptr;
  valueControl = nullptr;
  valueKind = MenuValueKind::None;
  vPlacement = 0;
  noFocusDescend = false;
  // Undoes what configureCell changes for single kinds: an inline button hides the title, a long
  // text turns off shrinking of the value label.
  titleLabel.setVisible(true);
  titleLabel.anchored = false;
  titleLabel.shrinkToFit = false;
  titleLabel.hAlign = -1;
  titleLabel.vAlign = 0;
  valueLabel.setVisible(false);
  valueLabel.shrinkToFit = true;
  valueLabel.hAlign = -1;
  valueLabel.vAlign = 0;
  valueOutline.setVisible(false);
}

void GUIMenuItem::setIcon(GUIControl* control) {
  if (icon) removeChild(icon);
  icon = control;
  if (control) {
    addChild(control);
    // The child list holds the control from here on, so the caller's reference is given up;
    // without this the icon would outlive its removal.
    control->decref();
  }
  setNeedsLayout();
}

void GUIMenuItem::setDescription(const std::string& text) {
  if (text.empty()) return;
  if (!descriptionLabel) {
    descriptionLabel = new GUILabel;
    // Taken from the frame, so the table must have handed that over before the first description
    // is set.
    if (table) descriptionLabel->font = frame.descriptionFont;
    descriptionLabel->color2 = titleLabel.color2;
    addChild(descriptionLabel);
    descriptionLabel->decref();
  }
  descriptionLabel->setText(text);
}

void GUIMenuItem::setValueControl(GUIControl* control, int kind, int h, int v) {
  // The value label is an embedded child already; adding it again and dropping a reference would
  // upset the count of an object that is a plain member.
  if (control != &valueLabel) {
    addChild(control);
    control->decref();
  }
  valueControl = control;
  valueKind = kind;
  hPlacement = h;
  vPlacement = v;
  setNeedsLayout();
}

void GUIMenuItem::applyTextColors(const MenuColors& c) {
  titleLabel.color2 = c.titleColor;
  valueLabel.color2 = c.valueColor;
  valueOutline.color2 = c.accentBackground;
  invalidate();
}

void GUIMenuItem::applyRowColors(const MenuColors& c, bool highlighted) {
  const bool selected = valueKind == MenuValueKind::SelectedCheckmark;
  // The pressed look wins over the kind; calling again with highlighted false finds the resting
  // colour from valueKind.
  if (highlighted)
    color = c.highlightBackground;
  else if (selected)
    color = c.accentBackground;
  else if (valueKind == MenuValueKind::Checkmark)
    color = c.choiceBackground;
  else
    color = c.rowBackground;
  // A null and an empty name both mean no picture, and a picture left from earlier colours has to
  // go.
  if (c.rowImage && *c.rowImage)
    background.setImage(c.rowImage);
  else
    background.texture.release();
  background.mode = c.rowImageMode;
  background.sliceFraction = c.rowImageSliceFraction;
  background.color2 = selected ? c.selectedRowImageColor : c.rowImageColor;
  invalidate();
  setNeedsLayout();
}

void GUIMenuItem::layoutChildren() {
  if (!table) {
    GUIControl::layoutChildren();
    return;
  }
  const float w = getWidth(), h = getHeight();
  const RowMetrics M = computeRowMetrics(frame, {w, h});
  const int R = frame.rowHeight;
  float x = M.contentLeft, right = M.contentRight;

  if (icon) {
    const float a = aspectOf(icon->getPreferredSize());
    const float maxW = 0.2f * w;
    float iw = M.contentHeight * a, ih = M.contentHeight;
    // A wide picture is limited to a fifth of the row and keeps its aspect: at width 300 and
    // content height 24, aspect 4 asks for 96 by 24 and gets 60 by 15.
    if (iw > maxW) {
      iw = maxW;
      ih = maxW / a;
    }
    const float off = (maxW - iw) / 2;
    // Top and bottom are truncated separately and the height is their difference. In the same
    // example with margin 8 the edges 12.5 and 27.5 become 12 and 27.
    const float topExact = (M.contentHeight - ih) / 2 + M.margin;
    const float top = float(int(topExact));
    const float iconWidth = float(int(iw + off) - int(off));
    icon->setRect(x, top, iconWidth, float(int(topExact + ih)) - top);
    x += M.gap + iconWidth;
  }

  GUIControl* c = valueControl;
  const bool T = titleLabel.visible;
  if (c) {
    float AW = M.contentWidth, AT = M.margin, AH = M.contentHeight;
    if (T && hPlacement == 2) {
      SGFont* f = titleLabel.currentFont();
      const float L = f ? float(f->cellHeight) : 0;
      AW = M.contentWidth - M.iconSize;
      AT = M.margin + L + M.gap;
      AH = M.contentHeight - (M.gap + L);
    } else if (T) {
      // Beside a title the control gets the share valueSplit leaves: 0.4 of a content width of 284
      // gives 170. GUIMenuTable::rowHeight measures segments with the same formula, so change both
      // together.
      AW = std::floor((1 - M.metrics.valueSplit) * M.contentWidth);
    }
    float cw, ch, cy;
    if (vPlacement == 1) {
      Vec2f p = c->getPreferredSize();
      // Narrowing can make the content wrap, so the height is asked for again at the width really
      // available.
      if (p.x > AW) {
        p.y = c->getPreferredHeight(AW);
        p.x = AW;
      }
      cw = p.x;
      ch = p.y;
      cy = AH / 2 + AT - ch / 2;
    } else if (vPlacement == 2) {
      cw = AW;
      ch = AH;
      cy = AT;
    } else {
      ch = M.innerRowHeight;
      cw = aspectOf(c->getPreferredSize()) * M.innerRowHeight;
      cy = float(int(h / 2 - M.innerRowHeight / 2));
    }
    // A control at either side moves that bound inwards by its width and a gap; one on its own
    // line leaves both bounds to the title.
    float cx;
    if (hPlacement == 1) {
      cx = right - cw;
      right -= M.gap + cw;
    } else if (hPlacement == 2) {
      cx = T ? M.iconSize + M.margin : float(int((right + x - cw) / 2));
    } else {
      cx = x;
      x += M.gap + cw;
    }
    place(*c, cx, cy, cw, ch);
  }

  if (T) {
    const float TH = c && hPlacement == 2 ? M.innerRowHeight : M.contentHeight;
    // A long text has the value label as its control, placed above already, so its title takes the
    // other branch.
    if (valueLabel.visible && c != &valueLabel) {
      const float tw = titleLabel.getPreferredWidth();
      const float X = x + tw + M.gap;
      place(titleLabel, x, M.margin, tw, TH);
      place(valueLabel, X, M.margin, right - X, TH);
      if (valueOutline.visible) {
        // The outline reaches half a gap beyond the text and runs to the content's right edge, not
        // to the reduced bound, so it encloses the indicator too.
        const float r = std::floor(M.gap / 2);
        valueOutline.setImage("rounded");
        valueOutline.mode = GUIImage::NINE_PART;
        valueOutline.sliceFraction = 0.5f;
        valueOutline.sliceSize = 2 * r;
        place(valueOutline, X - r, M.margin - r, (w - M.rightInset - M.margin - X) + 2 * r, TH + 2 * r);
      }
    } else {
      place(titleLabel, x, M.margin, right - x, TH);
    }
  }

  if (valueKind == MenuValueKind::Slider) {
    // The cast relies on setValueControl having stored the kind that matches the control's class.
    auto* slider = static_cast<GUISlider*>(valueControl);
    slider->track.sliceSize = float(R / 2);
    slider->fill.sliceSize = float(R / 2);
  }
  if (valueKind == MenuValueKind::TextEdit) {
    auto* editor = static_cast<GUITextEdit*>(valueControl);
    SGFont* f = editor->currentFont();
    editor->setRowHeight(f ? f->cellHeight : 1);
  }
  background.sliceSize = float(int(float(R) * frame.rowImageSliceFactor));
  GUIControl::layoutChildren();
}
