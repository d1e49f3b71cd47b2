// desktop/scene/visual_style.cpp - VisualStyle, the visual style settings the creature displays read.
#include "desktop/scene/visual_style.h"

void VisualStyle::setName(const std::string& newName) {
  if (newName == name) return;
  name = newName;
  changed.action(0);
}
