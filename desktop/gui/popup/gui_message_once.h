// desktop/gui/popup/gui_message_once.h - showMessageOnce, a message that never stands twice on screen, and the yes/no question taking its callback by reference.
#pragma once

#include "desktop/gui/popup/gui_pop_message_window.h"
#include <string>

// Shows the message unless the one shown by an earlier call is still open. GUI thread only.
void showMessageOnce(const std::string& title, const std::string& message);
// Asks with a copy of onAnswer (1 "Yes", 0 "No", −1 closed otherwise).
void askYesNo(const std::string& title, const std::string& text, const GUIPopMessageWindow::ButtonFunction& onAnswer);
