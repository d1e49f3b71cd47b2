// desktop/windows/vr/vr_welcome.cpp - the welcome's message, its buttons and its layout.
#include "desktop/windows/vr/vr_welcome.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_entry_points.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_navigation_modes.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/windows/vr/game_input.h"
#include "desktop/windows/vr/rounded_outline_button.h"
#include "desktop/windows/vr/vr_game_input.h"
#include "desktop/windows/vr/vr_welcome_background.h"
#include <algorithm>

namespace {

// Shows a message with one or two buttons over an animated backdrop, and turns clicks and Escape
// into one immediate call to the owner. The constructor builds the children, then updateMessage
// writes the text from the navigation mode and, in list style, from the controller's class. A new
// controller state runs updateMessage again. New text or margins only ask for a layout, and
// layoutChildren does the placing.
constexpr int ESCAPE_KEY = 27;
const char* const kDanger = "<img src=\"danger-icon\" align=\"left\" width=\"2em\">";

// Phones that fit goggles carry the navigation table's third flag; desktops navigate by keyboard.
bool usableInGoggles(int mode) { return guiNavigationMode(mode).flag3; }
bool desktopMode(int mode) { return guiKeyboardNavigation(mode); }

}  // namespace

VRWelcome::VRWelcome(int options, bool cancellable, const GUICallbackRef& owner, VRGameInput& gameInput)
    : options(options), owner(owner), vr(gameInput), backdrop(new Background), doc(new GUIDocView) {
  addChild(backdrop);
  // The tree now holds the backdrop, so the reference from new is given up here; the other
  // children follow the same pattern.
  backdrop->decref();
  // Opaque: the screens behind stay hidden until "Continue", and are not drawn at all meanwhile.
  color = 0xff000000;
  addChild(doc);
  doc->decref();
  proceed = addButton("Continue", CONTINUE);
  if (cancellable) cancel = addButton("Cancel", CANCEL);
  laysOutChildren = true;
  // Has to come last: it sets text on both doc and proceed, which must exist by then.
  updateMessage();
}

VRWelcome::~VRWelcome() { guiCancelCalls(this); }

GUIButton* VRWelcome::addButton(const char* label, int id) {
  GUIButton* b = makeRoundedOutlineButton(label, id);
  b->callback = GUIMethodCallback<VRWelcome>::make(this, &VRWelcome::buttonClicked);
  addChild(b);
  b->decref();
  return b;
}

void VRWelcome::updateMessage() {
  // In the constructor the control has no root yet, so the mode comes from the current screen
  // instead.
  const int mode = getRoot() ? getNavigationMode() : guiCurrentScreen().navigationMode;
  const bool list = (options & LIST_STYLE) != 0;
  const char* item = list ? "<li>" : "";
  // Only chooses the label of the proceed button; the button reports CONTINUE whether ready is
  // true or false.
  bool ready = true;
  text = "<h1>Entering VR mode</h1>";
  if (usableInGoggles(mode)) {
    text += std::string("<img src=\"vr-goggles\" width=\"4em\" align=right>\n") + item +
            "Put your device in VR goggles (Google Cardboard or similar) to experience the VR mode.<br><br clear=left>";
  } else {
    ready = false;
    text += std::string(kDanger) + item +
            "Please launch this application on a phone that can be put in VR goggles (Google Cardboard or similar) "
            "to get the VR mode.";
    if (desktopMode(mode))
      text += " The VR mode for the desktop is in development. Until it is ready, please use the mobile version.";
    text += "<br><br clear=left>";
  }
  // Without LIST_STYLE the controller is not looked at. A phone that fits goggles with controller
  // class 0 gets "Continue anyway" in list style, but plain "Continue" otherwise.
  if (list) {
    switch (vr.controllerClass()) {
      case 0:
      case 1:
        text += std::string(kDanger) + "<li>The touchscreen can't be used when your phone is inside VR goggles. " +
                "You need a game controller or a keyboard to interact with the application.";
        ready = false;
        break;
      case 2: {
        GameInput* state = vr.state();
        text += std::string(kDanger) + "<li>The currently connected " + (state ? state->kindName() : "") +
                " does not support all the functions needed for the VR interaction, but you can try.";
        ready = false;
        break;
      }
      default:
        text += "<li>Use your keyboard (keys: AD SW, JL KI) and mouse to interact with the application.";
        break;
    }
  }
  proceed->setText(ready ? "Continue" : "Continue anyway");
  doc->setText(text);
  setNeedsLayout();
}

void VRWelcome::setInput(GameInput*) { updateMessage(); }

bool VRWelcome::key(int key, int modifiers) {
  // Reported even when no Cancel button was made, so the owner must expect CANCEL in either case.
  if (key == ESCAPE_KEY) {
    report(CANCEL);
    return true;
  }
  return GUIControl::key(key, modifiers);
}

void VRWelcome::setMargins(const GUIMargins& m) {
  margins = m;
  setNeedsLayout();
}

void VRWelcome::buttonClicked(const GUICallbackArg& arg, intptr_t) { report(int(arg.value1)); }

void VRWelcome::report(int id) {
  if (!owner) return;
  GUICallbackArg arg(static_cast<GUIControl*>(this), id);
  arg.id = id;
  guiCallNow(owner, arg);
}

void VRWelcome::layoutChildren() {
  const float w = getWidth(), h = getHeight();
  backdrop->setRect(0, 0, w, h);
  const float line = guiLineHeight(nullptr);
  const float left = margins.left + line, right = margins.right + line;
  const float innerWidth = std::max(0.f, w - left - right);
  const float buttonHeight = 2 * line;
  const float bottom = h - margins.bottom - line - buttonHeight;
  const float top = margins.top + line;
  doc->setRect(left, top, innerWidth, std::max(0.f, bottom - line - top));
  GUIButton* buttons[2] = {proceed, cancel};
  const int n = cancel ? 2 : 1;
  const float cell = innerWidth / float(n);
  for (int i = 0; i < n; i++) {
    const float bw = std::min(cell * 0.8f, std::max(buttons[i]->getPreferredWidth() + 2 * line, 8 * line));
    buttons[i]->setRect(left + cell * float(i) + (cell - bw) / 2, bottom, bw, buttonHeight);
  }
  needsLayout = false;
}
