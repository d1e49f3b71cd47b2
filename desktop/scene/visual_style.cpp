// desktop/scene/visual_style.cpp - VisualStyle, the visual style settings the creature displays read.
#include "desktop/scene/visual_style.h"

#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"

namespace {

// Holds the style name behind a script field and tells listeners when it changes. A script write
// runs from set_style to setName, which stores the name before firing `changed`, so a listener
// that calls getName reads the new one. The particle materials come from one helper, which builds
// each on first request and hands out the held one afterwards.
VisualStyle* self(void* object) { return static_cast<VisualStyle*>(object); }
void get_style(void* object, ExtValue* result) { result->setString(SString(self(object)->getName().c_str())); }
int set_style(void* object, const ExtValue* value) {
  const std::string name = value->getString().c_str();
  // setName makes the same test; this one decides the return value, so PSET_CHANGED is reported
  // only for a different name.
  if (name == self(object)->getName()) return 0;
  self(object)->setName(name);
  return PSET_CHANGED;
}

constexpr ParamEntry visualStyleTable[] = {
    {"style", 1, 1, "VisualStyle", "Visual style of the world and creature displays.", 0, nullptr, nullptr, nullptr},
    {"style", 0, 0, "style", "s", 0, get_style, set_style, "Name of the visual style."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(visualStyleTable));

}  // namespace

VisualStyle::VisualStyle() : param(visualStyleTable, this) {}

const ParamEntry* VisualStyle::getParamTable() { return visualStyleTable; }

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
