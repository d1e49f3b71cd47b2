// desktop/scriptgui/script_menu.h - ScriptMenu, the control of a script menu: a bubble whose menu rows come from a script Vector.
//
// Each entry of the Vector is [title, identifier, type, value]; type "d 0 1"
// makes an on/off item, anything else a plain one; an entry that is no
// Vector is a plain item titled by its text. Choosing or switching an entry
// sends onGUIEvent(menu element, entry index).
#pragma once

#include "desktop/gui/menu/gui_menu_default_bright_style.h"
#include "desktop/gui/menu/gui_menu_model.h"
#include "desktop/scriptgui/bubble_target2.h"
#include "foundation/value/ext_value.h"
#include <memory>

class ScriptGUIElement;
class ScriptMenu;
class VectorObject;

// Plain rows for plain items; otherwise the bright default.
class ScriptMenuStyle : public GUIMenuTableBase::DefaultBrightStyle {
 public:
  static ScriptMenuStyle& instance();
  int valuePresentation(int row, GUIMenuModel::Item& item) override;
};

class ScriptMenuModel : public GUIMenuModel, public std::enable_shared_from_this<ScriptMenuModel> {
 public:
  class Item;

  ScriptMenuModel(ScriptMenu* menu, const ExtValue& items) : menu(menu), items(items) {}

  int count() override;
  // Empty past the end and for a null entry.
  ItemRef getItem(int index) override;
  // The entry at index, or null.
  const ExtValue* entry(int index);
  // The entry's Vector, or null.
  VectorObject* entryVector(int index);
  void report(int index);

  ScriptMenu* menu;  // null once the menu is gone: the table may outlive it
  ExtValue items;    // a Vector
};

class ScriptMenuModel::Item : public GUIMenuModel::Item {
 public:
  Item(int32_t type, std::string title, std::string identifier, std::shared_ptr<ScriptMenuModel> model, int index)
      : GUIMenuModel::Item(type, std::move(title), std::move(identifier)), model(std::move(model)), index(index) {}

  // Position 3 of the entry; 0 without one.
  float value() override;
  // Keeps an integer an integer; then reports the entry.
  void setValue(float v) override;
  void activate() override;

  std::shared_ptr<ScriptMenuModel> model;
  int index;
};

class ScriptMenu : public BubbleTarget2 {
 public:
  // items that is no Vector counts as an empty one.
  ScriptMenu(GUIPopupMgrInterface* popups, const ExtValue& items);
  ~ScriptMenu() override;

  ExtValue items;
  ScriptGUIElement* element = nullptr;  // the menu's element; cleared when it goes
  std::shared_ptr<ScriptMenuModel> model;
};
