// desktop/windows/vr/panel_tiles.cpp - tiles marked by the texels they or their one-texel border hold.
#include "desktop/windows/vr/panel_tiles.h"

#include <algorithm>

namespace {

// Finds which tiles of an RGBA picture need drawing and turns them into triangles. panelTiles asks
// anyDrawn about each tile and joins drawn neighbours in a row into one rectangle;
// appendTileTriangles maps such rectangles to texture coordinates and positions.
bool anyDrawn(const uint8_t* rgba, int w, int h, int x0, int y0, int x1, int y1) {
  for (int y = y0 - 1; y <= y1; y++) {
    // Adding h first keeps the remainder from going negative: row -1 becomes h - 1, and row h
    // becomes 0.
    const int row = (y + h) % h;
    for (int x = x0 - 1; x <= x1; x++)
      if (rgba[(size_t(row) * size_t(w) + size_t((x + w) % w)) * 4 + 3] != 0) return true;
  }
  return false;
}

}  // namespace

std::vector<Rectf> panelTiles(const uint8_t* rgba, int w, int h, int tile) {
  std::vector<Rectf> runs;
  if (!rgba || w <= 0 || h <= 0 || tile <= 0) return runs;
  for (int y0 = 0; y0 < h; y0 += tile) {
    const int y1 = std::min(h, y0 + tile);
    int runStart = -1;
    for (int x0 = 0; x0 < w; x0 += tile) {
      const bool drawn = anyDrawn(rgba, w, h, x0, y0, std::min(w, x0 + tile), y1);
      if (drawn && runStart < 0) runStart = x0;
      if (!drawn && runStart >= 0) {
        runs.push_back({float(runStart), float(y0), float(x0 - runStart), float(y1 - y0)});
        runStart = -1;
      }
    }
    // A run still open at the right edge has met no empty tile to close it.
    if (runStart >= 0) runs.push_back({float(runStart), float(y0), float(w - runStart), float(y1 - y0)});
  }
  return runs;
}

void appendTileTriangles(const std::vector<Rectf>& tiles, float texW, float texH, const Rectf& placed,
                         std::vector<float>& positions, std::vector<float>& texCoords) {
  for (const Rectf& t : tiles) {
    const float xs[2] = {t.x, t.x + t.width}, ys[2] = {t.y, t.y + t.height};
    // Bit 0 of the corner number picks x and bit 1 picks y, so the two triangles share the
    // diagonal from 1 to 2.
    for (int corner : {0, 1, 2, 2, 1, 3}) {
      const float u = xs[corner & 1] / texW, v = ys[corner >> 1] / texH;
      positions.insert(positions.end(), {placed.x + u * placed.width, placed.y + v * placed.height});
      texCoords.insert(texCoords.end(), {u, v});
    }
  }
}
