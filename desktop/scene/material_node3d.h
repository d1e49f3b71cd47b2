// desktop/scene/material_node3d.h - MaterialNode3D, a scene node holding a material for its subclasses.
//
// A plain one neither applies its material nor keeps it in a copy: mesh
// nodes do both.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/scene/c_material.h"
#include "desktop/scene/inode3d.h"

class MaterialNode3D : public INode3D {
 public:
  // Holds a reference of its own on material (may be null).
  explicit MaterialNode3D(CMaterial* material = nullptr);
  void setMaterial(CMaterial* material);
  CMaterial* getMaterial() const { return material.get(); }

 private:
  CountedRef<CMaterial> material;
};
