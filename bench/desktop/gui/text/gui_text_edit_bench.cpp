// bench/desktop/gui/text/gui_text_edit_bench.cpp - typing at the end of a 100 KB text in a text editor, keys per second, with "DejaVu Sans".
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_root.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/text/gui_text_edit.h"
#include "desktop/render/font/sg_font.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int kTextBytes = 100 * 1024;
constexpr int kKeysPerText = 10000;  // then the text starts again from 100 KB

// Words and a line feed after every ten of them.
std::string hundredKilobytes() {
  std::string text;
  // Each word is six bytes, so a line is 60. The loop stops at the first size that reaches 102400,
  // and the resize then trims the overshoot: 1706 full lines, six words and "brow".
  for (int word = 0; int(text.size()) < kTextBytes; word++) text += word % 10 == 9 ? "quick\n" : "brown ";
  text.resize(size_t(kTextBytes));
  return text;
}

void typingAtTheEnd(benchmark::State& state) {
  ensureBenchWindow();
  static SGFont* font = SGFont::createFont("DejaVu Sans", 16, false, 32, 126, 1, 1, false, "");
  if (!font) {
    state.SkipWithError("no DejaVu Sans font");
    return;
  }
  setAppTime(1);
  guiUpdateTime();
  auto* root = new GUIRoot(400, 300);
  auto* edit = new GUITextEdit;
  edit->font = font;
  edit->setRowHeight(20);
  edit->setRect(0, 0, 400, 300);
  root->addChild(edit);
  edit->decref();
  const std::string text = hundredKilobytes();
  const char* typed = "the lazy dog ";
  // Starting at the limit makes the first iteration set the text, so the loop needs no separate
  // setup.
  int sinceReset = kKeysPerText;
  int64_t keys = 0;
  for (auto _ : state) {
    if (sinceReset == kKeysPerText) {
      state.PauseTiming();
      edit->setText(text);
      // The cursor is set after the text because the position refers to the new text; kTextBytes
      // is exactly its length, so typing goes on at the end.
      edit->setCursor(kTextBytes);
      sinceReset = 0;
      state.ResumeTiming();
    }
    // The typed string has 13 characters, so the remainder repeats it without reaching the
    // terminating zero.
    if (!edit->key(typed[keys % 13], 0)) {
      state.SkipWithError("a typed key was not taken");
      break;
    }
    sinceReset++;
    keys++;
  }
  // Counts accepted keys, not iterations, so a run that breaks off does not count the refused one.
  state.counters["keys/s"] = benchmark::Counter(double(keys), benchmark::Counter::kIsRate);
  state.counters["lines"] = double(edit->count());
  root->decref();
  setAppTime(-1);
}
// With the iterations fixed at kKeysPerText the text is set once per run, and each run grows it by
// the same 10000 keys.
BENCHMARK(typingAtTheEnd)->Name("GUITextEdit/Type10000KeysAtTheEndOf100KB")->Iterations(kKeysPerText)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
