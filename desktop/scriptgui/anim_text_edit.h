// desktop/scriptgui/anim_text_edit.h - AnimTextEdit, the text editor of script text views: reports its changes and takes edits as segment pairs.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/text/gui_text_edit.h"
#include <string>
#include <utility>
#include <vector>

class AnimTextEdit : public GUITextEdit {
 public:
  // (old text, new text) in order: the old texts joined are the current
  // text, the new ones joined the text to end with.
  using Segments = std::vector<std::pair<std::string, std::string>>;

  // cursorWhileReadOnly: a read-only editor still shows and moves its cursor.
  AnimTextEdit(bool editable, bool cursorWhileReadOnly);

  // The editor ends with the new text.
  void animate(const Segments& segments);
  // Types text at the cursor (a backspace character erases); reports a change.
  void type(const std::string& text);
  // Keys that change the text report the change.
  bool key(int code, int modifiers) override;

  GUICallbackRef changeCallback;  // the text changed by typing; sender this

 private:
  void reportChange();
};
