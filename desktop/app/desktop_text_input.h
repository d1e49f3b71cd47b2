// desktop/app/desktop_text_input.h - the desktop's stand-in for an on-screen keyboard: typed keys go into the bound text field.
#pragma once

#include <string>

class GUIKeyboardInterface;

// Keeps a copy of the bound field's text and cursor, edits the copy and hands
// it back to the field after every key. Keys are GLUT's Latin-1 bytes; the
// text is UTF-8 and a key adds or removes whole characters only.
class DesktopTextInput {
 public:
  // Binds the field (null: forgets the old one) and copies its text and cursor.
  void bind(GUIKeyboardInterface* field);
  // Whether the key was taken: every key is while a field is bound.
  bool keyPressed(unsigned char key);

 private:
  // character: the UTF-8 bytes of one typed character.
  void insert(const std::string& character);
  // The start of the character that holds the byte at position (a position
  // inside the text), else position itself.
  int characterStartAt(int position) const;
  void store(const std::string& newText, int newCursor);

  GUIKeyboardInterface* keyboard = nullptr;
  std::string text;  // UTF-8 bytes
  int cursor = 0;    // byte index
};

// The process's one desktop text input.
DesktopTextInput& desktopTextInput();

// The GUI's keyboard popup entry: binds the desktop text input and prints
// whether the popup shows, updates or hides.
void guiKeyboard(GUIKeyboardInterface* keyboard);
