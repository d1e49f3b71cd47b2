// desktop/windows/vr/vr_app_settings_buttons.h - VRAppGUI::SettingsButtons, the bar with "Use", "Cancel" and "Restore Defaults" under the lens sliders.
#pragma once

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/windows/vr/vr_app_gui.h"

class VRAppGUI::SettingsButtons : public GUIControl {
 public:
  static constexpr int USE = 1, CANCEL = 2, RESTORE_DEFAULTS = 3;

  explicit SettingsButtons(VRAppGUI& owner);
  ~SettingsButtons() override;

  GUIButton* button(int command) const { return command >= USE && command <= RESTORE_DEFAULTS ? buttons[command - 1] : nullptr; }
  void layoutChildren() override;

 private:
  void clicked(const GUICallbackArg& arg, intptr_t);

  VRAppGUI& owner;
  GUIImage* background;  // the tree holds it and the buttons
  GUIButton* buttons[3];
};
