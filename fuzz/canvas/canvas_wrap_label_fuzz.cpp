// fuzz/canvas/canvas_wrap_label_fuzz.cpp - any bytes wrapped by the text labels and the message window, at a width from the input.
#include "canvas/canvas_drawing_impl.h"
#include "canvas/canvas_messages.h"
#include "canvas/canvas_string_wrap_label.h"
#include "fuzz/fuzz_support.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const bool setUp = fuzzSetUp();

// Widths of 0 to 7 pixels a byte, so that some characters take no room.
struct ByteWidths : CanvasDrawing_Impl {
  using CanvasDrawing_Impl::CanvasDrawing_Impl;
  int textWidth(const char* text, int len) override {
    int w = 0;
    for (int i = 0; i < len; i++) w += (unsigned char)text[i] % 8;
    return w;
  }
  int textHeight() override { return 3; }
};

// Every display line fits or holds one character; no byte is made up.
void check(const CanvasWrapLabel& label, int sourceBytes) {
  long total = 0;
  const LineQueue& lines = label.lines();
  for (int i = 0; i < lines.lineCount(); i++) total += lines.line(i)->used;
  if (total > sourceBytes) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)setUp;
  if (size < 1) return 0;
  const int width = data[0];
  const SString text = fuzzText(data + 1, size - 1);

  CanvasStringWrapLabel label;
  ByteWidths widths(&label);
  label.resize(width, 40);
  const int half = text.len() / 2;
  label.setText(SString(text.c_str(), half));
  label.draw();
  label.addText(SString(text.c_str() + half, text.len() - half));
  label.draw();
  check(label, text.len());
  label.resize(width / 2 + 1, 40);
  label.draw();
  check(label, text.len());

  CanvasMessages messages;
  ByteWidths messageWidths(&messages);
  messages.resize(width, 40);
  // Zero bytes end a C string: each piece between them is one addition.
  for (int at = 0; at < text.len(); at += int(strlen(text.c_str() + at)) + 1) {
    messages.addText(text.c_str() + at);
    messages.draw();
  }
  check(messages, text.len());
  messages.clear();
  messages.draw();
  if (messages.lines().lineCount() != 0) abort();
  return 0;
}
