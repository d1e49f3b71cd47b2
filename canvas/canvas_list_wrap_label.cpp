// canvas/canvas_list_wrap_label.cpp - CanvasListWrapLabel, a wrapping label of a growing list of text lines.
#include "canvas/canvas_list_wrap_label.h"

void CanvasListWrapLabel::addText(const char* text) {
  sourceLines.append(text);
  wrapped = false;
  refreshBackEnd();
  // Closes an unfinished last line, so that it counts towards the limit below and the next text
  // starts on a line of its own.
  sourceLines.flushPartialLine();
  if (maximumLines == 0)
    return;
  const int limit = maximumLines < 0 ? visibleLineCount() : maximumLines;
  // With 103 lines and a limit of 100 this drops 3. Below the limit the number is negative and
  // dropOldest() does nothing. Source lines are counted, not the display lines they wrap into.
  dropOldest(sourceLines.lineCount() - limit);
}

void CanvasListWrapLabel::addTextUnlimited(const char* text) {
  sourceLines.append(text);
  wrapped = false;
  refreshBackEnd();
}

void CanvasListWrapLabel::dropOldest(int n) {
  int dropped = 0;
  for (; dropped < n; dropped++) {
    TextBuffer* line = sourceLines.popLine();
    if (!line)
      break;
    delete line;
  }
  if (dropped == 0)
    return;
  // Removing lines from the front shifts the index of those left, so the old count no longer marks
  // where the new lines begin.
  wrappedSourceLines = 0;
  wrapped = false;  // the dropped lines must leave the display too
  refreshBackEnd();
}

void CanvasListWrapLabel::clearSource() {
  sourceLines.clear();
  wrapped = false;
  wrappedSourceLines = 0;
}

bool CanvasListWrapLabel::resize(int32_t w, int32_t h) {
  CanvasWrapLabel::resize(w, h);
  // Line breaks depend on the width, so every source line has to be wrapped again.
  wrappedSourceLines = 0;
  return true;
}

void CanvasListWrapLabel::rewrap() {
  if (wrappedSourceLines == 0)
    displayLines.clear();
  const int first = displayLines.lineCount();
  for (int i = wrappedSourceLines; i < sourceLines.lineCount(); i++) {
    const TextBuffer* line = sourceLines.line(i);
    displayLines.appendLine(line->data, line->used);
  }
  wrapFrom(first);
  wrappedSourceLines = sourceLines.lineCount();
  wrapped = true;
}
