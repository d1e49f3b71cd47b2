// canvas/window_object.h - WindowObject, the script class Window: a decorated canvas window seen by scripts.
//
// Windows are owned by the display that made them; script values reach them
// through the window's anchor, so a value kept after the window went reads
// null with an error instead of touching freed memory.
#pragma once

#include "foundation/value/ext_object.h"

class DCanvasWindow;
class ExtValue;
class Param;

class WindowObject {
 public:
  // The class description, made on first use.
  static Param& getStaticParam();
  // The script value of the window (the same handle on every call).
  static ExtObject wrap(DCanvasWindow* window);
  // The window behind a value of class Window, else null (warning when asked).
  static DCanvasWindow* fromObject(const ExtValue& value, bool warn = true);
};
