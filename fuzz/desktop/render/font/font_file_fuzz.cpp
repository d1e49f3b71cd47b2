// fuzz/desktop/render/font/font_file_fuzz.cpp - the FreeType font reader on any file: a face opened, measured and drawn into a small canvas.
#include "desktop/render/font/sgf_drawing_canvas_ft.h"
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One scratch file, rewritten for every input: faces are opened by path.
const std::string& scratchPath() {
  static std::string path = [] {
    char name[] = "/tmp/zylo_font_fuzz_XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return std::string(name);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = scratchPath();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  SGFDrawingFont_FT font(path, 12);
  if (font.faces.empty()) return 0;
  SGFDrawingCanvas_FT canvas(64, 32);
  canvas.setFont(&font);
  const int32_t codes[] = {'A', 'g', 0xE9, 0x4E2D, 0x1F600, -2};
  int x = 0;
  for (int32_t code : codes) {
    SGFGlyphMetrics m = font.glyphMetrics(code, "ab");
    canvas.drawGlyph(x, font.ascent, code, "ab", code == 'g');
    x += m.advance > 0 && m.advance < 64 ? m.advance : 8;
  }
  return 0;
}
