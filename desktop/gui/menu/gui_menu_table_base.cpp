// desktop/gui/menu/gui_menu_table_base.cpp - row metrics, animated row colours, preferred height and the navigator notifications of menu tables and value pages.
#include "desktop/gui/menu/gui_menu_table_base.h"

#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/menu/gui_menu_default_bright_style.h"
#include "desktop/gui/menu/gui_menu_item.h"
#include "desktop/gui/menu/gui_menu_style.h"
#include "desktop/gui/navigation/gui_page_navigation_interface.h"
#include "foundation/log/log.h"
#include <cstdio>

namespace {

constexpr float kRowColourSeconds = 0.5f;

}  // namespace

// The row height comes from the style, so a null style has to be replaced before anything reads
// it. Turning fixed heights off makes getPreferredHeight add up the rows one by one instead of
// multiplying their count.
GUIMenuTableBase::GUIMenuTableBase(Style* s) : style(s) {
  if (!style) {
    logPrintf("GUIMenuTableBase", "GUIMenuTableBase", LOG_ERROR, "no style given, the bright default style used");
    style = &DefaultBrightStyle::instance();
  }
  setRowHeight(style->defaultRowHeight());
  setFixedRowHeight(false);
}

GUIMenuTableBase::~GUIMenuTableBase() = default;

RowMetrics GUIMenuTableBase::computeRowMetrics(const Vec2f& cellSize) { return ::computeRowMetrics(rowFrame(), cellSize); }

// Built afresh on each call because the navigator's insets can change. The top inset is the bar
// overlap, not the margins' top. Without a navigator the four insets keep the defaults of
// MenuRowFrame.
MenuRowFrame GUIMenuTableBase::rowFrame() {
  MenuRowFrame f;
  f.metrics = style->metrics();
  f.rowHeight = defaultRowHeight;
  if (navigator) {
    const GUIMargins insets = navigator->getMargins();
    f.leftInset = insets.left;
    f.topInset = navigator->barOverlap();
    f.rightInset = insets.right;
    f.bottomInset = insets.bottom;
  }
  f.rowImageSliceFactor = style->colors().rowImageSliceFactor;
  f.descriptionFont = style->descriptionFont();
  return f;
}

// Children that are not a GUIMenuItem are skipped by the cast, and a table without content has no
// rows to serve.
void GUIMenuTableBase::frameRows() {
  if (!content) return;
  const MenuRowFrame f = rowFrame();
  for (GUIControl* c : content->getChildren())
    if (auto* item = dynamic_cast<GUIMenuItem*>(c)) item->frame = f;
}

void GUIMenuTableBase::layoutChildren() {
  GUITable::layoutChildren();
  frameRows();
}

void GUIMenuTableBase::draw() {
  // Frames go out before the base draws, so a row laid out during drawing uses the current insets
  // even if they changed since the last layout.
  frameRows();
  GUITable::draw();
}

void GUIMenuTableBase::refreshCellAnimated(int row, GUIControl* cell, bool highlighted) {
  auto* item = dynamic_cast<GUIMenuItem*>(cell);
  if (!item) return;
  const MenuRowContext ctx = rowContext(row, item);
  item->frame = rowFrame();
  // The new colours are applied between the two save calls, and the animation is started only
  // afterwards.
  item->animSaveStart();
  item->applyRowColors(ctx.colors, highlighted);
  item->animSaveEnd();
  item->animStart(guiEaseSmooth, kRowColourSeconds);
}

bool GUIMenuTableBase::closeRequested() {
  endEditing();
  return false;
}

void GUIMenuTableBase::didAddInNavigator(GUIPageNavigationInterface* nav, uint8_t flag) {
  (void)flag;
  navigator = nav;
  std::printf("guimenu \"%s\" didAddInNavigator\n", reportedName().c_str());
}

void GUIMenuTableBase::didShowInNavigator(GUIPageNavigationInterface* nav) {
  (void)nav;
  std::printf("guimenu \"%s\" didShowInNavigator\n", reportedName().c_str());
}

bool GUIMenuTableBase::willHideInNavigator(GUIPageNavigationInterface* nav, bool force) {
  (void)nav;
  (void)force;
  std::printf("guimenu \"%s\" willHideInNavigator\n", reportedName().c_str());
  // Agrees to being hidden whether or not it is forced.
  return true;
}

void GUIMenuTableBase::willRemoveInNavigator(GUIPageNavigationInterface* nav) {
  (void)nav;
  std::printf("guimenu \"%s\" willRemoveInNavigator\n", reportedName().c_str());
  endEditing();
}

float GUIMenuTableBase::getPreferredHeight(float width) {
  (void)width;
  // Asks through the handler interface, so the count and heights are those of the derived table.
  GUICellHandler* rows = this;
  const int n = rows->count();
  if (fixedRowHeight) return float(n * defaultRowHeight);
  float sum = 0;
  for (int i = 0; i < n; i++) {
    const int h = rows->rowHeight(i);
    // With a default height of 40, rows reporting 0, 60 and 0 add up to 140.
    sum += float(h > 0 ? h : defaultRowHeight);
  }
  return sum;
}
