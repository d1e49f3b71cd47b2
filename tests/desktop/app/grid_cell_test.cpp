// tests/desktop/app/grid_cell_test.cpp - GridCell: the picture square above the caption and the texture window that keeps the cell's aspect.
#include "desktop/app/grid_cell.h"

#include "desktop/gui/text/gui_app_fonts.h"
#include <gtest/gtest.h>

namespace {

// Lays out GridCells of several shapes and compares picture, frame and caption with sizes worked
// out from the font's line height, then checks the part of the texture shown for a given aspect.
// Cells are reference counted, so each test ends with decref().
TEST(GridCell, ThePictureIsTheLargestSquareAboveTheCaption) {
  struct Case {
    float w, h;
  };
  for (const Case& c : {Case{100, 140}, Case{200, 100}, Case{60, 60}, Case{30, 5}}) {
    auto* cell = new GridCell();
    const float line = guiLineHeight(cell->label.currentFont());
    cell->setRect(0, 0, c.w, c.h);
    cell->layoutChildren();
    // The caption's line is taken off the height first; max() keeps the side at 0 when the cell is
    // lower than one line.
    const float side = std::max(0.0f, std::min(c.w, c.h - line));
    const Rectf p = cell->picture.getRect();
    EXPECT_FLOAT_EQ(p.width, side) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(p.height, side);
    EXPECT_FLOAT_EQ(p.x, (c.w - side) / 2);
    EXPECT_FLOAT_EQ(p.y, (c.h - line - side) / 2);
    EXPECT_FLOAT_EQ(cell->frame.getRect().width, side) << "the frame lies on the picture";
    EXPECT_FLOAT_EQ(cell->label.getRect().y, c.h - line);
    cell->decref();
  }
}

TEST(GridCell, TheTextureWindowKeepsTheCellsAspect) {
  struct Case {
    float aspect;
    Rectf window;
  };
  // The longer side shows the full texture and the shorter one a centred part. Aspect 2 gives
  // height 1 / 2 = 0.5 and y = (1 - 0.5) / 2 = 0.25; aspect 0.5 does the same across the width.
  const Case cases[] = {
      {1, {0, 0, 1, 1}},
      {2, {0, 0.25f, 1, 0.5f}},
      {0.5f, {0.25f, 0, 0.5f, 1}},
      {0, {0, 0, 1, 1}},  // an empty cell: the whole picture, no division
  };
  for (const Case& c : cases) {
    const Rectf r = GridCell::textureWindow(c.aspect);
    EXPECT_FLOAT_EQ(r.x, c.window.x) << c.aspect;
    EXPECT_FLOAT_EQ(r.y, c.window.y) << c.aspect;
    EXPECT_FLOAT_EQ(r.width, c.window.width) << c.aspect;
    EXPECT_FLOAT_EQ(r.height, c.window.height) << c.aspect;
  }
  // 200 / 100 is aspect 2, so layoutChildren must hand the second window above to the picture.
  auto* cell = new GridCell();
  cell->setRect(0, 0, 200, 100);
  cell->layoutChildren();
  EXPECT_FLOAT_EQ(cell->picture.texOffset.y, 0.25f);
  EXPECT_FLOAT_EQ(cell->picture.texScale.y, 0.5f);
  cell->decref();
}

TEST(GridCell, SelectionShowsTheMarkAndTheTintColoursThePicture) {
  auto* cell = new GridCell();
  EXPECT_FALSE(cell->marker.visible);
  cell->setSelected(true);
  EXPECT_TRUE(cell->marker.visible);
  cell->setTint(0xff777777);
  EXPECT_EQ(cell->picture.color2, 0xff777777u);
  EXPECT_EQ(cell->frame.color2, GridCell::FRAME_COLOR);
  cell->decref();
}

}  // namespace
