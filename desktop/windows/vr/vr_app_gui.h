// desktop/windows/vr/vr_app_gui.h - VRAppGUI, the screen of VR mode: the stereo view, the lens-settings panel with its bar, and the welcome.
//
// It is the first link of the VR-mode listener chain. The settings state
// cycles 0 (hidden), 1 (half raised), 2 (fully raised) with the gear button;
// "Cancel" goes back to the settings in force when VR mode was entered.
// While the settings are open a crosshair marks each eye's centre.
#pragma once

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_margin_handling.h"
#include "desktop/windows/vr/nv_ref.h"
#include "desktop/windows/vr/vr_lens_settings.h"
#include "desktop/windows/vr/vr_mode_listener.h"
#include "desktop/windows/vr/vr_rig.h"
#include "desktop/windows/vr/vr_settings_listener.h"
#include <string>
#include <vector>

class CombinedVRSettingsGUI;
class MouseLaserController;
class VRGameInput;
class VRView;
class VRWelcome;

class VRAppGUI : public GUIControl, public VRModeListenerChain, public GUIMarginHandling, public VRSettingsListener {
 public:
  class SettingsButtons;
  class Crosshair;
  static constexpr float BAR_ANIMATION = 0.5f;      // seconds
  static constexpr float WELCOME_ANIMATION = 0.5f;  // seconds

  // Builds the rig and loads its lens settings from "vr.config"; the view
  // draws the rig's scene from its head. gameInput must outlive it.
  explicit VRAppGUI(VRGameInput& gameInput);
  ~VRAppGUI() override;

  // The view, the mouse's laser control and the close button show, the background turns black and the
  // settings are kept for "Cancel"; then the next link.
  void vrModeChanged(bool on) override;
  void vrSettingChanged(int index) override;
  // 0 hidden, 1 and 2 shown; the bar is made on first use.
  void showSettings(int state);
  // Shows a new welcome over the hidden view; it reports to this screen.
  void showWelcome(bool cancellable);
  // Fades the welcome out; then it leaves the GUI and the chain, and the chain hears vrViewChanged.
  void closeWelcome();
  // The welcome goes at once (VR mode switched off).
  void dismissWelcome();

  // Escape while the view is hidden closes the welcome; other keys as any control.
  bool key(int key, int modifiers) override;
  void setMargins(const GUIMargins& margins) override;
  // Takes its parent's size first, so it follows the window.
  void draw() override;
  void layoutChildren() override;

  VRLensSettings& lensSettings() { return settings; }
  VRHead& head() { return rig.head; }
  VRRig& vrRig() { return rig; }
  VRView* view() const { return stereoView; }
  MouseLaserController* mouseLaserControl() const { return mouseLaser; }
  CombinedVRSettingsGUI* settingsPanel() const { return panel; }
  SettingsButtons* settingsBar() const { return bar; }
  GUIButton* gearButton() const { return gear; }
  GUIButton* closeButton() const { return close; }
  VRWelcome* welcome() const { return welcomeScreen; }
  // In the view's scene while the settings are open, else null.
  Crosshair* crosshairNode() const { return crosshair; }
  int settingsState() const { return state; }
  const std::string& keptSettings() const { return kept; }

  // Called when the close button is clicked (VR mode off).
  GUICallbackRef closeCallback;

 private:
  friend class SettingsButtons;
  void gearClicked(const GUICallbackArg& arg, intptr_t);
  void closeClicked(const GUICallbackArg& arg, intptr_t);
  void welcomeAnswered(const GUICallbackArg& arg, intptr_t);
  void welcomeFaded(const GUICallbackArg& arg, intptr_t);
  // "Use", "Cancel" and "Restore Defaults".
  void settingsCommand(int command);
  void placeBar();
  float barTop(int forState) const;
  Rectf area() const;

  VRGameInput& vr;
  VRRig rig;
  VRLensSettings& settings = rig.settings;
  std::vector<NVRef> refs;
  VRView* stereoView;  // the tree holds the controls below
  MouseLaserController* mouseLaser;
  CombinedVRSettingsGUI* panel;
  GUIButton* gear;
  GUIButton* close;
  SettingsButtons* bar = nullptr;
  VRWelcome* welcomeScreen = nullptr;  // one reference while shown or fading
  Crosshair* crosshair = nullptr;  // the scene owns it while it is there
  GUIMargins margins;
  std::string kept;
  int state = 0;
  float panelLineHeight = 0;  // the GUI line height the panel was last sized for
};
