// tests/desktop/gui/menu/gui_menu_fixture.h - a navigator that stacks pages as children, and a fixture showing the menu of every kind in one.
#pragma once

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/menu/gui_menu_default_bright_style.h"
#include "desktop/gui/menu/gui_menu_item.h"
#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/gui/menu/gui_menu_table_base.h"
#include "desktop/gui/navigation/gui_page_navigation_interface.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/menu/gui_menu_test_model.h"
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace guitest {

// Pages stack as children filling the navigator; the top one is shown.
class StackNavigator : public GUIControl, public GUIPageNavigationInterface {
 public:
  void push(GUIControl* page, bool animated, bool moveToRoot, uint8_t flag) override {
    pushes.push_back({page, animated, moveToRoot});
    page->setRect(0, 0, getWidth(), getHeight());
    addChild(page);
    if (auto* menu = dynamic_cast<GUIMenuTableBase*>(page)) {
      menu->didAddInNavigator(this, flag);
      menu->didShowInNavigator(this);
    }
  }
  bool back() override {
    backs++;
    if (children.size() < 2) return false;
    GUIControl* top = children.back();
    if (auto* menu = dynamic_cast<GUIMenuTableBase*>(top)) {
      menu->willHideInNavigator(this, false);
      menu->willRemoveInNavigator(this);
    }
    removeChild(top);
    return true;
  }
  float barOverlap() override { return overlap; }
  GUIMargins getMargins() override { return margins; }
  void updateBar(int) override {}

  GUIControl* top() const { return children.empty() ? nullptr : children.back(); }

  struct Push {
    GUIControl* page;
    bool animated, moveToRoot;
  };
  std::vector<Push> pushes;
  int backs = 0;
  float overlap = 0;
  GUIMargins margins;
};

// Counts the full rebuilds of each row (the fast path of a built row counts too).
class CountingMenuTable : public GUIMenuTable {
 public:
  using GUIMenuTable::GUIMenuTable;
  void configureCell(int row, GUIMenuItem* cell, const GUIMenuModel::ItemRef& item) override {
    configured.push_back(row);
    GUIMenuTable::configureCell(row, cell, item);
  }
  int configuredCount(int row) const { return int(std::count(configured.begin(), configured.end(), row)); }
  std::vector<int> configured;
};

// A 400 × 800 root holding a navigator with the menu "Options" over the model of every kind,
// the default font 20 pixels high (rows of 30), and the sounds heard. A derived fixture may
// change the sizes in its constructor.
class MenuFixture : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    root->decref();
    root = new GUIRoot(width, height);
    savedFont = defaultGuiFont;
    font = boxFontOfLine(lineHeight);
    defaultGuiFont = font;
    heardSounds() = {};
    guiServices().soundHook = [](int kind) { heardSounds().push_back(kind); };
    nav = new StackNavigator;
    nav->setRect(0, 0, float(width), float(height));
    root->addChild(nav);
    nav->decref();
    model = modelOfEveryKind();
  }
  void TearDown() override {
    if (nav) nav->removeFromParent();
    GUIFixture::TearDown();
    defaultGuiFont = savedFont;
    font->deleteFont();
  }
  static std::vector<int>& heardSounds() {
    static std::vector<int> sounds;
    return sounds;
  }
  // The menu over the model, pushed into the navigator (which owns it).
  CountingMenuTable* showMenu(GUIMenuTableBase::Style* style = nullptr) {
    if (!style) style = &GUIMenuTableBase::DefaultBrightStyle::instance();
    auto* t = new CountingMenuTable(style, model, nullptr, "Options", "options");
    nav->push(t, false, false, 0);
    t->decref();
    table = t;
    frame();
    return t;
  }
  void frame() {
    now += 0.016;
    setTime(now);
    root->draw();
    guiRunCalls();
  }
  GUIMenuItem* rowCell(int row) { return dynamic_cast<GUIMenuItem*>(table->getCell(row, false)); }
  std::shared_ptr<TestItem> item(int row) { return model->items[size_t(row)]; }
  // A tap at a point of the row, given in the row cell's coordinates.
  void tapRow(int row, float x, float y) {
    const Vec2f p = rowCell(row)->localToScreen({x, y});
    begin(1, p.x, p.y);
    end(1, p.x, p.y);
    guiRunCalls();
  }
  // Tapping the centre of a control.
  void tapControl(GUIControl* c) {
    const Vec2f p = c->localToScreen({c->getWidth() / 2, c->getHeight() / 2});
    begin(1, p.x, p.y);
    end(1, p.x, p.y);
    guiRunCalls();
  }

  int width = 400, height = 800, lineHeight = 20;
  SGFont* savedFont = nullptr;
  SGFont* font = nullptr;
  StackNavigator* nav = nullptr;  // null once a derived fixture took it out
  std::shared_ptr<TestModel> model;
  CountingMenuTable* table = nullptr;
  double now = 100;
};

}  // namespace guitest
