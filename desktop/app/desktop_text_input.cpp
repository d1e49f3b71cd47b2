// desktop/app/desktop_text_input.cpp - typed keys edit the text field that asked for the keyboard.
#include "desktop/app/desktop_text_input.h"

#include "desktop/app/typed_key.h"
#include "desktop/gui/text/gui_keyboard_interface.h"
#include "desktop/render/font/utf8_text.h"
#include <algorithm>
#include <cstdio>

namespace {

constexpr unsigned char KEY_BACKSPACE = 8;
constexpr unsigned char KEY_LINE_FEED = 10;
constexpr unsigned char KEY_ENTER = 13;
constexpr unsigned char KEY_ESCAPE = 27;
constexpr unsigned char KEY_DELETE = 127;  // GLUT's byte for the Delete key: never a character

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
      insert(std::string(1, static_cast<char>(KEY_LINE_FEED)));
    else
      keyboard->finishEditing();
    return true;
  }
  if (key < 32) {
    const int length = static_cast<int>(text.size());
    if (key == KEY_BACKSPACE && cursor >= 1 && cursor <= length) {
      // The whole character before the cursor, so no lone byte of it stays.
      const int end = characterStartAt(cursor);
      const int start = end > 0 ? characterStartAt(end - 1) : 0;
      store(text.substr(0, start) + text.substr(end), start);
    } else if (key == KEY_ESCAPE) {
      keyboard->finishEditing();
    }
    return true;
  }
  if (key == KEY_DELETE) {
    // The whole character after the cursor.
    const int length = static_cast<int>(text.size());
    const int start = characterStartAt(std::clamp(cursor, 0, length));
    int end = start + 1;
    while (end < length && !isCharStart(static_cast<unsigned char>(text[static_cast<size_t>(end)]))) end++;
    if (start < length) store(text.substr(0, start) + text.substr(end), start);
    return true;
  }
  insert(typedKeyUtf8(key));
  return true;
}

int DesktopTextInput::characterStartAt(int position) const {
  while (position > 0 && position < static_cast<int>(text.size()) &&
         !isCharStart(static_cast<unsigned char>(text[static_cast<size_t>(position)])))
    position--;
  return position;
}

void DesktopTextInput::insert(const std::string& character) {
  // A field may report a cursor outside its text, or inside a character;
  // typing then goes to the nearer end, or to the character's start.
  const int p = characterStartAt(std::clamp(cursor, 0, static_cast<int>(text.size())));
  store(text.substr(0, p) + character + text.substr(p), p + static_cast<int>(character.size()));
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
