// tests/desktop/gui/gui_menu_test_model.h - a menu model with one item of each kind, a navigator that stacks pages as children, and a menu fixture over both.
#pragma once

#include "desktop/gui/gui_call_queues.h"
#include "desktop/gui/gui_control.h"
#include "desktop/gui/gui_menu_default_bright_style.h"
#include "desktop/gui/gui_menu_item.h"
#include "desktop/gui/gui_menu_table.h"
#include "desktop/render/font_size_registry.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "desktop/gui/gui_menu_model.h"
#include "desktop/gui/gui_menu_table_base.h"
#include "desktop/gui/gui_page_navigation_interface.h"
#include "desktop/render/sg_font.h"
#include "tests/desktop/gui/gui_box_font.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace guitest {

// An item that keeps its value, range, names and text, and counts what reaches it.
class TestItem : public GUIMenuModel::Item {
 public:
  TestItem(int32_t type, std::string text, std::string identifier) : Item(type, std::move(text), std::move(identifier)) {}

  std::string getValueText() override {
    if (type == MenuItemType::Text || type == MenuItemType::ReadOnly || type == MenuItemType::LongText ||
        type == MenuItemType::StringChoice)
      return textValue;
    return Item::getValueText();
  }
  float value() override { return v; }
  float minimum() override { return lo; }
  float maximum() override { return hi; }
  int choiceCount() override { return int(names.size()); }
  std::string choiceName(int i) override { return i >= 0 && i < int(names.size()) ? names[size_t(i)] : std::string(); }
  std::shared_ptr<GUIMenuModel> subMenu() override { return sub; }
  void setValue(float x) override {
    v = x;
    values.push_back(x);
    if (onSetValue) onSetValue();
  }
  void setText(const std::string& t) override {
    textValue = t;
    texts.push_back(t);
  }
  void activate() override { activations++; }

  float v = 0, lo = 0, hi = 1;
  std::vector<std::string> names;
  std::string textValue;
  std::shared_ptr<GUIMenuModel> sub;
  std::function<void()> onSetValue;
  std::vector<float> values;       // every setValue
  std::vector<std::string> texts;  // every setText
  int activations = 0;
};

class TestModel : public GUIMenuModel {
 public:
  int count() override { return int(items.size()); }
  ItemRef getItem(int i) override { return i >= 0 && i < count() ? items[size_t(i)] : ItemRef(); }

  std::shared_ptr<TestItem> add(int32_t type, const std::string& text, const std::string& id) {
    items.push_back(std::make_shared<TestItem>(type, text, id));
    return items.back();
  }
  std::vector<std::shared_ptr<TestItem>> items;
};

// Rows in order: plain, read-only, boolean, integer 0..10, float 0..1 at 0.25, enumeration of 8 names,
// inline enumeration of 3, string choice, action, sub-menu, long text.
enum TestRow { kPlain, kReadOnly, kBoolean, kInteger, kFloat, kEnum8, kEnum3, kStringChoice, kAction, kSubMenu,
               kLongText, kTestRows };

inline std::shared_ptr<TestModel> modelOfEveryKind() {
  auto m = std::make_shared<TestModel>();
  m->add(MenuItemType::Plain, "Plain", "plain");
  m->add(MenuItemType::ReadOnly, "Version", "version")->textValue = "1.2";
  m->add(MenuItemType::Boolean, "Sound", "sound");
  auto integer = m->add(MenuItemType::Integer, "Count", "count");
  integer->hi = 10;
  integer->v = 3;
  m->add(MenuItemType::Float, "Level", "level")->v = 0.25f;
  auto e8 = m->add(MenuItemType::Enumeration, "Colour", "colour");
  e8->names = {"red", "orange", "yellow", "green", "blue", "indigo", "violet", "white"};
  e8->hi = 7;
  e8->v = 2;
  auto e3 = m->add(MenuItemType::Enumeration, "Size", "size");
  e3->names = {"s", "m", "l"};
  e3->hi = 2;
  e3->v = 1;
  auto sc = m->add(MenuItemType::StringChoice, "Name", "name");
  sc->names = {"anna", "bert"};
  sc->hi = 1;
  sc->textValue = "anna";
  m->add(MenuItemType::Action, "Reset", "reset");
  auto sub = m->add(MenuItemType::SubMenu, "More", "more");
  auto inner = std::make_shared<TestModel>();
  inner->add(MenuItemType::Plain, "Inner", "inner");
  sub->sub = inner;
  m->add(MenuItemType::LongText, "About", "about")->textValue = "one two three four five six seven";
  return m;
}

// Box glyphs 10 pixels wide on a line of the given height.
class LineBoxFont : public BoxGlyphFont {
 public:
  explicit LineBoxFont(int lineHeight) {
    descent = lineHeight / 5;
    ascent = lineHeight - descent;
    height = lineHeight;
  }
};
inline SGFont* boxFontOfLine(int lineHeight) {
  return SGFont::createFont(new LineBoxFont(lineHeight), lineHeight, 32, 126, 0, 1, false, "");
}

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

// A 400 × 600 root holding a navigator with the menu "Options" over the model of every kind,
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
    nav->removeFromParent();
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

  int width = 400, height = 600, lineHeight = 20;
  SGFont* savedFont = nullptr;
  SGFont* font = nullptr;
  StackNavigator* nav = nullptr;
  std::shared_ptr<TestModel> model;
  CountingMenuTable* table = nullptr;
  double now = 100;
};

}  // namespace guitest
