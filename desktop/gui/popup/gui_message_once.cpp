// desktop/gui/popup/gui_message_once.cpp - the one-at-a-time message and the by-reference yes/no question.
#include "desktop/gui/popup/gui_message_once.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/popup/gui_message_box.h"

namespace {

// Set while the window of showMessageOnce is open.
bool messageOnceShown = false;

void messageOnceClosed(const GUICallbackArg&, void*) { messageOnceShown = false; }

}  // namespace

void showMessageOnce(const std::string& title, const std::string& message) {
  if (messageOnceShown) return;
  // Set only when a window is made: without a popup manager nothing shows, and later calls must still show.
  showMessage(title, message, nullptr, [](GUIPopMessageWindow* window) {
    window->closedCallback = GUIFunctionCallback::make(messageOnceClosed);
    messageOnceShown = true;
  });
}

void askYesNo(const std::string& title, const std::string& text, const GUIPopMessageWindow::ButtonFunction& onAnswer) {
  askYesNo(title, text, GUIPopMessageWindow::ButtonFunction(onAnswer));
}
