// canvas/canvas_list_wrap_label.h - CanvasListWrapLabel, a wrapping label of a growing list of text lines.
#pragma once

#include "canvas/canvas_wrap_label.h"
#include "cli/line_queue.h"

class CanvasListWrapLabel : public CanvasWrapLabel {
 public:
  // Appends the text as lines (a line ends at each line feed, the rest is a
  // line too), then drops the oldest lines beyond maximumLines.
  void addText(const char* text);
  // Appends without closing the last line and without a limit.
  void addTextUnlimited(const char* text);
  // Drops up to n of the oldest source lines; the next draw wraps from scratch.
  void dropOldest(int n);
  void clearSource();

  bool resize(int32_t w, int32_t h) override;
  // Wraps only the source lines added since the last rewrap.
  void rewrap() override;

  const LineQueue& source() const { return sourceLines; }

  int32_t maximumLines = 0;  // 0 no limit, negative as many as fit the height

 protected:
  LineQueue sourceLines;
  int32_t wrappedSourceLines = 0;
};
