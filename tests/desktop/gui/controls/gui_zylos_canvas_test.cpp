// tests/desktop/gui/controls/gui_zylos_canvas_test.cpp - a canvas drawing shown inside the GUI tree: drawn at the control's place, sized, clipped and passed through.
#include "desktop/gui/controls/gui_zylos_canvas.h"

#include "canvas/canvas_drawing.h"
#include "canvas/canvas_window_container.h"
#include "canvas/dcanvas_window.h"
#include "desktop/gui/controls/gui_clip.h"
#include "desktop/render/process_hooks.h"
#include "tests/canvas/scripted_drawing.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"

namespace {

using glwindow::kHeight;
using glwindow::kWidth;

// A window-sized root holding a canvas control at (16, 8), 40 × 48.
class ZylosCanvas : public guitest::OnWindow<guitest::GUIFixture> {
 protected:
  void SetUp() override {
    OnWindow::SetUp();
    canvas = new GUIZylosCanvas(&drawing);
    canvas->setRect(16, 8, 40, 48);
    root->addChild(canvas);
    canvas->decref();
  }
  static bool lit(int x, int y) { return WindowDrawing::colourAt(x, y) != 0; }

  ScriptedDrawing drawing;
  GUIZylosCanvas* canvas = nullptr;
};

TEST_F(ZylosCanvas, RectangleAndLineShowAtTheControlsPlace) {
  drawing.paint = [](CanvasDrawing_Impl& c) {
    c.setColor(255, 0, 0);
    c.fillRect(4, 4, 10, 10);  // window (20, 12) .. (29, 21)
    c.setColor(0, 255, 0);
    c.line(2, 30, 30, 30);  // window y 38
  };
  root->draw();
  EXPECT_EQ(WindowDrawing::colourAt(24, 16), 0xff0000u);
  EXPECT_EQ(WindowDrawing::colourAt(8, 6), 0u) << "the drawing's origin is the control's corner, not the window's";
  EXPECT_EQ(WindowDrawing::colourAt(32, 16), 0u);
  EXPECT_TRUE(WindowDrawing::colourAt(30, 38) == 0x00ff00u || WindowDrawing::colourAt(30, 37) == 0x00ff00u);
  EXPECT_FALSE(lit(30, 42));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the host ends its drawing without a clip";
}

// Inside a clip control at (10, 10), 30 x 30: a drawing that sets its own clip stays inside the
// enclosing one, and the controls drawn after it are still cut.
TEST_F(ZylosCanvas, ADrawingsClipsStayInsideTheClipAroundIt) {
  root->removeChild(canvas);
  auto* clip = new GUIClip;
  clip->setRect(10, 10, 30, 30);
  root->addChild(clip);
  clip->decref();
  ScriptedDrawing clipping, plain;
  clipping.paint = [](CanvasDrawing_Impl& c) {
    c.setClip(0, 0, 60, 20);
    c.setColor(255, 0, 0);
    c.fillRect(0, 0, 60, 20);
  };
  plain.paint = [](CanvasDrawing_Impl& c) {
    c.setColor(0, 255, 0);
    c.fillRect(0, 0, 60, 20);
  };
  for (ScriptedDrawing* d : {&clipping, &plain}) {
    auto* host = new GUIZylosCanvas(d);
    host->setRect(0, d == &clipping ? 0 : 20, 60, 20);
    clip->addChild(host);
    host->decref();
  }
  root->layoutIfNeeded();
  root->draw();
  EXPECT_EQ(WindowDrawing::colourAt(15, 15), 0xff0000u);
  EXPECT_FALSE(lit(50, 15)) << "the drawing's own clip reached past the enclosing one";
  EXPECT_EQ(WindowDrawing::colourAt(15, 35), 0x00ff00u);
  EXPECT_FALSE(lit(50, 35)) << "the next control was drawn without the enclosing clip";
  EXPECT_FALSE(lit(15, 45));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(ZylosCanvas, LayoutSizesTheDrawing) {
  struct Case {
    float w, h;
    int wantW, wantH;
  };
  const Case cases[] = {{40, 48, 40, 48}, {0, 0, 1, 1}, {10.7f, 0.5f, 10, 1}};
  for (const Case& c : cases) {
    canvas->setSize(c.w, c.h);
    canvas->layoutIfNeeded();
    EXPECT_EQ(drawing.width, c.wantW) << c.w << " x " << c.h;
    EXPECT_EQ(drawing.height, c.wantH) << c.w << " x " << c.h;
  }
}

TEST_F(ZylosCanvas, NeverHitSoPointersReachTheControlsBehind) {
  guitest::Recorder* behind = add(root, "behind", 0, 0, kWidth, kHeight);
  behind->captures = true;
  root->addChild(canvas);  // back on top
  EXPECT_FALSE(canvas->hitTest({20, 20}));
  begin(1, 20, 20);
  EXPECT_EQ(take(), guitest::Journal{"behind.began"});
  end(1, 20, 20);
}

TEST_F(ZylosCanvas, RefreshAsksForARedraw) {
  root->draw();
  EXPECT_FALSE(canvas->dirty);
  canvas->refresh();
  EXPECT_TRUE(canvas->dirty);
  EXPECT_TRUE(root->dirty);
}

TEST_F(ZylosCanvas, ClipIsGivenInTheControlsCoordinates) {
  drawing.paint = [](CanvasDrawing_Impl& c) {
    c.setClip(0, 0, 10, 10);  // window (16, 8) .. (25, 17)
    c.setColor(255, 255, 255);
    c.fillRect(0, 0, 40, 48);
  };
  root->draw();
  EXPECT_TRUE(lit(20, 12));
  EXPECT_FALSE(lit(30, 12));
  EXPECT_FALSE(lit(20, 30));
}

// Glyph boxes 9 pixels wide, advancing 20: told apart from the box font by the gap after each.
class WideBoxFont : public guitest::BoxGlyphFont {
 public:
  SGFGlyphMetrics glyphMetrics(int32_t, const char*) override { return {20, 0, 20}; }
};

// canvasFont draws white text, canvasColourFont every other colour; the box
// font is the canvas font, the wide box font the colour font, over a grey canvas.
class ZylosCanvasText : public ZylosCanvas {
 protected:
  void SetUp() override {
    ZylosCanvas::SetUp();
    canvasFont = guitest::boxGuiFont();
    canvasColourFont = SGFont::createFont(new WideBoxFont, 10, 32, 126, 0, 1, false, "");
    canvas->color = kGrey | 0xff000000;
  }
  void TearDown() override {
    canvasFont->deleteFont();
    canvasColourFont->deleteFont();
    canvasFont = canvasColourFont = nullptr;
    ZylosCanvas::TearDown();
  }
  static constexpr uint32_t kGrey = 0x808080;
};

TEST_F(ZylosCanvasText, MeasuresWithTheCanvasFont) {
  EXPECT_EQ(canvas->textWidth("abc", 3), 3 * guitest::kBoxAdvance);
  EXPECT_EQ(canvas->textWidth("abcdef", 2), 2 * guitest::kBoxAdvance);
  EXPECT_EQ(canvas->textHeight(), canvasFont->cellHeight);
}

TEST_F(ZylosCanvasText, WhiteTextUsesTheCanvasFontAndOtherColoursTheColourFont) {
  struct Case {
    int r, g, b;
    bool colourFont;
  };
  const Case cases[] = {{255, 255, 255, false}, {0, 0, 0, true}, {255, 255, 254, true}};
  for (const Case& c : cases) {
    drawing.paint = [&](CanvasDrawing_Impl& d) {
      d.setColor(c.r, c.g, c.b);
      d.moveTo(2, 4);
      d.drawText("ab", -1, 0);
    };
    canvas->invalidate();
    root->draw();
    // "b" starts at window x 28 in the box font, at 38 in the wide one; the line's middle is at y 16.
    const bool narrowB = WindowDrawing::colourAt(31, 16) != kGrey, wideB = WindowDrawing::colourAt(41, 16) != kGrey;
    EXPECT_TRUE(WindowDrawing::colourAt(21, 16) != kGrey) << "the a, " << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(wideB, c.colourFont) << c.r << "," << c.g << "," << c.b;
    EXPECT_EQ(narrowB, !c.colourFont) << c.r << "," << c.g << "," << c.b;
  }
}

TEST_F(ZylosCanvasText, PenIsTheTopOfTheLine) {
  drawing.paint = [](CanvasDrawing_Impl& d) {
    d.setColor(255, 255, 255);
    d.moveTo(4, 20);
    d.drawText("a", 1, 0);
  };
  root->draw();
  // Box glyphs light the whole cell from the pen's top; window (20, 28) onwards.
  EXPECT_EQ(WindowDrawing::colourAt(24, 32), 0xffffffu);
  EXPECT_EQ(WindowDrawing::colourAt(24, 25), kGrey) << "above the pen";
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending off again after the text of an opaque colour";
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

// A decorated window with an empty title at (4, 4), 56 × 40, in a container filling the window:
// lines 10 high, so the tab spans local x 42 .. 55 and the close box x 45 .. 54, y 1 .. 10.
TEST_F(ZylosCanvasText, ADecoratedWindowShowsItsTabAndCloseBoxAtTheTopRight) {
  CanvasWindowContainer screen;
  DCanvasWindow framed(DCanvasWindow::BORDER | DCanvasWindow::TITLE | DCanvasWindow::CLOSE_BOX, "", nullptr, nullptr);
  framed.x = framed.y = 4;
  framed.setSize(56, 40);
  screen.add(&framed);
  auto* host = new GUIZylosCanvas(&screen);
  host->setRect(0, 0, kWidth, kHeight);
  root->addChild(host);
  host->decref();
  root->layoutIfNeeded();
  root->draw();
  ASSERT_EQ(framed.titleBarWidth(), 14) << "3 + a line height + 1";
  EXPECT_EQ(WindowDrawing::colourAt(4 + 43, 4 + 6), 0x323296u) << "the tab left of the close box";
  EXPECT_EQ(WindowDrawing::colourAt(4 + 50, 4 + 2), 0xc8c8c8u) << "the close box's face";
  EXPECT_NE(WindowDrawing::colourAt(4 + 20, 4 + 6), 0x323296u) << "the title band left of the tab";
  root->removeChild(host);
}

}  // namespace
