// desktop/app/param_menu_model.h - ParamMenuModel, the fields of one group (or all groups) of a property table as menu items.
//
// Items are made on demand and read and write their field at every use, so
// the table never shows a stale value. Writes and calls run with the show
// manager's show-code flag set, as a show's own code would. The model keeps
// its list of fields until refresh() rebuilds it from the table.
#pragma once

#include "desktop/app/pmenu_model.h"
#include <memory>
#include <string>
#include <vector>

class GLDisplayBase;
class ShowManager;

class ParamMenuModel : public PMenuModel {
 public:
  class Item;

  // user_interaction bit that keeps the show manager's own controls in menus.
  static constexpr int32_t SHOW_CONTROLS = 16;
  // Procedures with this id prefix open the group named by the rest.
  static constexpr const char* GROUP_PREFIX = "showgroup_";

  // param is not owned. display (null: no field is held back) gives
  // user_interaction; shows (may be null) gets its show-code flag set while
  // an item writes.
  ParamMenuModel(ParamInterface* param, int group, GLDisplayBase* display, ShowManager* shows);

  int count() override { return (int)visible.size(); }
  ItemRef getItem(int position) override;
  void refresh() override { rebuild(); }
  ParamInterface* getParamInterface() override { return param; }
  int getGroup() override { return group; }
  void setGroup(int g) override { group = g; }
  int positionOfField(int index) override;

  void rebuild();

 private:
  bool isShown(int field, int32_t interaction);

  ParamInterface* param;
  int group;
  GLDisplayBase* display;
  ShowManager* shows;
  std::vector<int> visible;     // field indices in menu order
  std::vector<int> positionOf;  // per field: menu position or -1
};

class ParamMenuModel::Item : public GUIMenuModel::Item {
 public:
  // The kind comes from the field's type and flags, once. The item needs
  // only the table, so it may outlive its model.
  Item(ParamInterface* param, int field, GLDisplayBase* display, ShowManager* shows);

  std::string getValueText() override;
  float value() override;
  float minimum() override;
  float maximum() override;
  int choiceCount() override;
  std::string choiceName(int index) override;
  std::shared_ptr<GUIMenuModel> subMenu() override;
  void setValue(float v) override;
  void setText(const std::string& t) override;
  void activate() override;

  static int32_t kindOf(ParamInterface& param, int field);

 private:
  // Range numbers the type gives: 0, 1 (minimum) or 2 (both).
  int range(double& min, double& max);

  // Runs a write or call with the show-code flag set, restoring it after.
  template <class Write>
  void asShowCode(Write write);

  ParamInterface* param;
  int field;
  GLDisplayBase* display;
  ShowManager* shows;
};
