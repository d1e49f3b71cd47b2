// desktop/app/refreshable_menu_table.cpp - RefreshableMenuTable.
#include "desktop/app/refreshable_menu_table.h"

#include "desktop/app/pmenu_model.h"
#include "desktop/app/zylos_menu_style.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/param/mutable_param_interface.h"
#include <algorithm>
#include <vector>

namespace {

// Keeps a process-wide list of the living tables and connects each to the change callbacks of its
// property table. The constructor registers a table and the destructor takes it out again, so the
// list holds no dead pointers. Structural callbacks set a flag that refreshAll later acts on,
// while a value callback refreshes the affected row directly.
std::vector<RefreshableMenuTable*>& tables() {
  static std::vector<RefreshableMenuTable*> list;
  return list;
}

}  // namespace

RefreshableMenuTable::RefreshableMenuTable(std::shared_ptr<GUIMenuModel> model, GUIMenuTable* parent,
                                           const std::string& identifier, const std::string& title)
    : GUIMenuTable(&ZylosMenuStyle::instance(), std::move(model), parent ? parent->navigator : nullptr, title,
                   identifier) {
  // The parameter was moved into the base class, so the member has to be read here; the parameter
  // is already empty.
  watched = dynamic_cast<PMenuModel*>(this->model.get());
  // Without a property model, or with a property table that has no change callbacks, source is
  // null and the table is rebuilt only when something marks it dirty.
  source = watched ? dynamic_cast<MutableParamInterface*>(watched->getParamInterface()) : nullptr;
  if (source) {
    nodes[0] = source->onPropAdd.add(new FunctionCallbackNode(&structureChanged, this));
    nodes[1] = source->onPropRemove.add(new FunctionCallbackNode(&structureChanged, this));
    nodes[2] = source->onPropChange.add(new FunctionCallbackNode(&structureChanged, this));
    nodes[3] = source->onSetOrCall.add(new FunctionCallbackNode(&fieldChanged, this));
  }
  tables().push_back(this);
}

RefreshableMenuTable::~RefreshableMenuTable() {
  // The callback nodes carry this pointer, so they have to leave the property table before the
  // menu table is gone.
  if (source) {
    source->onPropAdd.remove(nodes[0]);
    source->onPropRemove.remove(nodes[1]);
    source->onPropChange.remove(nodes[2]);
    source->onSetOrCall.remove(nodes[3]);
  }
  auto& list = tables();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void RefreshableMenuTable::refreshAll() {
  // A reload may open or close tables, so walk a copy and skip the gone.
  const std::vector<RefreshableMenuTable*> now = tables();
  for (RefreshableMenuTable* t : now)
    if (std::find(tables().begin(), tables().end(), t) != tables().end() && t->dirty) t->refreshNow();
}

void RefreshableMenuTable::markAllDirty() {
  for (RefreshableMenuTable* t : tables()) t->dirty = true;
}

int RefreshableMenuTable::tableCount() { return (int)tables().size(); }

void RefreshableMenuTable::refreshNow() {
  // Cleared before the rebuild, so a structural change reported while it runs marks the table
  // again for the next refreshAll.
  dirty = false;
  // The model goes first because reload reads its rows from it.
  if (model) model->refresh();
  reload();
}

GUIMenuTable* RefreshableMenuTable::makeSubmenuTable(std::shared_ptr<GUIMenuModel> subModel,
                                                     GUIPageNavigationInterface* nav, const std::string& pageTitle,
                                                     const std::string& pageIdentifier) {
  auto* table = new RefreshableMenuTable(std::move(subModel), this, pageIdentifier, pageTitle);
  // The parent's navigator was taken in the constructor; an explicit one replaces it.
  if (nav) table->navigator = nav;
  return table;
}

void RefreshableMenuTable::structureChanged(void* table, intptr_t) { static_cast<RefreshableMenuTable*>(table)->dirty = true; }

void RefreshableMenuTable::fieldChanged(void* table, intptr_t field) {
  auto* self = static_cast<RefreshableMenuTable*>(table);
  // In a dirty table the model's positions may no longer match the fields, and the pending reload
  // will show the new value anyway.
  if (self->dirty || !self->watched) return;
  const int row = self->watched->positionOfField(int(field));
  if (row >= 0) self->refreshRow(row);
}
