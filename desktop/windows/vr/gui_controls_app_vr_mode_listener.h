// desktop/windows/vr/gui_controls_app_vr_mode_listener.h - GUIControlsAppVRModeListener, the link that carries the application's controls onto the VR panel and back.
//
// The second link of the VR-mode chain, between the VR screen and the
// display. Entering, every control of the application root but the VR
// screen and the root's focus ring moves into the panel's GUI (so it draws
// into the panel's texture and the laser reaches it); leaving puts each
// back under the same root at its index with its geometry. While the VR
// view shows, keys go to the panel's GUI first.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/windows/vr/vr_mode_listener.h"
#include <cstdint>
#include <vector>

class GUIControl;
class GUIRoot;
class VRAppGUI;

class GUIControlsAppVRModeListener : public VRModeListenerChain {
 public:
  static constexpr uint32_t PANEL_NODES = 4;
  static constexpr int PRESS_RELEASE_DRAG = 44;
  static constexpr float PANEL_DISTANCE = 3000;  // cockpit units

  // app must outlive the listener; its parent is the application root while VR mode is on.
  explicit GUIControlsAppVRModeListener(VRAppGUI& app) : app(app) {}
  // Controls still on the panel go back first.
  ~GUIControlsAppVRModeListener() override;
  GUIControlsAppVRModeListener(const GUIControlsAppVRModeListener&) = delete;
  GUIControlsAppVRModeListener& operator=(const GUIControlsAppVRModeListener&) = delete;

  // On: the controls move onto the panel, the panel's laser handler is
  // registered (node mask 4), the cockpit and the panel get node flag 4, the
  // panel is centred 3000 units ahead and the head goes to the origin. Off:
  // the controls go back and the handler is dropped. Then the next link.
  void vrModeChanged(bool on) override;
  // Keys stop going to the panel while the VR view is hidden.
  void vrViewChanged() override;
  // The panel's GUI gets the key while keys go to it; true when it took the key.
  bool key(int key, int modifiers);
  bool sendsKeysToPanel() const { return keysToPanel; }

 private:
  struct MovedControl {
    GUIControl* control;  // one reference while on the panel
    int index;
    Rectf rect;
  };
  void moveToPanel();
  void moveBack();

  VRAppGUI& app;
  GUIRoot* from = nullptr;  // the application root, one reference while its controls are away
  std::vector<MovedControl> moved;
  bool panelLaidOutChildren = false;
  bool keysToPanel = false;
};
