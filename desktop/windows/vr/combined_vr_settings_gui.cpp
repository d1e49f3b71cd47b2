// desktop/windows/vr/combined_vr_settings_gui.cpp - the two slider groups and their halves.
#include "desktop/windows/vr/combined_vr_settings_gui.h"

#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/windows/vr/vr_settings_group_gui.h"
#include <algorithm>

CombinedVRSettingsGUI::CombinedVRSettingsGUI(VRSettingsListener* listener, VRLensSettings& settings)
    : headsetGroup(new VRHeadsetGUI(settings, listener)), geometryGroup(new VRGeometryGUI(settings, listener)) {
  addChild(headsetGroup);
  headsetGroup->decref();
  addChild(geometryGroup);
  geometryGroup->decref();
  color = 0x66000000;  // the labels stay readable over any part of the world
  laysOutChildren = true;
}

void CombinedVRSettingsGUI::reloadValues() {
  headsetGroup->reloadValues();
  geometryGroup->reloadValues();
}

float CombinedVRSettingsGUI::getPreferredWidth() {
  return 2 * std::max(headsetGroup->getPreferredWidth(), geometryGroup->getPreferredWidth());
}

float CombinedVRSettingsGUI::getPreferredHeight(float width) {
  return std::max(headsetGroup->getPreferredHeight(width / 2), geometryGroup->getPreferredHeight(width / 2));
}

void CombinedVRSettingsGUI::layoutChildren() {
  // Each eye sees one group: a gap at the seam keeps either from being cut by it.
  const float half = getWidth() / 2, gap = std::min(half / 10, guiLineHeight(nullptr) / 2);
  headsetGroup->setRect(0, 0, half - gap, getHeight());
  geometryGroup->setRect(half + gap, 0, getWidth() - half - gap, getHeight());
  needsLayout = false;
}
