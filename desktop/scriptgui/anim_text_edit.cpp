// desktop/scriptgui/anim_text_edit.cpp - AnimTextEdit: change reports and segment edits of the script text editor.
#include "desktop/scriptgui/anim_text_edit.h"

#include "desktop/gui/core/gui_call_queues.h"

AnimTextEdit::AnimTextEdit(bool editable, bool cursorWhileReadOnly) {
  this->editable = editable;
  selectable = cursorWhileReadOnly;
}

void AnimTextEdit::animate(const Segments& segments) {
  std::string result;
  for (const auto& segment : segments) result += segment.second;
  setText(result);
}

void AnimTextEdit::type(const std::string& text) {
  if (insertText(text)) reportChange();
}

bool AnimTextEdit::key(int code, int modifiers) {
  const int before = textLength();
  const std::string old = getText();
  const bool handled = GUITextEdit::key(code, modifiers);
  if (textLength() != before || getText() != old) reportChange();
  return handled;
}

void AnimTextEdit::reportChange() {
  GUICallbackArg arg;
  arg.object = this;
  guiCallNow(changeCallback, arg);
}
