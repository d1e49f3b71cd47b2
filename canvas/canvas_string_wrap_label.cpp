// canvas/canvas_string_wrap_label.cpp - CanvasStringWrapLabel, a wrapping label of one text.
#include "canvas/canvas_string_wrap_label.h"

void CanvasStringWrapLabel::setText(const SString& text) {
  sourceText = text;
  wrapped = false;
  // The new text shares nothing with what is displayed; zero makes rewrap() clear the display
  // lines and start over.
  wrappedLength = 0;
  refreshBackEnd();
}

void CanvasStringWrapLabel::addText(const SString& text) {
  sourceText += text;
  wrapped = false;
  refreshBackEnd();
}

// These lines last only until rewrap() next starts from zero, after setText() or resize(), since
// they are not part of sourceText.
void CanvasStringWrapLabel::appendLines(const char* text) {
  const int first = displayLines.lineCount();
  displayLines.append(text);
  displayLines.flushPartialLine();
  wrapFrom(first);
}

bool CanvasStringWrapLabel::resize(int32_t w, int32_t h) {
  CanvasWrapLabel::resize(w, h);
  wrappedLength = 0;
  return true;
}

void CanvasStringWrapLabel::rewrap() {
  if (wrappedLength == 0)
    displayLines.clear();
  const int first = displayLines.lineCount();
  // Appends only the tail: with 10 bytes wrapped and 14 in the text, the last 4. The earlier flush
  // closed the previous line, so the tail starts on a new one.
  displayLines.append(sourceText.c_str() + wrappedLength, sourceText.len() - wrappedLength);
  displayLines.flushPartialLine();
  wrapFrom(first);
  wrapped = true;
  wrappedLength = sourceText.len();
}
