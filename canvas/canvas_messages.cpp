// canvas/canvas_messages.cpp - CanvasMessages, the label of the log window: as many lines as fit, the newest at the bottom.
#include "canvas/canvas_messages.h"

CanvasMessages::CanvasMessages() {
  horizontalAlign = -1;
  verticalAlign = 1;
  maximumLines = -1;
}

void CanvasMessages::clear() {
  while (TextBuffer* line = sourceLines.popLine())
    delete line;
  wrappedSourceLines = 0;
  wrapped = false;
  refreshBackEnd();
}
