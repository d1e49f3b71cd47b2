// desktop/scene/material_node3d.cpp - holding a node's material.
#include "desktop/scene/material_node3d.h"

MaterialNode3D::MaterialNode3D(CMaterial* m) : material(CountedRef<CMaterial>::share(m)) {}

// The new reference is taken before the old one is released, so setting the same material again is
// fine.
void MaterialNode3D::setMaterial(CMaterial* m) { material = CountedRef<CMaterial>::share(m); }
