// desktop/app/gui_event_target.h - GUIEventTarget, the GUI layer's platform entries as one object, so recording and replay can be pointed elsewhere.
#pragma once

#include "desktop/gui/core/gui_pointer_event.h"
#include "desktop/gui/core/gui_screen.h"

// Each call goes to the gui* entry of the same name; leaveMainLoop is
// appLeaveMainLoop.
class GUIEventTarget {
 public:
  virtual ~GUIEventTarget() = default;
  virtual void earlyInit(int argc, char** argv);
  virtual void init(const GUIScreen& screen, int argc, char** argv);
  virtual void resize(const GUIScreen& screen);
  virtual void render();
  virtual int idle();
  virtual bool key(int key, int modifiers);
  virtual int pointerBegin(int n, const GUIPointerEvent* events);
  virtual int pointerMoved(int n, const GUIPointerEvent* events);
  virtual int pointerEnded(int n, const GUIPointerEvent* events);
  virtual int pointerCancelled(int n, const GUIPointerEvent* events);
  virtual void leaveMainLoop();
};
