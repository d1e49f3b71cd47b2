// desktop/gui/popup/gui_message_box.cpp - the message and question functions over the application's popup manager.
#include "desktop/gui/popup/gui_message_box.h"

namespace {
// Forwards messages, questions and custom content to GUIPopMessageWindow whenever the application
// has a popup manager. showMessage and askYesNo are presets of showMessageBox, while
// showContentBox looks up the manager itself.
const char* const kYesNo[] = {"Yes", "No"};
}

void showMessageBox(const std::string& title, const std::string& text, const char* const* buttonLabels, int count,
                    GUIPopMessageWindow::ButtonFunction onButton, GUIPopMessageWindow::WindowFunction onWindow) {
  if (GUIPopupMgrInterface* manager = getPopupManager())
    GUIPopMessageWindow::showText(manager, title, text, buttonLabels, count, std::move(onButton),
                                  std::move(onWindow));
}

void showMessage(const std::string& title, const std::string& text, GUIPopMessageWindow::ButtonFunction onButton,
                 GUIPopMessageWindow::WindowFunction onWindow) {
  showMessageBox(title, text, nullptr, 0, std::move(onButton), std::move(onWindow));
}

// Takes the function by rvalue reference and moves from it even when no window appears, so the
// caller must not rely on its content afterwards.
void askYesNo(const std::string& title, const std::string& text, GUIPopMessageWindow::ButtonFunction&& onAnswer) {
  showMessageBox(title, text, kYesNo, 2, std::move(onAnswer), nullptr);
}

// Without a manager content is not touched, and the caller's own reference stays the caller's to
// release in either case.
void showContentBox(const std::string& title, GUIControl* content, const char* const* buttonLabels, int count,
                    GUIPopMessageWindow::ButtonFunction onButton, GUIPopMessageWindow::WindowFunction onWindow) {
  if (GUIPopupMgrInterface* manager = getPopupManager())
    GUIPopMessageWindow::showControl(manager, title, content, buttonLabels, count, std::move(onButton),
                                     std::move(onWindow));
}
