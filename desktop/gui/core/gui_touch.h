// desktop/gui/core/gui_touch.h - GUITouch, one active pointer and the controls that captured it.
//
// Receivers are kept most recent first. While a dispatch loop runs over
// them (dispatching > 0) a control that lets go is only marked released and
// gets no further call in that loop; the marks are applied when the last loop
// ends. A receiver added during a loop is not called by that loop either:
// every loop walks the receivers as they were when it began.
#pragma once

#include "desktop/base/float_vectors.h"
#include "desktop/gui/core/gui_pointer_event.h"
#include <vector>

class GUIControl;

class GUITouch {
 public:
  explicit GUITouch(const GUIPointerEvent& event) : event(event) {}
  GUITouch(const GUITouch&) = delete;
  GUITouch& operator=(const GUITouch&) = delete;
  // Receivers still there are an error of the caller: logged, then cancelled.
  ~GUITouch();

  // Captures the touch for control (nothing when it is a receiver already).
  void addReceiver(GUIControl* control);
  // Answers whether the control held the touch.
  bool removeReceiver(GUIControl* control);
  // Every receiver but except (null: none) is removed and cancelled.
  void cancelReceivers(GUIControl* except);
  // Every receiver below ancestor (null: all) is cancelled and removed.
  void cancelReceiversBelow(GUIControl* ancestor);
  bool isReleased(const GUIControl* control) const;
  Vec2f position() const { return {event.x, event.y}; }

  // The loops of the root: moves (a hover receiver of mode 1 that the
  // pointer left gets touchEnded instead), ends and cancels.
  void dispatchMove();
  void endAll();
  void cancelAll();

  GUIPointerEvent event;  // position follows the moves; pressure changes between pressed and not
  std::vector<GUIControl*> receivers;
  std::vector<GUIControl*> released;
  int32_t dispatching = 0;
  bool consumed = false;  // set in touchBegan to stop the offer without capturing

 private:
  enum class Loop { Move, End, Cancel };
  void runLoop(Loop loop);
  void beginDispatch() { dispatching++; }
  void endDispatch();
};
