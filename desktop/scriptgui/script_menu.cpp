// desktop/scriptgui/script_menu.cpp - ScriptMenu, its model, items and style.
#include "desktop/scriptgui/script_menu.h"

#include "desktop/gui/menu/gui_menu_style.h"
#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/gui/popup/popup_bubble.h"
#include "desktop/scriptgui/script_gui.h"
#include "desktop/scriptgui/script_gui_context.h"
#include "desktop/scriptgui/script_gui_element.h"
#include "script/classes/vector_object.h"
#include <string>

namespace {

std::string text(const ExtValue& v) {
  SString s = v.getString();
  return std::string(s.c_str(), s.len());
}

}  // namespace

ScriptMenuStyle& ScriptMenuStyle::instance() {
  static ScriptMenuStyle style;
  return style;
}

int ScriptMenuStyle::valuePresentation(int row, GUIMenuModel::Item& item) {
  if (item.type == MenuItemType::Action) return MenuValuePresentation::Plain;
  return DefaultBrightStyle::valuePresentation(row, item);
}

// Looks the Vector up on each call instead of keeping a size. Null entries are counted too, so row
// numbers stay equal to Vector positions.
int ScriptMenuModel::count() {
  VectorObject* v = VectorObject::fromObject(items.getObject(), false);
  return v ? v->size() : 0;
}

const ExtValue* ScriptMenuModel::entry(int index) {
  VectorObject* v = VectorObject::fromObject(items.getObject(), false);
  return v ? v->element(index) : nullptr;
}

// The type test comes before asObject(), so a text or number entry gives null here, which
// getItem() takes as a plain titled row.
VectorObject* ScriptMenuModel::entryVector(int index) {
  const ExtValue* e = entry(index);
  return e && e->getType() == TypeObject ? VectorObject::fromObject(e->asObject(), false) : nullptr;
}

// Calls shared_from_this(), so the model must already be owned by a shared_ptr, as the ScriptMenu
// constructor arranges. With ["Open", null, ["Mute", "m", "d 0 1", 1]], row 0 is a plain item
// identified as "item0", row 1 is empty and row 2 is an on/off item identified as "m".
GUIMenuModel::ItemRef ScriptMenuModel::getItem(int index) {
  const ExtValue* e = entry(index);
  if (!e || e->isNull()) return {};
  VectorObject* fields = entryVector(index);
  if (!fields)
    return std::make_shared<Item>(MenuItemType::Action, text(*e), "item" + std::to_string(index), shared_from_this(),
                                  index);
  auto field = [&](int i) {
    const ExtValue* f = fields->element(i);
    return f ? text(*f) : std::string();
  };
  const int32_t type = field(2) == "d 0 1" ? MenuItemType::Boolean : MenuItemType::Action;
  return std::make_shared<Item>(type, field(0), field(1), shared_from_this(), index);
}

// Items share ownership of the model and can still be chosen after the menu or its element is
// gone; the choice is then dropped.
void ScriptMenuModel::report(int index) {
  if (menu && menu->element) menu->element->context->gui->callEventHandler(menu->element, ExtValue(index));
}

float ScriptMenuModel::Item::value() {
  VectorObject* fields = model->entryVector(index);
  const ExtValue* v = fields ? fields->element(3) : nullptr;
  return v ? static_cast<float>(v->getDouble()) : 0;
}

// Over an integer 0, 1.0 is stored as integer 1 and 0.7 is cut to 0; over any other type, or no
// value, a double is stored. Storing comes before report() so that the script's handler finds the
// new value in the entry. An entry that is no Vector is neither changed nor reported.
void ScriptMenuModel::Item::setValue(float v) {
  VectorObject* fields = model->entryVector(index);
  if (!fields) return;
  const ExtValue* old = fields->element(3);
  const ExtValue stored = old && old->getType() == TypeInt ? ExtValue(static_cast<int32_t>(v)) : ExtValue(double(v));
  fields->setOrInsert(3, stored, false);
  model->report(index);
}

void ScriptMenuModel::Item::activate() { model->report(index); }

ScriptMenu::ScriptMenu(GUIPopupMgrInterface* popups, const ExtValue& itemsValue)
    : BubbleTarget2(popups, false), items(itemsValue) {
  // Must precede the creation of the model, which is built from items and should start with a
  // Vector.
  if (!VectorObject::fromObject(items.getObject(), false))
    items = ExtValue(VectorObject::makeDynamicObject(new VectorObject()));
  model = std::make_shared<ScriptMenuModel>(this, items);
  auto* table = new GUIMenuTable(&ScriptMenuStyle::instance(), model, nullptr, "", "");
  auto* bubble = new PopupBubble(table);
  // Gives up the reference held since new, once the bubble has been handed the table.
  table->decref();
  bubble->setColor(PopupBubble::MENU_COLOUR);
  setBubble(bubble);
}

ScriptMenu::~ScriptMenu() {
  model->menu = nullptr;
  items.setNull();
}
