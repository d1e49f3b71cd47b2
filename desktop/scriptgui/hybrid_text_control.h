// desktop/scriptgui/hybrid_text_control.h - HybridTextControl, a script text view: a read-only view, an editor or an HTML document.
//
// One child at a time fills the control, chosen by the presentation; a
// change of presentation carries the text over, except out of the document,
// which reads as "" (its markup is not kept).
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include <cstdint>
#include <string>

class AnimTextEdit;
class GUIDocView;
class GUITextView;
class SGFont;
class ScriptGUIElement;

class HybridTextControl : public GUIControl {
 public:
  enum Presentation : int32_t { NONE = 0, PLAIN = 1, EDITOR = 2, DOCUMENT = 3, CURSOR_VIEW = 4 };
  enum ScriptMode : int32_t { PLAIN_TEXT = 0, HTML = 1, PLAIN_WITH_CURSOR = 2 };

  // Starts as an editor in the default font. element (not owned) hears
  // the document's links; null: none.
  explicit HybridTextControl(ScriptGUIElement* element);
  ~HybridTextControl() override;

  void setPresentation(int32_t p);
  // mode > 1: with cursor, 1: HTML, else plain text; editable picks the editor over a view.
  void setScriptMode(int32_t mode, bool editable);
  void setText(const std::string& text);
  // The document reads "".
  std::string getText() const;
  void setFont(SGFont* font);
  // 0: the font's height, taken at the next presentation change.
  void setRowHeight(int32_t h);
  void setTextColour(uint32_t colour);
  // The plain view's or the editor's rows take the font's height (the stored row height stays).
  void fitRowsToFont();
  // The editor in presentations 2 and 4, else null.
  AnimTextEdit* activeEditor() const;

  int32_t presentation = NONE;
  int32_t scriptMode = PLAIN_TEXT;
  GUITextView* plainView = nullptr;
  AnimTextEdit* editor = nullptr;
  GUIDocView* document = nullptr;
  GUIControl* current = nullptr;  // the child in use; one reference
  GUICallbackRef onChange;        // the editor reported a change
  ScriptGUIElement* element;
  bool editable = true;
  int32_t rowHeight = 0;
  SGFont* font;

 private:
  void dropCurrent();
  void editorChanged(const GUICallbackArg& arg, intptr_t data);
  void applyRowHeight();
  void applyTextColour();
};
