// desktop/windows/vr/vr_settings_group_gui.cpp - the rows of the two lens-setting groups.
#include "desktop/windows/vr/vr_settings_group_gui.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/windows/vr/vr_settings_listener.h"
#include <iterator>

namespace {

// ORDER: the indices follow lensSettingsRefs.
const VRSettingsGroupGUI::Row kHeadsetRows[] = {
    {"distortion k[0]", 1, -0.5f, 0.5f, &VRLensSettings::lensK0},
    {"distortion k[1]", 2, -0.5f, 0.5f, &VRLensSettings::lensK1},
    {"zoom", 3, 0.5f, 1.6f, &VRLensSettings::zoom},
    {"field of view", 0, 30, 120, &VRLensSettings::fov},
};
// Each index is the field's place in lensSettingsRefs, not the row's place here: eyedist is 5
// although it comes first. The ranges repeat those of lensSettingsRefs, so a change belongs in
// both.
const VRSettingsGroupGUI::Row kGeometryRows[] = {
    {"pupillary distance", 5, 3, 8, &VRLensSettings::eyedist},
    {"stereo separation", 4, 0, 500, &VRLensSettings::sep},
    {"crop x", 6, 0.1f, 1, &VRLensSettings::cropX},
    {"crop y", 7, 0.1f, 1, &VRLensSettings::cropY},
};

}  // namespace

// Each slider gets the address of its field through the member pointer, so settings must outlive
// the group. The row's index goes along as the slider's id, and the callback is assigned to what
// addSlider returns.
VRSettingsGroupGUI::VRSettingsGroupGUI(VRLensSettings& settings, VRSettingsListener* listener, const Row* rows,
                                       int count)
    : listener(listener) {
  for (int i = 0; i < count; i++)
    addSlider(rows[i].label, rows[i].index, rows[i].min, rows[i].max, &(settings.*rows[i].setting)) =
        GUIMethodCallback<VRSettingsGroupGUI>::make(this, &VRSettingsGroupGUI::settingChanged);
}

// Calls still queued for this object are cancelled before it goes, as they would reach a destroyed
// group.
VRSettingsGroupGUI::~VRSettingsGroupGUI() { guiCancelCalls(this); }

// The id is the row's index, so the listener learns the setting whichever group it sits in: "zoom"
// reports 3.
void VRSettingsGroupGUI::settingChanged(const GUICallbackArg& arg, intptr_t) {
  if (listener) listener->vrSettingChanged(arg.id);
}

VRHeadsetGUI::VRHeadsetGUI(VRLensSettings& settings, VRSettingsListener* listener)
    : VRSettingsGroupGUI(settings, listener, kHeadsetRows, int(std::size(kHeadsetRows))) {}

VRGeometryGUI::VRGeometryGUI(VRLensSettings& settings, VRSettingsListener* listener)
    : VRSettingsGroupGUI(settings, listener, kGeometryRows, int(std::size(kGeometryRows))) {}
