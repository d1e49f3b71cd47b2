// desktop/scene/visual_style.cpp - VisualStyle, the visual style settings the creature displays read.
#include "desktop/scene/visual_style.h"

void VisualStyle::setName(const std::string& newName) {
  if (newName == name) return;
  name = newName;
  changed.action(0);
}

namespace {

CMaterial* particleMaterial(CountedRef<CMaterial>& held, const char* texture) {
  if (!held) {
    CMaterial* m = new CMaterial;
    m->setTexture(0, texture);
    m->lighting = false;
    held = CountedRef<CMaterial>::adopt(m);
  }
  return held.get();
}

}  // namespace

CMaterial* VisualStyle::dustMaterial() { return particleMaterial(dust, "dustparticle"); }
CMaterial* VisualStyle::energyMaterial() { return particleMaterial(energy, "energyparticle"); }
