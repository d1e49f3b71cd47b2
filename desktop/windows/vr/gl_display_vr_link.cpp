// desktop/windows/vr/gl_display_vr_link.cpp - the display's VR link and its installation after the application's start.
#include "desktop/windows/vr/gl_display_vr_link.h"

#include "canvas/world_user_input.h"
#include "desktop/app/app_lifecycle.h"
#include "desktop/app/app_screen.h"
#include "desktop/app/gl_display.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/scene/v_user_input.h"
#include "desktop/scene/view3df.h"
#include "desktop/scene/world_display.h"
#include "desktop/windows/vr/move_back_to_camera.h"
#include "desktop/windows/vr/gui3d_root.h"
#include "desktop/windows/vr/gui_controls_app_vr_mode_listener.h"
#include "desktop/windows/vr/game_input_chain.h"
#include "desktop/windows/vr/vr_app_gui.h"
#include "desktop/windows/vr/vr_cockpit.h"
#include "desktop/windows/vr/vr_game_input.h"
#include "desktop/windows/vr/vr_gui_decrippler.h"
#include "desktop/windows/vr/vr_help.h"
#include "desktop/windows/vr/vr_laser.h"
#include "desktop/windows/vr/vr_mode_switch.h"
#include "desktop/windows/vr/vr_motion.h"
#include "desktop/windows/vr/vr_view.h"
#include "desktop/windows/vr/zylos_laser_handler.h"
#include "shell/manipulator.h"
#include "sim/camera/camera.h"
#include "sim/camera/creatures_camera.h"
#include <cmath>
#include <numbers>

namespace {

// Where the desktop's camera looks from, for the head to take over.
bool cameraView(GLDisplay& display, DesktopCameraView& out) {
  Camera* camera = display.mainView ? display.mainView->camera : nullptr;
  if (!camera) return false;
  const Pt3D target = camera->getTarget(), eye = camera->getPosition();
  const Vec3f along{float(target.x - eye.x), float(target.y - eye.y), float(target.z - eye.z)};
  const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
  if (!(length > 0)) return false;
  out.target = {float(target.x), float(target.y), float(target.z)};
  out.direction = along * (1 / length);
  out.distance = float(camera->getDistance());
  out.fov = float(camera->getViewAngle());
  return true;
}

// The desktop's world input over the laser's camera: the same selection,
// camera and selection rule, a manipulator of its own. Null before the
// screen has a world.
std::unique_ptr<WorldUserInput> makeLaserWorldInput(const AppScreen* screen, Projection& laserView) {
  if (!screen) return nullptr;
  const AppScreenParts& parts = screen->worldParts();
  if (!parts.simulator || !parts.selection) return nullptr;
  auto input = std::make_unique<WorldUserInput>(*parts.simulator, laserView, *parts.selection, parts.camera,
                                                std::make_unique<Manipulator>());
  if (auto* desktop = dynamic_cast<WorldUserInput*>(screen->worldInput ? screen->worldInput->target : nullptr))
    input->selectionEnabled = desktop->selectionEnabled;
  return input;
}

}  // namespace

GLDisplayVRLink::GLDisplayVRLink(GLDisplay& display) : display(display) {
  // Set before VR mode's client binds its inputs, so input 22 is wanted.
  vrGameInput().setExtraAction(0, [this] {
    DesktopCameraView view;
    if (VRAppGUI* app = vrAppGUI(); app && cameraView(this->display, view))
      moveBackToCamera(view, app->vrRig().settings.fov, app->head());
  });
  vrGameInput().setKeyTarget(&controllerKeys);
  display.modeSwitch = [this](int32_t mode) { setVRMode(mode == MODE_VR, this); };
  // Command lines run during start-up may have asked for VR before the link existed.
  if (display.getMode() == MODE_VR) setVRMode(true, this);
}

