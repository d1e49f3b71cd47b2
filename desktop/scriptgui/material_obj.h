// desktop/scriptgui/material_obj.h - MaterialObj, the script class Material: a counted handle on one CMaterial.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/scene/c_material.h"
#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"

class ExtValue;
class Param;

class MaterialObj : public DestrBase {
 public:
  // Takes one more reference of material.
  explicit MaterialObj(CMaterial* material) : material(CountedRef<CMaterial>::share(material)) {}

  CMaterial* get() const { return material.get(); }

  // The process-wide class description, made on first use.
  static Param& getStaticParam();
  // A new handle taking one more reference of material.
  static ExtObject makeValue(CMaterial* material);
  // The Material behind a value, else null (with "%s object expected, %s found" when warn is set).
  static MaterialObj* fromValue(const ExtValue& value, bool warn = true);

 private:
  CountedRef<CMaterial> material;
};
