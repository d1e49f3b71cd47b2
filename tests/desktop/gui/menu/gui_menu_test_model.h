// tests/desktop/gui/menu/gui_menu_test_model.h - a menu model with one item of each kind and a box font of a chosen line height.
#pragma once

#include "desktop/gui/menu/gui_menu_model.h"
#include "desktop/render/font/sg_font.h"
#include "tests/desktop/gui/gui_box_font.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace guitest {

// An item that keeps its value, range, names and text, and counts what reaches it.
class TestItem : public GUIMenuModel::Item {
 public:
  TestItem(int32_t type, std::string text, std::string identifier) : Item(type, std::move(text), std::move(identifier)) {}

  // What is shown depends on the kind, so a test sets the field that its kind reads: textValue for
  // the four kinds named here, v and the range for those left to the base class. A StringChoice
  // therefore reports its text even when v points at another name.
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
  // The index counts from 0 whatever lo is. With lo = 1 and the names a, b, c, the value 1 belongs
  // to index 0. An index outside the list gives an empty string, so a range wider than the names
  // does no harm here.
  std::string choiceName(int i) override { return i >= 0 && i < int(names.size()) ? names[size_t(i)] : std::string(); }
  std::shared_ptr<GUIMenuModel> subMenu() override { return sub; }
  // Nothing is clamped to lo and hi, so a test sees exactly what the caller sent. The value is
  // stored and logged before the callback runs, which lets the callback read the new state.
  void setValue(float x) override {
    v = x;
    values.push_back(x);
    if (onSetValue) onSetValue();
  }
  // Follows the same order as setValue, but leaves v and values alone, so a test can tell which of
  // the two ways a choice was written.
  void setText(const std::string& t) override {
    textValue = t;
    texts.push_back(t);
    if (onSetText) onSetText();
  }
  void activate() override { activations++; }

  // The default range 0 to 1 is what the Boolean and Float rows below rely on; they set no limits
  // of their own.
  float v = 0, lo = 0, hi = 1;
  std::vector<std::string> names;
  std::string textValue;
  std::shared_ptr<GUIMenuModel> sub;
  // Both may stay empty; the setters check before calling.
  std::function<void()> onSetValue, onSetText;
  std::vector<float> values;       // every setValue
  std::vector<std::string> texts;  // every setText
  int activations = 0;
};

class TestModel : public GUIMenuModel {
 public:
  int count() override { return int(items.size()); }
  // An index outside the list gives an empty ItemRef instead of reading past the vector.
  ItemRef getItem(int i) override { return i >= 0 && i < count() ? items[size_t(i)] : ItemRef(); }

  // The returned pointer shares the item with the model, so fields set after adding still reach
  // the menu. The order of the calls fixes the row numbers.
  std::shared_ptr<TestItem> add(int32_t type, const std::string& text, const std::string& id) {
    items.push_back(std::make_shared<TestItem>(type, text, id));
    return items.back();
  }
  std::vector<std::shared_ptr<TestItem>> items;
};

// Rows in order: plain, read-only, boolean, integer 0..10, float 0..1 at 0.25, enumeration of 8 names,
// inline enumeration of 3, string choice, action, sub-menu, long text, one-line text, text of several lines.
enum TestRow { kPlain, kReadOnly, kBoolean, kInteger, kFloat, kEnum8, kEnum3, kStringChoice, kAction, kSubMenu,
               // kTestRows comes last and so equals the number of rows, 13. The names must keep
               // the order of the add calls in modelOfEveryKind, or tests would address the wrong
               // row.
               kLongText, kText, kTextLines, kTestRows };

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
  // hi is the last index, not the count: 8 names give 0 to 7, and v = 2 stands for yellow.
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
  m->add(MenuItemType::Text, "Nick", "nick")->textValue = "zed";
  auto lines = m->add(MenuItemType::Text, "Notes", "notes");
  lines->textValue = "first\nsecond";
  // Both this row and Nick are of type Text; lo is 1 here and stays 0 there.
  lines->lo = 1;
  return m;
}

// Box glyphs 10 pixels wide on a line of the given height.
class LineBoxFont : public BoxGlyphFont {
 public:
  explicit LineBoxFont(int lineHeight) {
    // The division drops the remainder, and ascent takes what is left, so the two always add up to
    // the line height: 18 gives 3 and 15.
    descent = lineHeight / 5;
    ascent = lineHeight - descent;
    height = lineHeight;
  }
};
inline SGFont* boxFontOfLine(int lineHeight) {
  return SGFont::createFont(new LineBoxFont(lineHeight), lineHeight, 32, 126, 0, 1, false, "");
}

}  // namespace guitest
