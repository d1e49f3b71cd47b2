// bench/desktop/gui/text/gui_label_bench.cpp - wrapping a paragraph into lines, and the preferred height of a multi-line label, with "DejaVu Sans".
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/gui/text/gui_text_layout.h"
#include "desktop/render/font/sg_font.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

// About 1600 bytes of words with a few line feeds.
std::string paragraph() {
  std::string text;
  for (int i = 0; i < 40; i++) text += i % 10 == 9 ? "the lazy dog sleeps\n" : "quick brown fox jumps ";
  return text;
}

SGFont* benchFont() {
  static SGFont* font = SGFont::createFont("DejaVu Sans", 16, false, 32, 126, 1, 1, false, "");
  return font;
}

void wraps(benchmark::State& state) {
  ensureBenchWindow();
  SGFont* font = benchFont();
  if (!font) {
    state.SkipWithError("no DejaVu Sans font");
    return;
  }
  const std::string text = paragraph();
  GUITextLayout layout;
  layout.setText(text.c_str(), font, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    layout.layout(font, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(layout.lines.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  state.counters["lines"] = static_cast<double>(layout.lines.size());
}

// What a parent's layout asks of a wrapped label at every width it tries.
void preferredHeight(benchmark::State& state) {
  ensureBenchWindow();
  SGFont* font = benchFont();
  if (!font) {
    state.SkipWithError("no DejaVu Sans font");
    return;
  }
  auto* label = new GUILabel;
  label->font = font;
  label->setRect(0, 0, 300, 100);
  label->setText(paragraph(), true);
  float width = 200;
  for (auto _ : state) {
    benchmark::DoNotOptimize(label->getPreferredHeight(width));
    width = width >= 400 ? 200 : width + 1;
  }
  label->decref();
}

[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("TextLayout/Wrap", wraps)->Arg(100)->Arg(400);
  benchmark::RegisterBenchmark("Label/PreferredHeight", preferredHeight);
  return true;
}();

}  // namespace
