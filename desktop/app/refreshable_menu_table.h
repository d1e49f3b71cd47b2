// desktop/app/refreshable_menu_table.h - RefreshableMenuTable, a menu table that follows the property table behind its model.
//
// Structural changes of the property table (a field added, removed or
// redescribed) only mark the table dirty; refreshAll, called once a frame,
// rebuilds the model and reloads each dirty table, so a burst of changes
// costs one rebuild. A changed value refreshes just its row at once. The
// property table must outlive the menu table (the main menu goes before the
// show manager). GUI thread only.
#pragma once

#include "desktop/gui/menu/gui_menu_table.h"
#include <memory>
#include <string>

class CallbackNode;
class MutableParamInterface;
class PMenuModel;

class RefreshableMenuTable : public GUIMenuTable {
 public:
  // parent (may be null) lends its navigator; the style is ZylosMenuStyle.
  RefreshableMenuTable(std::shared_ptr<GUIMenuModel> model, GUIMenuTable* parent, const std::string& identifier,
                       const std::string& title);
  ~RefreshableMenuTable() override;

  // Rebuilds and reloads every dirty table.
  static void refreshAll();
  // What every model holds back changed (user_interaction): all rebuild at the next frame.
  static void markAllDirty();
  static int tableCount();

  void markDirty() { dirty = true; }
  bool isDirty() const { return dirty; }

  // The application's tables are named by their identifier in the navigator reports.
  std::string reportedName() override { return identifier; }

  GUIMenuTable* makeSubmenuTable(std::shared_ptr<GUIMenuModel> subModel, GUIPageNavigationInterface* nav,
                                 const std::string& pageTitle, const std::string& pageIdentifier) override;

 private:
  static void structureChanged(void* table, intptr_t argument);
  static void fieldChanged(void* table, intptr_t field);
  void refreshNow();

  PMenuModel* watched = nullptr;           // model as PMenuModel, null when it is none
  MutableParamInterface* source = nullptr;  // the property table watched, null when it cannot tell
  CallbackNode* nodes[4] = {};
  bool dirty = false;
};
