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

GUIMenuTableBase::GUIMenuTableBase(Style* s) : style(s) {
  if (!style) {
    logPrintf("GUIMenuTableBase", "GUIMenuTableBase", LOG_ERROR, "no style given, the bright default style used");
    style = &DefaultBrightStyle::instance();
  }
  setRowHeight(style->defaultRowHeight());
  setFixedRowHeight(false);
}

GUIMenuTableBase::~GUIMenuTableBase() = default;

GUIMenuTableBase::RowMetrics GUIMenuTableBase::computeRowMetrics(const Vec2f& cellSize) {
  RowMetrics m{};
  m.metrics = style->metrics();
  const float R = float(defaultRowHeight);
  m.margin = float(int(R * m.metrics.marginFactor));
  m.gap = float(int(R * m.metrics.gapFactor));
  m.iconSize = float(int(R * m.metrics.iconFactor));
  if (navigator) {
    const GUIMargins insets = navigator->getMargins();
    m.leftInset = insets.left;
    m.topInset = navigator->barOverlap();
    m.rightInset = insets.right;
    m.bottomInset = insets.bottom;
  }
  m.contentLeft = m.leftInset + m.margin;
  m.contentRight = cellSize.x - m.rightInset - m.margin;
  m.contentHeight = cellSize.y - 2 * m.margin;
  m.innerRowHeight = R - 2 * m.margin;
  m.contentWidth = m.contentRight - m.contentLeft;
  return m;
}

void GUIMenuTableBase::refreshCellAnimated(int row, GUIControl* cell, bool highlighted) {
  auto* item = dynamic_cast<GUIMenuItem*>(cell);
  if (!item) return;
  const MenuRowContext ctx = rowContext(row, item);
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
  std::printf("guimenu \"%s\" didAddInNavigator\n", getTitle().c_str());
}

void GUIMenuTableBase::didShowInNavigator(GUIPageNavigationInterface* nav) {
  (void)nav;
  std::printf("guimenu \"%s\" didShowInNavigator\n", getTitle().c_str());
}

bool GUIMenuTableBase::willHideInNavigator(GUIPageNavigationInterface* nav, bool force) {
  (void)nav;
  (void)force;
  std::printf("guimenu \"%s\" willHideInNavigator\n", getTitle().c_str());
  return true;
}

void GUIMenuTableBase::willRemoveInNavigator(GUIPageNavigationInterface* nav) {
  (void)nav;
  std::printf("guimenu \"%s\" willRemoveInNavigator\n", getTitle().c_str());
  endEditing();
}

float GUIMenuTableBase::getPreferredHeight(float width) {
  (void)width;
  GUICellHandler* rows = this;
  const int n = rows->count();
  if (fixedRowHeight) return float(n * defaultRowHeight);
  float sum = 0;
  for (int i = 0; i < n; i++) {
    const int h = rows->rowHeight(i);
    sum += float(h > 0 ? h : defaultRowHeight);
  }
  return sum;
}
