// desktop/gui/core/gui_key_handling.h - GUIKeyHandling, the one-operation interface through which keys reach a control.
#pragma once

class GUIKeyHandling {
 public:
  virtual ~GUIKeyHandling() = default;
  // Answers whether the key was used.
  virtual bool key(int key, int modifiers) = 0;
};
