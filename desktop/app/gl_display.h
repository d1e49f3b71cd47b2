// desktop/app/gl_display.h - GLDisplay, the desktop application's script object "GLDisplay": keys, back action, modes, projection.
//
// Adds to the shared display (shell/gl_display_base.h) what reaches the
// desktop's GUI: the application key hook, the back button, the display
// mode with its mode buttons, the menu button and the projection of script
// 3D nodes through the main view. The GUI objects are set by start-up once
// they exist (not owned; null: none). Main thread only.
#pragma once

#include "desktop/gui/core/gui_key_handling.h"
#include "shell/gl_display_base.h"
#include <functional>
#include <memory>

class AppScreen;
class GUIButtonBase;
class INode3D;
class PMenuModel;
class GUIControl;
class GUIPopupManager;
class GUIRoot;
class ShowManager;
class VMachine;
class View3DF;
class WorldDisplay;
class WorldParticleDisplay;

class GLDisplay : public GLDisplayBase, public GUIKeyHandling {
 public:
  static constexpr int MENU_KEY = 4097;
  static constexpr int POPUP_CLOSED_SOUND = 9;
  // world_visibility bits.
  static constexpr int32_t SHOW_BACKGROUND = 1, SHOW_ENVIRONMENT = 2, SHOW_CREATURES = 4, SHOW_DUST = 8,
                           SHOW_ENERGY = 16;
  static constexpr uint32_t OPAQUE = 0xff000000u, RGB_MASK = 0xffffffu;

  // vm runs the back action (the simulator's machine).
  GLDisplay(Simulator& simulator, PacingClock& clock, VMachine& vm);

  // The application key hook: the GUI first, then the show's "onKey", then
  // the back action and the menu key.
  bool key(int key, int modifiers) override;
  // Runs back_action as show code; false when it is empty.
  bool runBackAction();

  int setBackAction(const SString& code) override;
  // The screen's buttons and input mode follow the bits.
  int setUserInteraction(int32_t bits) override;
  // 1 shows the menu beside the world view, 0 hides it.
  int setMenuVisible(int32_t visible) override;
  // The path of the menu pages open in the screen's navigator ("a/b").
  SString getMenuState() override;
  int setMenuState(const SString& path) override;
  int setBanner(const SString& text) override;
  // The main menu shows the group of that name (all groups for the empty text).
  int setMenuGroup(const SString& group) override;
  // Gives the main menu's model the group menu_group names; its tables rebuild at the next frame.
  void applyMenuGroup();
  int setMode(int32_t newMode) override;
  // 3 (normal and VR) when the platform has VR, else 1.
  int32_t getSupportedModes() override;
  // Bits 1 and 2 (background, environment) go to the world display, 4 to
  // the creatures, 8 and 16 (dust, energy transfers) to the particles.
  int setWorldVisibility(int32_t bits) override;
  // The scene nodes show what world_visibility says (start-up calls it once
  // the nodes are set: the particle display starts with nothing shown).
  void applyWorldVisibility();
  // The GUI's clear colour, 0xRRGGBB.
  int setBgcolor(int32_t rgb) override;
  // The particle display's dust colour, 0xRRGGBB.
  int setDustcolor(int32_t rgb) override;
  SString getSkybox() override;
  int setSkybox(const SString& name) override;
  bool project3D(const ExtValue& object, const ExtValue& point, ExtValue& result) override;
  // An Obj3D handle on world3dNode; null without one.
  void getWorld3D(ExtValue& result) override;

  ShowManager* shows = nullptr;
  GUIRoot* root = nullptr;
  GUIPopupManager* popups = nullptr;
  GUIButtonBase* menuButton = nullptr;
  GUIControl* backButton = nullptr;  // visible exactly while back_action is not empty
  View3DF* mainView = nullptr;
  WorldDisplay* world = nullptr;
  INode3D* creatures = nullptr;
  WorldParticleDisplay* particles = nullptr;
  INode3D* world3dNode = nullptr;  // where scripts hang their 3D objects; owned by the scene
  AppScreen* screen = nullptr;
  std::weak_ptr<PMenuModel> mainMenuModel;  // the model menu_group steers
  // The extract button's action (empty: none).
  std::function<void()> extractGenotype;
  // Re-evaluates the mode buttons (empty: none).
  std::function<void()> modeButtonsChanged;
  // The edition's switch into and out of a mode this layer cannot show (VR), told every change (empty: none).
  std::function<void(int32_t mode)> modeSwitch;

 private:
  // "onKey" with the key; true when it is defined.
  bool runOnKey(int key, bool& handled);
  bool fallbackKey(int key);

  VMachine& vm;
};
