// desktop/gui/menu/gui_menu_model.h - GUIMenuModel and GUIMenuModel::Item, the list of items a menu table shows and one item of it.
//
// The toolkit never looks at the data behind a menu: tables, styles and
// value pages ask the model for its items every time they need one and the
// item for its kind, texts and value. Items are shared between the model
// and the controls; a table holds an item only while it configures or acts
// on a row, so a model may change its items at any time and then ask its
// tables to reload or refresh a row.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The kind of an item (Item::type); codes above SubMenu are shown like Plain.
namespace MenuItemType {
enum : int32_t {
  Plain = 0,         // no value
  ReadOnly = 1,      // a value that cannot be edited
  LongText = 2,      // read-only text of several lines
  Text = 3,          // editable string; minimum() > 0: several lines
  Boolean = 4,       // value() > 0: on
  Integer = 5,       // whole number in minimum() .. maximum()
  Float = 6,         // number in minimum() .. maximum()
  Enumeration = 7,   // value = minimum() + index of the chosen name
  StringChoice = 8,  // the choice is written back as a string
  Action = 9,        // a command
  SubMenu = 10,      // opens another menu
};
}  // namespace MenuItemType

class GUIMenuModel {
 public:
  class Item;
  using ItemRef = std::shared_ptr<Item>;

  virtual ~GUIMenuModel() = default;

  virtual int count() = 0;
  // Empty outside 0 .. count() - 1.
  virtual ItemRef getItem(int index) = 0;
  // The first item whose identifier has the same bytes; -1 when none.
  virtual int findItem(const std::string& identifier);
  // Empty when no item has the identifier.
  virtual ItemRef getItemById(const std::string& identifier);
  // Rebuilds the item list; called by the model's owner, never by the toolkit.
  virtual void refresh() {}
};

class GUIMenuModel::Item {
 public:
  Item() = default;
  Item(int32_t type, std::string text, std::string identifier)
      : type(type), text(std::move(text)), identifier(std::move(identifier)) {}
  virtual ~Item() = default;

  // "menuicon_" + identifier.
  virtual std::string iconName();
  // Integer and Float: value() as "%g"; Enumeration: the chosen name; others empty.
  virtual std::string getValueText();
  virtual float value() { return 0; }
  virtual float minimum() { return 0; }
  virtual float maximum() { return 1.0f; }
  virtual int choiceCount() { return 0; }
  virtual std::string choiceName(int index) {
    (void)index;
    return {};
  }
  virtual std::shared_ptr<GUIMenuModel> subMenu() { return {}; }
  virtual void setValue(float v) { (void)v; }
  virtual void setText(const std::string& t) { (void)t; }
  virtual void activate() {}
  // Same identifier bytes (two empty identifiers are equal).
  virtual bool equals(const Item& other) { return identifier == other.identifier; }

  int32_t type = MenuItemType::Plain;
  std::string text;        // the row label, also the title of pages opened from the item
  std::string identifier;  // stable key within the model: icons, lookup, equality
};
