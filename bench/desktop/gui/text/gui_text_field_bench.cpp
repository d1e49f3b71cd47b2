// bench/desktop/gui/text/gui_text_field_bench.cpp - typing characters at the end of a long text field, and stepping back over it with Left, with "DejaVu Sans".
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/text/gui_text_field.h"
#include "desktop/render/font/sg_font.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int KEYS = 10000;
constexpr size_t TEXT_BYTES = 100 * 1024;

SGFont* benchFont() {
  static SGFont* font = SGFont::createFont("DejaVu Sans", 16, false, 32, 126, 1, 1, false, "");
  return font;
}

// A field holding 100 KB of text with a few two-byte characters, the caret at the end.
GUITextField* longField(SGFont* font) {
  std::string text;
  while (text.size() < TEXT_BYTES) text += "quick brown fox \xC3\xA9 ";
  auto* field = new GUITextField;
  field->font = font;
  field->setRect(0, 0, 300, 30);
  field->setText(text);
  field->setCursorBytes(static_cast<int>(text.size()));
  return field;
}

void typesAtTheEnd(benchmark::State& state) {
  ensureBenchWindow();
  SGFont* font = benchFont();
  if (!font) {
    state.SkipWithError("no DejaVu Sans font");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    GUITextField* field = longField(font);
    state.ResumeTiming();
    for (int i = 0; i < KEYS; i++) field->key('a' + i % 26, 0);
    benchmark::DoNotOptimize(field->text.data());
    state.PauseTiming();
    field->decref();
    state.ResumeTiming();
  }
  state.counters["keys/s"] = benchmark::Counter(double(state.iterations()) * KEYS, benchmark::Counter::kIsRate);
}

// Each step back measures the character before the caret from the text's start.
void stepsLeftFromTheEnd(benchmark::State& state) {
  ensureBenchWindow();
  SGFont* font = benchFont();
  if (!font) {
    state.SkipWithError("no DejaVu Sans font");
    return;
  }
  GUITextField* field = longField(font);
  const int end = static_cast<int>(field->text.size());
  for (auto _ : state) {
    if (field->cursor == 0) field->setCursorBytes(end);
    field->key(kGuiKeyLeft, 0);
    benchmark::DoNotOptimize(field->cursor);
  }
  field->decref();
}

[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("TextField/Type10000AtEndOf100KB", typesAtTheEnd)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("TextField/LeftIn100KB", stepsLeftFromTheEnd);
  return true;
}();

}  // namespace
