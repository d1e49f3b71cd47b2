// desktop/gui/menu/gui_menu_table.h - GUIMenuTable, a menu: one row per item of a GUIMenuModel, each with the value control its kind asks for.
//
// The table never caches items: every build, measurement and action asks
// the model again, so a model may change and then call refreshRow or
// reload. Tapping a row toggles a Boolean, runs an Action, or pushes a
// value page or a sub-menu into the navigator that shows the table; value
// controls report through method callbacks whose data word is the row.
// refreshRow remembers the row it rebuilt, so a model that refreshes its
// menus from setValue does not get the row rebuilt twice.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/menu/gui_menu_model.h"
#include "desktop/gui/menu/gui_menu_table_base.h"
#include "desktop/gui/table/gui_item_presentation_interface.h"
#include <cstdint>
#include <memory>
#include <string>

class GUIMenuTable : public GUIMenuTableBase, public GUIItemPresentationInterface {
 public:
  // navigator may be null; a page navigator sets it when the table is pushed.
  GUIMenuTable(Style* style, std::shared_ptr<GUIMenuModel> model, GUIPageNavigationInterface* navigator,
               const std::string& title, const std::string& identifier);
  // Cancels the queued calls of its value controls.
  ~GUIMenuTable() override;

  // The model's item at row; empty without a model or outside it.
  GUIMenuModel::ItemRef getItem(int row);
  // Rebuilds the row's cell when it is built, and remembers the row.
  void refreshRow(int row);
  // refreshRow unless the row was the last one refreshed.
  void refreshRowIfNeeded(int row);
  // Writes the edited text into its item.
  void commitEditing();

  float getPreferredWidth() override;
  void layoutChildren() override;
  MenuRowContext rowContext(int row, GUIMenuItem* cell) override;
  void endEditing() override;
  std::string getTitle() override { return title; }
  std::string getIdentifier() override { return identifier; }
  void scrollToItem(int row) override;
  void refreshItemHighlight(int row) override;

  virtual int itemCount();
  // Pixels; 0: the default row height.
  int rowHeight(int row) override;
  // A MenuValuePresentation code; the style's unless a derived table forces another.
  virtual int valuePresentation(int row, GUIMenuModel::Item& item);
  // The item's icon, or null when it has none or its texture cannot be loaded.
  virtual GUIControl* makeRowIcon(int row);
  virtual void configureCell(int row, GUIMenuItem* cell, const GUIMenuModel::ItemRef& item);
  // A new table of this table's style (one counted reference for the caller).
  virtual GUIMenuTable* makeSubmenuTable(std::shared_ptr<GUIMenuModel> subModel, GUIPageNavigationInterface* nav,
                                         const std::string& pageTitle, const std::string& pageIdentifier);
  virtual GUIMenuItem* makeItemCell(GUIControl* reusable, int row);
  virtual void activateRow(int row);
  // The value page or sub-menu of the row (one counted reference), or null.
  virtual GUIControl* makeItemPage(int row);

  // The table is its own cell handler.
  int count() override { return itemCount(); }
  GUIControl* cell(GUIControl* reusable, int index, GUICellBased* table) override;
  void selected(int index, GUIControl* cell, bool again) override;

  std::shared_ptr<GUIMenuModel> model;
  std::string title;
  std::string identifier;
  GUIMenuItem* editingCell = nullptr;  // not counted
  int lastRefreshedRow = -1;

 private:
  void makeIconImage(const MenuRowContext& ctx);
  void makeCheckbox(const MenuRowContext& ctx);
  void makeSwitch(const MenuRowContext& ctx, int row);
  void makeSlider(const MenuRowContext& ctx, int row);
  void makeSegmented(const MenuRowContext& ctx, int row);
  void makeButton(const MenuRowContext& ctx, int row);
  void makeTextField(const MenuRowContext& ctx, int row);
  void makeTextEdit(const MenuRowContext& ctx, int row);
  // The text of the edited row's field or editor.
  std::string editedText() const;

  // Value control callbacks; data is the row.
  void buttonPressed(const GUICallbackArg& arg, intptr_t data);
  void sliderMoved(const GUICallbackArg& arg, intptr_t data);
  void choicePicked(const GUICallbackArg& arg, intptr_t data);
  // A text field or editor gained or lost the keyboard focus.
  void editingChanged(const GUICallbackArg& arg, intptr_t data);
};