GLDisplayVRLink::~GLDisplayVRLink() {
  vrGameInput().setExtraAction(0, nullptr);
  vrGameInput().setKeyTarget(nullptr);
  // The rig's tree must not keep the display's world past the display.
  if (VRAppGUI* app = vrAppGUI(); app && entered) leave(*app);
  display.modeSwitch = nullptr;
  forgetVRModeListener(this);
}

void GLDisplayVRLink::vrModeChanged(bool on) {
  if (VRAppGUI* app = vrAppGUI(); app && on != entered) {
    if (on)
      enter(*app);
    else
      leave(*app);
  }
  if (display.screen && display.screen->background)
    display.screen->background->color = on ? BACKGROUND_VR : BACKGROUND_NORMAL;
  if (!on && display.getMode() == MODE_VR) display.setMode(MODE_NORMAL);
}

void GLDisplayVRLink::enter(VRAppGUI& app) {
  entered = true;
  VRRig& rig = app.vrRig();
  VRView& view = *app.view();
  const float f = WORLD_SCALE / rig.getScale();
  if (f != 1) {  // the rig persists: a second session finds it scaled already
    rig.changeScale(f);  // the laser's lengths with it
    rig.laser()->setScale(0.5f);  // the pointer looks best at half the world's scale
  }
  view.stereoScale = WORLD_SCALE;
  view.passes[0].zNear = VR_NEAR;
  view.passes[0].zFar = VR_FAR;

  // The whole scene the desktop shows (ground, creatures, particles, script
  // objects), so that the laser meets the creatures too.
  worldNode = display.mainView && display.mainView->root ? display.mainView->root : display.world;
  if (worldNode) {
    worldParent = worldNode->getParent();
    worldIndex = worldParent ? worldParent->indexOfChild(worldNode) : -1;
    rig.root()->addChild(worldNode);
  }

  rig.head.position = {0.25f, -3, 2.5f};
  rig.head.orientation = Quaternion::fromEuler(Vec3f{std::numbers::pi_v<float> / 2, 0, 0});
  rig.head.lockLevel = true;

  GUI3DRoot& panel = *rig.panel();
  rig.setPanelLines(PANEL_COLUMNS, PANEL_ROWS, PANEL_LINE_SIZE);
  panel.setPosition({-PANEL_COLUMNS * PANEL_LINE_SIZE / 2, -PANEL_ROWS * PANEL_LINE_SIZE / 2, -PANEL_DISTANCE});
  panel.addFlags(PANEL_LAYER, true);

  std::function<void()> onPress;
  if (display.screen && display.screen->inner) onPress = endBannerWait(*display.screen->inner);
  decrippler = std::make_unique<VRGUIDecrippler>(rig.panelHandler, std::move(onPress));
  rig.dispatcher.remove(&rig.panelHandler);
  rig.dispatcher.add(decrippler.get(), PRESS_RELEASE_DRAG, PANEL_NODES);
  if (!worldHandler) worldHandler = std::make_unique<ZylosLaserHandler>(rig.settings);
  laserWorldInput = makeLaserWorldInput(display.screen, worldHandler->projection());
  worldHandler->setTarget(laserWorldInput.get());
  rig.dispatcher.add(worldHandler.get(), PRESS_RELEASE_DRAG, WORLD_NODES);

  // The application's controls are on the panel now: its world view would
  // draw what is left of the scene into the panel, from the desktop camera.
  if (display.mainView) {
    worldView = display.mainView;
    worldViewScene = worldView->root;
    worldView->root = nullptr;
  }

  view.passCount = 2;
  view.passes[0].renderSettings[0] = 1;
  view.passes[0].renderSettings[1] = 256;
  view.passes[1].zNear = 0.5f;
  view.passes[1].zFar = 10;
  view.passes[1].renderSettings[0] = 128;
  view.passes[1].renderSettings[1] = 0;
  // The cockpit too: the second pass descends only through nodes of its layer.
  rig.root()->addFlags(RIG_LAYER, false);
  rig.cockpit()->addFlags(RIG_LAYER, false);
  for (int i = 0; i < rig.cockpit()->childCount(); i++) rig.cockpit()->getChild(i)->addFlags(RIG_LAYER, true);

  const int controller = vrGameInput().controllerClass();
  if (controller == 2 || controller == 3) {
    help = new VRHelp(vrGameInput());
    help->color = HELP_BACKGROUND;
    help->setRect(0, 0, panel.gui().getWidth(), panel.gui().getHeight());
    panel.gui().addChild(help);
    if (GameInputChain* chain = vrGameInput().chain()) chain->addClient(help);
  }
}

