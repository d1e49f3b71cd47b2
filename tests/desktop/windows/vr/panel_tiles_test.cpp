// tests/desktop/windows/vr/panel_tiles_test.cpp - which tiles of a panel's picture are drawn: those holding or bordering a texel with alpha.
#include "desktop/windows/vr/panel_tiles.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Texel {
  int x, y;
};

// A w × h picture, see-through but for the texels given, as the runs found in 4-texel tiles, "x,y,w,h;" each.
std::string runsOf(int w, int h, const std::vector<Texel>& drawn) {
  std::vector<uint8_t> rgba(size_t(w * h * 4), 0);
  for (const Texel& t : drawn) rgba[size_t(t.y * w + t.x) * 4 + 3] = 1;
  std::string out;
  for (const Rectf& r : panelTiles(rgba.data(), w, h, 4))
    out += std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + "," + std::to_string(int(r.width)) + "," +
           std::to_string(int(r.height)) + ";";
  return out;
}

TEST(PanelTiles, TilesHoldingOrBorderingADrawnTexelAreDrawnInRuns) {
  struct Case {
    const char* what;
    int w, h;
    std::vector<Texel> drawn;
    const char* runs;
  } cases[] = {
      {"nothing drawn", 16, 12, {}, ""},
      {"one texel inside a tile", 16, 12, {{5, 5}}, "4,4,4,4;"},
      {"two neighbouring tiles make one run", 16, 12, {{5, 5}, {9, 6}}, "4,4,8,4;"},
      {"a texel on a tile's edge draws the tile beside it too", 16, 12, {{7, 5}}, "4,4,8,4;"},
      {"and the one above", 16, 12, {{5, 7}}, "4,4,4,4;4,8,4,4;"},
      {"filtering wraps round the picture's edges", 16, 12, {{0, 5}}, "0,4,4,4;12,4,4,4;"},
      {"a picture not a whole number of tiles", 10, 6, {{9, 5}}, "0,0,4,4;8,0,2,4;0,4,4,2;8,4,2,2;"},
      {"a full row of tiles", 8, 4, {{1, 1}, {6, 2}}, "0,0,8,4;"},
  };
  for (const Case& c : cases) EXPECT_EQ(runsOf(c.w, c.h, c.drawn), c.runs) << c.what;
}

TEST(PanelTiles, NoPictureHasNoTiles) {
  const uint8_t texel[4] = {255, 255, 255, 255};
  EXPECT_TRUE(panelTiles(nullptr, 4, 4, 4).empty());
  EXPECT_TRUE(panelTiles(texel, 0, 1, 4).empty());
  EXPECT_TRUE(panelTiles(texel, 1, 1, 0).empty());
  EXPECT_EQ(panelTiles(texel, 1, 1, 4).size(), 1u);
}

}  // namespace
