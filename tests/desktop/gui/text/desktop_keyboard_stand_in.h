// tests/desktop/gui/text/desktop_keyboard_stand_in.h - DesktopKeyboardStandIn, the desktop shell's keyboard (guiKeyboard) as the toolkit's tests see it.
//
// Installed as guiServices().keyboard for its lifetime (GUIFixture empties
// that table in SetUp: make the stand-in after it). Like the shell's, it
// keeps a copy of the held interface's text and cursor, writes the shell's
// show, update and hide lines (into `lines`, not to standard output) and,
// while an interface is held, takes every typed byte before the key path:
// 32 to 126 are inserted at the cursor, Backspace removes the character
// before it, Enter inserts a line feed into a multi-line control and ends a
// one-line one, Escape ends the editing, anything else is swallowed.
//
// Its edits work on byte positions. A multi-line control counts its cursor
// in bytes, a one-line field in characters: the keyboard converts a field's
// cursor into a byte position before it edits and back when it answers.
#pragma once

#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/text/gui_keyboard_interface.h"
#include "desktop/render/font/utf8_text.h"
#include <algorithm>
#include <string>
#include <vector>

namespace guitest {

class DesktopKeyboardStandIn {
 public:
  DesktopKeyboardStandIn() {
    current = this;
    guiServices().keyboard = &DesktopKeyboardStandIn::show;
  }
  DesktopKeyboardStandIn(const DesktopKeyboardStandIn&) = delete;
  DesktopKeyboardStandIn& operator=(const DesktopKeyboardStandIn&) = delete;
  ~DesktopKeyboardStandIn() {
    if (guiServices().keyboard == &DesktopKeyboardStandIn::show) guiServices().keyboard = nullptr;
    current = nullptr;
  }

  // The service entry: records the target (null hides) and copies its text and cursor.
  static void show(GUIKeyboardInterface* target) {
    if (current) current->attach(target);
  }

  // A byte from the character callback; answers whether the keyboard took it
  // (always while it holds an interface, never otherwise).
  bool type(int byte) {
    if (!target) return false;
    if (byte >= kFirstInserted && byte <= kLastInserted) {
      insert(static_cast<char>(byte));
    } else if (byte == kGuiKeyBackspace) {
      const int at = bytePosition();
      if (at >= 1 && at <= int(text.size())) {
        int from = at - 1;
        while (from > 0 && !isCharStart(static_cast<unsigned char>(text[size_t(from)]))) from--;
        text.erase(size_t(from), size_t(at - from));
        sendBack(from);
      }
    } else if (byte == kGuiKeyEnter) {
      if (target->isMultiLine()) insert('\n');
      else target->finishEditing();
    } else if (byte == kGuiKeyEscape) {
      target->finishEditing();
    }
    return true;
  }
  // Each byte of s in turn.
  void type(const std::string& s) {
    for (char c : s) type(static_cast<unsigned char>(c));
  }
  bool isShown() const { return target != nullptr; }

  GUIKeyboardInterface* target = nullptr;
  std::string text;              // the copy
  int cursor = 0;                // as the target answered it
  std::vector<std::string> lines;  // what the shell would print, one entry per call

 private:
  static constexpr int kFirstInserted = 32, kLastInserted = 126;  // 127, the Delete key, is invisible

  void attach(GUIKeyboardInterface* t) {
    if (!target) lines.push_back(t ? "[showing keyboard popup...]" : "[unexpected guiKeyboard(NULL)]");
    else lines.push_back(t ? "[...updating keyboard popup...]" : "[...hiding keyboard popup]");
    target = t;
    if (t) read();
  }
  void read() {
    text = target->getText();
    cursor = target->getCursor();
  }
  // The target's cursor as a byte position of the copy; past the end counts as the end.
  int bytePosition() {
    const int c = std::max(0, target->getCursor());
    const int bytes = target->isMultiLine() ? c : skipClusters(text.c_str(), c);
    return std::min(bytes, int(text.size()));
  }
  void insert(char byte) {
    const int at = bytePosition();
    text.insert(size_t(at), 1, byte);
    sendBack(at + 1);
  }
  // The edited copy goes back, the cursor at byte position at, then both are read again.
  void sendBack(int at) {
    GUIKeyboardInterface* t = target;
    const bool multiLine = t->isMultiLine();
    const int unit = multiLine ? at : utf8Length(text.c_str(), at);
    t->setText(text);
    t->setCursor(unit);
    if (target == t) read();  // setText may have moved the focus and with it the keyboard
  }

  static inline DesktopKeyboardStandIn* current = nullptr;
};

}  // namespace guitest
