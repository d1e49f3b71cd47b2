// desktop/app/banner_in_menu.cpp - BannerInMenu.
#include "desktop/app/banner_in_menu.h"

#include "desktop/gui/menu/gui_menu_style.h"
#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/gui/text/gui_label.h"

BannerInMenu::BannerInMenu(GUILabel* label, GUIMenuTable* table) : label(label), table(table) {
  // Taken before the label leaves its old parent, whose reference might be the last one; the
  // destructor gives it back after detaching the label.
  label->incref();
  label->removeFromParent();
  addChild(label);
  GUIMenuTableBase::Style* style = table->getStyle();
  label->font = style->valueFont();
  label->color = 0;
  label->color2 = style->colors().titleColor;
  color = style->colors().rowBackground;
}

BannerInMenu::~BannerInMenu() {
  label->removeFromParent();
  label->decref();
}

void BannerInMenu::layoutChildren() {
  const RowMetrics m = table->computeRowMetrics(Vec2f{float(getWidth()), float(getHeight())});
  label->setRect(m.contentLeft, (getHeight() - m.contentHeight) / 2, m.contentWidth, m.contentHeight);
  GUIControl::layoutChildren();
}

float BannerInMenu::labelHeight(float width) {
  // Only contentWidth is read from these metrics, so the default row height can stand in for the
  // real one; layoutChildren works from the row's actual size and centres the label vertically.
  const RowMetrics m = table->computeRowMetrics(Vec2f{float(width), float(table->getStyle()->defaultRowHeight())});
  return label->getPreferredHeight(m.contentWidth);
}
