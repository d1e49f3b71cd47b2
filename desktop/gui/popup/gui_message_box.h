// desktop/gui/popup/gui_message_box.h - showMessageBox, showMessage, askYesNo and showContentBox, how the program tells the user something or asks.
//
// All go through the application's popup manager and return at once; the
// answer comes later through onButton. Without a manager nothing is shown
// and neither function is ever called. GUI thread only.
#pragma once

#include "desktop/gui/popup/gui_pop_message_window.h"
#include <string>

// count 0: one "OK" button.
void showMessageBox(const std::string& title, const std::string& text, const char* const* buttonLabels, int count,
                    GUIPopMessageWindow::ButtonFunction onButton, GUIPopMessageWindow::WindowFunction onWindow);
// One "OK" button, tag 0.
void showMessage(const std::string& title, const std::string& text, GUIPopMessageWindow::ButtonFunction onButton,
                 GUIPopMessageWindow::WindowFunction onWindow);
// onAnswer gets 1 for "Yes", 0 for "No" and −1 when the window was closed otherwise.
void askYesNo(const std::string& title, const std::string& text, GUIPopMessageWindow::ButtonFunction&& onAnswer);
// content shown as the body; the window takes its own reference.
void showContentBox(const std::string& title, GUIControl* content, const char* const* buttonLabels, int count,
                    GUIPopMessageWindow::ButtonFunction onButton, GUIPopMessageWindow::WindowFunction onWindow);
