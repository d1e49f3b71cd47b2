// desktop/windows/vr/gl_display_vr_link.h - GLDisplayVRLink, the display's end of the VR-mode listener chain, and the switch from its mode.
//
// The shared GLDisplay knows nothing of VR: this link listens for the chain
// on its behalf and turns its display mode 1 into setVRMode.
#pragma once

#include "desktop/windows/vr/gui_key_redirector.h"
#include "desktop/windows/vr/vr_mode_listener.h"
#include <cstdint>
#include <memory>

class GLDisplay;
class INode3D;
class View3DF;
class VRAppGUI;
class VRGUIDecrippler;
class VRHelp;
class WorldUserInput;
class ZylosLaserHandler;

class GLDisplayVRLink : public VRModeListener {
 public:
  static constexpr uint32_t BACKGROUND_VR = 0xdd444444, BACKGROUND_NORMAL = 0xff444444;
  static constexpr int32_t MODE_NORMAL = 0, MODE_VR = 1;
  static constexpr float WORLD_SCALE = 0.001f;  // world units to VR metres
  static constexpr float VR_NEAR = 0.01f, VR_FAR = 1000;
  static constexpr float PANEL_COLUMNS = 28, PANEL_ROWS = 21, PANEL_LINE_SIZE = 0.17f, PANEL_DISTANCE = 3;
  static constexpr uint32_t PANEL_NODES = 4, WORLD_NODES = 24, PANEL_LAYER = 0x100, RIG_LAYER = 0x80;
  static constexpr int PRESS_RELEASE_DRAG = 44;
  static constexpr uint32_t HELP_BACKGROUND = 0x33000000;

  // Sets the display's mode switch, and enters VR mode when the display is
  // in mode 1 already; display must outlive the link.
  explicit GLDisplayVRLink(GLDisplay& display);
  ~GLDisplayVRLink() override;

  // Entering: the rig is scaled to the world, the world hangs under the
  // head, the head stands level behind it, the panel and laser handlers
  // are set up, the world view (now on the panel) stops drawing the scene
  // the VR view draws, the view draws two passes and a controller (class 2
  // or 3) gets its help on the panel. Leaving undoes the world's move, the
  // handlers, the world view's scene and the help. The application's
  // background follows; leaving VR puts the display back in mode 0.
  void vrModeChanged(bool on) override;
  void vrViewChanged() override {}
  // Before the display's own keys, while the VR view shows: Escape closes
  // an open controller help, else the panel's GUI is offered the key. True
  // when taken.
  bool key(int key, int modifiers);
  // The application's idle step, while the VR view shows: the game input
  // aims the laser and moves the head over the display's last frame time.
  void idle();

 private:
  void enter(VRAppGUI& app);
  void leave(VRAppGUI& app);

  GLDisplay& display;
  std::unique_ptr<VRGUIDecrippler> decrippler;
  std::unique_ptr<ZylosLaserHandler> worldHandler;  // made once
  // The laser's world input, seeing through the laser's camera; only while entered.
  std::unique_ptr<WorldUserInput> laserWorldInput;
  INode3D* worldNode = nullptr;    // under the head while entered
  INode3D* worldParent = nullptr;  // where the world's node hung before VR
  int worldIndex = -1;
  View3DF* worldView = nullptr;  // the display's main view while its scene is set aside
  INode3D* worldViewScene = nullptr;
  GUIKeyRedirector controllerKeys;
  VRHelp* help = nullptr;  // one reference while on the panel
  bool entered = false;
};

// For Vivarion: the GUI reports VR available, and once the application
// exists its display gets a link, which takes part in its keys and idle step.
void installVRMode();
