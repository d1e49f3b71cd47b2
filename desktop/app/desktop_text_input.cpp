// desktop/app/desktop_text_input.cpp - typed keys edit the text field that asked for the keyboard.
#include "desktop/app/desktop_text_input.h"

#include "desktop/gui/text/gui_keyboard_interface.h"
#include <algorithm>
#include <cstdio>

namespace {

constexpr unsigned char KEY_BACKSPACE = 8;
constexpr unsigned char KEY_LINE_FEED = 10;
constexpr unsigned char KEY_ENTER = 13;
constexpr unsigned char KEY_ESCAPE = 27;

bool popupShown = false;

}  // namespace

void DesktopTextInput::bind(GUIKeyboardInterface* field) {
  keyboard = field;
  if (!keyboard) return;
  text = keyboard->getText();
  cursor = keyboard->getCursor();
}

bool DesktopTextInput::keyPressed(unsigned char key) {
  if (!keyboard) return false;
  if (key == KEY_ENTER) {
    if (keyboard->isMultiLine())
      insert(static_cast<char>(KEY_LINE_FEED));
    else
      keyboard->finishEditing();
    return true;
  }
  if (key < 32) {
    const int length = static_cast<int>(text.size());
    if (key == KEY_BACKSPACE && cursor >= 1 && cursor <= length)
      store(text.substr(0, cursor - 1) + text.substr(cursor), cursor - 1);
    else if (key == KEY_ESCAPE)
      keyboard->finishEditing();
    return true;
  }
  insert(static_cast<char>(key));
  return true;
}

void DesktopTextInput::insert(char c) {
  // A field may report a cursor outside its text; typing then goes to the nearer end.
  const int p = std::clamp(cursor, 0, static_cast<int>(text.size()));
  store(text.substr(0, p) + c + text.substr(p), p + 1);
}

void DesktopTextInput::store(const std::string& newText, int newCursor) {
  keyboard->setText(newText);
  keyboard->setCursor(newCursor);
  // The field may refuse or trim the text: keep what it holds now.
  text = keyboard->getText();
  cursor = keyboard->getCursor();
}

DesktopTextInput& desktopTextInput() {
  static DesktopTextInput input;
  return input;
}

void guiKeyboard(GUIKeyboardInterface* keyboard) {
  desktopTextInput().bind(keyboard);
  if (popupShown)
    std::puts(keyboard ? "[...updating keyboard popup...]" : "[...hiding keyboard popup]");
  else
    std::puts(keyboard ? "[showing keyboard popup...]" : "[unexpected guiKeyboard(NULL)]");
  popupShown = keyboard != nullptr;
}
