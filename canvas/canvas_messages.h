// canvas/canvas_messages.h - CanvasMessages, the label of the log window: as many lines as fit, the newest at the bottom.
#pragma once

#include "canvas/canvas_list_wrap_label.h"

class CanvasMessages : public CanvasListWrapLabel {
 public:
  CanvasMessages();
  // Forgets every line; the next draw shows an empty window.
  void clear();
};
