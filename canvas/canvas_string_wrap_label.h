// canvas/canvas_string_wrap_label.h - CanvasStringWrapLabel, a wrapping label of one text.
#pragma once

#include "canvas/canvas_wrap_label.h"
#include "foundation/text/sstring.h"

class CanvasStringWrapLabel : public CanvasWrapLabel {
 public:
  void setText(const SString& text);
  void addText(const SString& text);
  // Straight into the display lines, wrapped at once; the text stays as it was.
  void appendLines(const char* text);

  bool resize(int32_t w, int32_t h) override;
  // Wraps only the part of the text added since the last rewrap.
  void rewrap() override;

  const SString& text() const { return sourceText; }

 private:
  SString sourceText;
  int32_t wrappedLength = 0;  // bytes of sourceText already in the display lines
};
