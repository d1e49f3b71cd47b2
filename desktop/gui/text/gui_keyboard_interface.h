// desktop/gui/text/gui_keyboard_interface.h - GUIKeyboardInterface, what an on-screen keyboard asks of the text control it edits.
#pragma once

#include <cstdint>
#include <string>

class GUIKeyboardInterface {
 public:
  virtual ~GUIKeyboardInterface() = default;
  virtual std::string getText() = 0;
  virtual int getMaxLength() = 0;  // 0: unlimited
  virtual bool isMultiLine() = 0;
  virtual void setText(const std::string& text) = 0;
  virtual int getCursor() = 0;
  virtual void setCursor(int cursor) = 0;
  virtual void finishEditing() = 0;
  virtual std::string getTitle() = 0;
  virtual uint32_t getBackgroundColor() = 0;  // ARGB, 0: none
  virtual uint32_t getTextColor() = 0;        // ARGB
};