void GLDisplayVRLink::leave(VRAppGUI& app) {
  entered = false;
  VRRig& rig = app.vrRig();
  if (worldNode && worldNode->getParent() == rig.root()) {
    if (worldParent)
      worldParent->addChild(worldNode, worldIndex);
    else
      rig.root()->removeChild(worldNode);
  }
  worldNode = worldParent = nullptr;
  rig.dispatcher.remove(decrippler.get());
  rig.dispatcher.remove(worldHandler.get());
  // Lets go of a held creature; nothing points at the screen's world after this.
  if (worldHandler) worldHandler->setTarget(nullptr);
  laserWorldInput.reset();
  decrippler.reset();
  if (worldView && worldView == display.mainView) worldView->root = worldViewScene;
  worldView = nullptr;
  worldViewScene = nullptr;
  if (help) {
    help->removeFromParent();
    help->decref();  // leaves the game-input chain as it goes
    help = nullptr;
  }
}

bool GLDisplayVRLink::key(int key, int modifiers) {
  VRAppGUI* app = vrAppGUI();
  if (!entered || !app || !app->view()->visible) return false;
  if (key == kGuiKeyEscape && help && help->visible) {
    help->setVisible(false);
    return true;
  }
  GUIControlsAppVRModeListener* controls = vrControlsListener();
  return controls && controls->key(key, modifiers);
}

void GLDisplayVRLink::idle() {
  VRAppGUI* app = vrAppGUI();
  if (!entered || !app || !app->view()->visible) return;
  updateVRMotion(float(display.getFrameTime()), vrGameInput(), app->vrRig().laser()->aim, app->head());
}

namespace {

void (*applicationInit)() = nullptr;
std::unique_ptr<GLDisplayVRLink> vrLink;

void initWithVRLink() {
  if (applicationInit) applicationInit();
  AppScreen* screen = appScreen();
  if (GLDisplay* display = screen ? screen->displayObject() : nullptr) vrLink = std::make_unique<GLDisplayVRLink>(*display);
}

void (*applicationIdle)() = nullptr;

void idleWithVRLink() {
  if (applicationIdle) applicationIdle();
  if (vrLink) vrLink->idle();
}

void (*applicationShutdown)() = nullptr;
bool (*applicationKey)(int key, int modifiers) = nullptr;

bool keyWithVRLink(int key, int modifiers) {
  if (vrLink && vrLink->key(key, modifiers)) return true;
  if (applicationKey) return applicationKey(key, modifiers);
  GUIRoot* root = guiAppRoot();
  return root && root->key(key, modifiers);
}

void shutdownWithoutVRLink() {
  setVRMode(false, vrLink.get());
  releaseVRAppGUI();
  vrLink.reset();
  if (applicationShutdown) applicationShutdown();
}

// The application's hook kept in saved and ours put in its place; installing twice keeps the first.
template <typename Hook>
void wrapHook(Hook& slot, Hook& saved, Hook ours) {
  if (slot == ours) return;
  saved = slot;
  slot = ours;
}

}  // namespace

void installVRMode() {
  GUIServices& s = guiServices();
  s.vrAvailable = [] { return true; };
  wrapHook(s.appInit, applicationInit, initWithVRLink);
  wrapHook(s.appIdle, applicationIdle, idleWithVRLink);
  wrapHook(s.appKey, applicationKey, keyWithVRLink);
  wrapHook(s.appShutdown, applicationShutdown, shutdownWithoutVRLink);
}
