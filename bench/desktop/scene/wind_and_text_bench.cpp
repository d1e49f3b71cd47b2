// bench/desktop/scene/wind_and_text_bench.cpp - wind field samples over a grid of points, and rebuilds of a 200-character 3D text.
#include "bench/desktop/render/gl_bench_window.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/scene/szmatex/szmatex.h"
#include "desktop/scene/tekst3d.h"
#include "desktop/render/font/raster_glyph_canvas.h"
#include <benchmark/benchmark.h>
#include <string>

namespace {

void BM_WindFieldSample(benchmark::State& state) {
  Szmatex wind;
  float sum = 0;
  int i = 0;
  for (auto _ : state) {
    // Walks 997 columns, then moves to the next of 991 rows: i = 1000 is column 3, row 1, sampled
    // at about (-5958.9, -3990.9). Points repeat only after 997 * 991 = 988 027 samples.
    sum += wind.large.sample(float(i % 997) * 13.7f - 6000, float(i / 997 % 991) * 9.1f - 4000);
    i++;
  }
  // Using the sum after the loop keeps the compiler from dropping the samples.
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WindFieldSample);

// Every glyph a filled box of 10 pixels.
class BoxCanvas : public RasterGlyphCanvas {
 public:
  using RasterGlyphCanvas::RasterGlyphCanvas;
  void drawGlyph(int penX, int baselineY, int32_t, const char*, bool) override {
    // Ten rows from 8 above the baseline to 1 below it, matching the ascent of 8 and descent of 2
    // in BoxFont. A change to one needs the same change in the other.
    for (int y = baselineY - 8; y < baselineY + 2; y++)
      for (int x = penX; x < penX + 10; x++) set(x, y, 0, 3);
  }
};

class BoxFont : public SGFDrawingFont {
 public:
  BoxFont() {
    ascent = 8;
    descent = 2;
    height = 10;
  }
  SGFGlyphMetrics glyphMetrics(int32_t, const char*) override { return {10, 0, 10}; }
  SGFDrawingCanvas* newCanvas(int w, int h) override { return new BoxCanvas(w, h); }
};

void BM_Tekst3DRebuild200Characters(benchmark::State& state) {
  ensureBenchWindow();
  SGFont* font = SGFont::createFont(new BoxFont, 10, 32, 126, 0, 1, false, "");
  std::string text;
  // Repeats the alphabet: character 26 is 'a' again and the last, 199, is 'r'.
  for (int i = 0; i < 200; i++) text += char('a' + i % 26);
  {
    // The node uses the font, so the enclosing block destroys it before deleteFont is called.
    Tekst3D node(font, text.c_str(), -1, Matrix4(), true, 0, 0);
    for (auto _ : state) {
      font->layoutVersion++;  // as a rebuilt atlas would
      node.prepare();
      benchmark::DoNotOptimize(node.getMesh()->positions.data());
    }
  }
  font->deleteFont();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Tekst3DRebuild200Characters);

}  // namespace
