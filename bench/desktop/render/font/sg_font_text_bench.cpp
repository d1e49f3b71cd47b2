// bench/desktop/render/font/sg_font_text_bench.cpp - text: glyphs per second drawn by drawText (80 Latin characters a line; a line with colour emoji) and clusters per second measured by textWidth, with "DejaVu Sans".
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/font/utf8_text.h"
#include "desktop/render/gl/glc_target.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

const std::string latinLine = "The quick brown fox jumps over the lazy dog; 0123456789 (PACK MY BOX WITH FIVE!)";
// The flag is a pair of four-byte code points shown as one symbol, so neither bytes nor code
// points would give the number of symbols drawn. That is why the rates use clusterCount.
const std::string emojiLine =
    "Smile \xF0\x9F\x98\x80 rocket \xF0\x9F\x9A\x80 flag \xF0\x9F\x87\xA9\xF0\x9F\x87\xAA sun \xE2\x98\x80 and words";

SGFont* benchFont() {
  static SGFont* font = SGFont::createFont("DejaVu Sans", 16, false, 32, 126, 1, 1, false, "");
  return font;
}

// The line comes as a pointer that is kept until the benchmark runs, so it must point to something
// that lives that long, as the two constants above do.
void draws(benchmark::State& state, const std::string* line) {
  ensureBenchWindow();
  SGFont* font = benchFont();
  if (!font) {
    state.SkipWithError("no DejaVu Sans font");
    return;
  }
  GLCTarget& gl = GLCTarget::instance();
  gl.matrixMode(GL_PROJECTION);
  gl.loadIdentity();
  // Top and bottom are swapped, so y grows downwards and the text sits near the top edge.
  gl.ortho(0, 1024, 768, 0, -1, 1);
  gl.matrixMode(GL_MODELVIEW);
  gl.loadIdentity();
  // One untimed draw, finished before the loop, keeps first-use work out of the figures.
  font->drawText(line->c_str(), -1, 0, 20);
  glFinish();
  for (auto _ : state) {
    font->drawText(line->c_str(), -1, 0, 20);
    glFinish();
  }
  state.SetItemsProcessed(state.iterations() * clusterCount(line->c_str()));
}

void measures(benchmark::State& state) {
  ensureBenchWindow();
  SGFont* font = benchFont();
  if (!font) {
    state.SkipWithError("no DejaVu Sans font");
    return;
  }
  int width = 0;
  // Summing the widths and passing the sum on keeps the compiler from dropping the measuring.
  for (auto _ : state) benchmark::DoNotOptimize(width += font->textWidth(latinLine.c_str()));
  state.SetItemsProcessed(state.iterations() * clusterCount(latinLine.c_str()));
}

[[maybe_unused]] const bool registered = [] {
  benchmark::RegisterBenchmark("DrawText/Latin80", draws, &latinLine);
  benchmark::RegisterBenchmark("DrawText/ColourEmoji", draws, &emojiLine);
  benchmark::RegisterBenchmark("TextWidth/Latin80", measures);
  return true;
}();

}  // namespace
