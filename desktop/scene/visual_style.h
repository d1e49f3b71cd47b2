// desktop/scene/visual_style.h - VisualStyle, the visual style settings the creature displays read: style name, change list, shared materials.
//
// The application owns one; displays register on `changed` and rebuild what
// they show when it fires. GUI thread only.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/scene/c_material.h"
#include "foundation/containers/callback_list.h"
#include "foundation/param/param.h"
#include <string>

class VisualStyle {
 public:
  VisualStyle();
  VisualStyle(const VisualStyle&) = delete;
  VisualStyle& operator=(const VisualStyle&) = delete;

  // Stores the name and tells every display; the same name again changes nothing.
  void setName(const std::string& newName);
  const std::string& getName() const { return name; }

  CallbackList changed;  // fired with 0 after the style changed
  CountedRef<CMaterial> shadowMaterial;  // made by the first body that draws shadows

  // Shared by every particle display; made on first use, unlit.
  CMaterial* dustMaterial();
  CMaterial* energyMaterial();

  // The script object "VisualStyle": its one field `style` is the name.
  Param& getParam() { return param; }
  static const ParamEntry* getParamTable();

 private:
  std::string name;
  CountedRef<CMaterial> dust;
  CountedRef<CMaterial> energy;
  Param param;
};
