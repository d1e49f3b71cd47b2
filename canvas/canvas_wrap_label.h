// canvas/canvas_wrap_label.h - CanvasWrapLabel, a multi-line label whose text is broken into display lines that fit its width.
//
// The display lines are rebuilt lazily: changes only clear wrapped, and the
// next draw calls rewrap(). Subclasses wrap incrementally, so only lines
// added since the last rewrap are broken, unless the width changed.
#pragma once

#include "canvas/canvas_multi_label.h"
#include "canvas/multibuf_list_model.h"

class CanvasWrapLabel : public CanvasMultiLabel {
 public:
  CanvasWrapLabel();

  // Stores the size (at least 1) and makes the next draw rewrap.
  bool resize(int32_t w, int32_t h) override;
  void draw() override;
  // Brings the display lines up to date.
  virtual void rewrap() = 0;

  // Where a line of the text should end to fit the width, in bytes: past
  // 20 characters the break goes after a space among the last 19 that fit,
  // else 19 characters early.
  int breakPoint(const char* text, int len);
  // Breaks every display line from index first on into pieces that fit.
  void wrapFrom(int first);

  const MultibufListModel& lines() const { return displayLines; }

 protected:
  void refreshBackEnd();

  MultibufListModel displayLines;
  bool wrapped = false;
};
