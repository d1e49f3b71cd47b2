// desktop/app/pmenu_model.h - PMenuModel, a menu model over the fields of a property table.
//
// Menu tables keep in step with their object through this interface: they
// find the property table to watch, map a changed field to its row and ask
// for a rebuild (GUIMenuModel::refresh) when the table's layout changed.
#pragma once

#include "desktop/gui/menu/gui_menu_model.h"

class ParamInterface;

class PMenuModel : public GUIMenuModel {
 public:
  // Not owned; outlives the model.
  virtual ParamInterface* getParamInterface() = 0;
  // -1: all groups.
  virtual int getGroup() = 0;
  virtual void setGroup(int group) = 0;
  // The menu position of field index, -1 when the field is not shown.
  virtual int positionOfField(int index) = 0;
};
