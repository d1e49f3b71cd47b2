// desktop/gui/core/gui_services.h - GUIServices, the table through which the toolkit reaches the application shell.
//
// The toolkit sits below the shell, so it never calls the shell by name: the
// shell fills this table at start-up (tests fill it with recorders) and the
// toolkit calls whatever is set. An entry left null does nothing; a hook
// with an answer then answers its default.
#pragma once

#include <cstdint>
#include <string>

class GUIKeyboardInterface;
class GUIPopupMgrInterface;
struct TextureImage;

struct GUIServices {
  // Plays a sound of the given kind (3 click, 4 value chosen, 5 on, 6 off, 8 page opened, ...).
  void (*soundHook)(int kind) = nullptr;
  // Shows, updates (non-null) or hides (null) the on-screen keyboard for a text control.
  void (*keyboard)(GUIKeyboardInterface* keyboard) = nullptr;
  // Plays the sound clip of that name once; a name without a clip plays nothing.
  void (*playSoundClip)(const std::string& name) = nullptr;
  // The platform's clipboard text (null: an empty text) and its setter.
  std::string (*getClipboard)() = nullptr;
  void (*setClipboard)(const std::string& text) = nullptr;
  // Hands a web address (http or https) to the platform.
  int (*openURL)(const std::string& url) = nullptr;
  // Presses the share page's button of that identifier (99900 .. 99908).
  void (*sharePageButton)(int id) = nullptr;
  // The share back-end, over the application's one share request.
  // A picture of the screen as it is now, owned by the caller; null: none taken.
  TextureImage* (*captureScreen)() = nullptr;
  // Shows the popup of the platform's sharing services titled prompt; a
  // choice fills the request for the service and runs shareRequest.
  void (*showShareSelection)(const std::string& prompt) = nullptr;
  // The share action: the request's prepare hook first, a screen picture
  // when it has none, then the share; the picture is freed afterwards.
  void (*shareRequest)() = nullptr;
  // The share page's document text.
  std::string (*sharePageHTML)() = nullptr;
  // Whether the shopping service has purchases available.
  bool (*canShop)() = nullptr;
  // The tip jar's totals record: value, then units.
  void (*tipTotals)(int32_t& value, int32_t& units) = nullptr;
  // Asks the platform for one more redraw.
  void (*postRedisplay)() = nullptr;
  // Leaves the platform's main loop.
  void (*leaveMainLoop)() = nullptr;
  // Whether the edition has a VR mode; null: it has none.
  bool (*vrAvailable)() = nullptr;

  // The application hooks of the GUI entry points.
  void (*appEarlyInit)() = nullptr;
  void (*appSetupResources)() = nullptr;
  void (*appInit)() = nullptr;
  void (*appIdle)() = nullptr;
  bool (*appKey)(int key, int modifiers) = nullptr;  // null: not handled
  void (*appResize)() = nullptr;
  // A text handed to guiScheduleScript: the running show's file-opening request.
  void (*appOpenFile)(const std::string& text) = nullptr;
  void (*appShutdown)() = nullptr;
  // While the window is not redrawn: the application stops and starts again.
  void (*appPause)() = nullptr;
  void (*appResume)() = nullptr;
  void (*appSetSoundSuspended)(bool suspended) = nullptr;
  // Releases what the application can load again (textures long unused).
  void (*appLowMemory)() = nullptr;
  GUIPopupMgrInterface* (*popupManager)() = nullptr;  // the application's one popup manager, null before it exists
};

// The one table of the process; all entries null until the shell fills them. GUI thread only.
GUIServices& guiServices();

// The table's soundHook with the kind, when one is set.
void guiPlaySound(int kind);
// The table's keyboard with the interface, when one is set.
void guiShowKeyboard(GUIKeyboardInterface* keyboard);
