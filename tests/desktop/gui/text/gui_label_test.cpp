// tests/desktop/gui/text/gui_label_test.cpp - a label's modes, wrapping, preferred sizes and text drawn under Mesa inside its rectangle.
#include "desktop/gui/text/gui_label.h"

#include "desktop/render/font/sg_font.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/process_hooks.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/render/gl_window_environment.h"
#include "tests/test_support.h"

namespace {

using glwindow::kHeight;
using glwindow::kWidth;
using guitest::GUIFixture;

// A label under a window-sized root, its font the box font.
class Label : public GUIFixture {
 protected:
  // The root keeps the label alive once decref gives up the creating reference, so label is a
  // borrowed pointer for the length of a test.
  void SetUp() override {
    GUIFixture::SetUp();
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
    label = new GUILabel;
    label->font = font;
    root->addChild(label);
    label->decref();
  }
  // The font is deleted after the fixture's teardown because the label refers to it through a
  // plain pointer.
  void TearDown() override {
    GUIFixture::TearDown();
    font->deleteFont();
  }
  // Copies the wrapped lines out of the layout by start and length. It dereferences label->layout,
  // which is null in single-line mode, so call it after a multi-line setText.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const GUITextLayout::Line& l : label->layout->lines) out.emplace_back(l.start, static_cast<size_t>(l.length));
    return out;
  }

  SGFont* font = nullptr;
  GUILabel* label = nullptr;
};

// The second argument of setText picks the mode on each call, so one label can go from single-line
// to multi-line and back.
TEST_F(Label, EverySetTextChoosesTheMode) {
  label->setText("ab", false);
  EXPECT_FALSE(label->isMultiLine());
  EXPECT_EQ(label->getText(), "ab");
  label->setRect(0, 0, 49, 20);  // 45 pixels inside the margins
  label->layoutIfNeeded();
  // The width is already known here, so setText wraps at once: "ab cd" needs 50 pixels and 45 are
  // free, which puts each word on its own line.
  label->setText("ab cd ef", true);
  ASSERT_TRUE(label->isMultiLine());
  // In multi-line mode the text lives in the layout and the text field stays empty. getText
  // answers in both modes, so read the text through it.
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(label->getText(), "ab cd ef");
  EXPECT_EQ(lines(), (std::vector<std::string>{"ab", "cd", "ef"}));
  EXPECT_FALSE(label->needsLayout) << "setting a text asks for no layout";
  label->setText("xy", false);
  EXPECT_EQ(label->layout, nullptr);
  EXPECT_EQ(label->getText(), "xy");
}

TEST_F(Label, RewrapsWhenItsWidthChanges) {
  label->setRect(0, 0, 49, 20);
  label->setText("ab cd ef", true);
  label->layoutIfNeeded();
  // 200 less the two margins of 2 leaves 196, enough for the 80 pixels of text, so the three lines
  // join into one again.
  label->setRect(0, 0, 200, 20);
  label->layoutIfNeeded();
  EXPECT_EQ(lines(), (std::vector<std::string>{"ab cd ef"}));
  EXPECT_EQ(label->layout->width, 196);
}

// With shrinkToFit the width does not wrap: 80 pixels of text stay on one line although 26 are
// free, both right after setText and after a layout.
TEST_F(Label, ShrinkToFitBreaksAtLineFeedsOnly) {
  label->shrinkToFit = true;
  label->setRect(0, 0, 30, 20);
  label->setText("ab cd ef\ngh", true);
  EXPECT_EQ(lines(), (std::vector<std::string>{"ab cd ef", "gh"}));
  label->layoutIfNeeded();
  EXPECT_EQ(lines(), (std::vector<std::string>{"ab cd ef", "gh"}));
}

TEST_F(Label, PreferredSizesCountTextLinesAndMargins) {
  label->setText("abc", false);
  EXPECT_EQ(label->getPreferredWidth(), 30 + 4);
  EXPECT_EQ(label->getPreferredHeight(0), 10 + 4);

  label->setRect(0, 0, 49, 20);
  label->setText("ab cd ef", true);
  // A multi-line label answers with the width it would need without wrapping: 8 characters of 10
  // pixels, the margins and one spare pixel.
  EXPECT_EQ(label->getPreferredWidth(), 4 + 80 + 1) << "unwrapped, the widest line plus one";
  EXPECT_EQ(label->getPreferredHeight(0), 3 * 10 + 4) << "the current lines";
  // A height argument of 0 means the lines as they are now, another value is a trial width. 64
  // leaves 60 pixels, where "ab cd" (50) fits and "ab cd ef" (80) does not, hence two lines.
  EXPECT_EQ(label->getPreferredHeight(64), 2 * 10 + 4) << "wrapped for 60 inside the margins";
  EXPECT_EQ(label->getPreferredHeight(500), 10 + 4);
  EXPECT_EQ(lines().size(), 3u) << "a query leaves the label's own lines alone";

  label->setText("ab\nabcd", true);
  EXPECT_EQ(label->getPreferredWidth(), 4 + 40 + 1);
  label->setText("", true);
  // An empty text does not follow the widest-plus-one rule, which would give 5; the answer is 6.
  EXPECT_EQ(label->getPreferredWidth(), 4 + 2);
}

TEST_F(Label, WithoutAnyFontDrawsNothingAndLogsNothing) {
  // The default font is a global that other tests use too, so it is saved here and put back at the
  // end. Both it and the label's own font must be null, or the label would still find one.
  SGFont* saved = defaultGuiFont;
  defaultGuiFont = nullptr;
  label->font = nullptr;
  label->setText("ab", true);
  label->setRect(0, 0, 40, 20);
  LogCapture log;
  label->draw();
  EXPECT_TRUE(log.entries().empty());
  EXPECT_EQ(label->getPreferredHeight(0), 4);
  defaultGuiFont = saved;
}

// The window cleared to black, GUI coordinates from the top-left corner.
class LabelDrawing : public Label {
 protected:
  void SetUp() override {
    Label::SetUp();
    root->setSize(kWidth, kHeight);
    window.begin();  // a current surface, which the label's clip is counted from
  }
  // The blend, texture and texture-coordinate states belong to the shared GLCTarget, so they are
  // switched off here rather than carried into the next test.
  void TearDown() override {
    window.end();
    GLCTarget& gl = GLCTarget::instance();
    gl.disable(GL_BLEND);
    gl.disable(GL_TEXTURE_2D);
    gl.disableClientState(GL_TEXTURE_COORD_ARRAY);
    Label::TearDown();
  }
  WindowDrawing window;
  // The lit pixels' bounds (screen rows from the top) and their number.
  struct Ink {
    // The bounds start inside out, so the first lit pixel sets all four. They mean something only
    // when count is above 0.
    int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1, count = 0;
  };
  static Ink ink() {
    Ink k;
    for (int y = 0; y < kHeight; y++)
      for (int x = 0; x < kWidth; x++) {
        // OpenGL counts rows from the bottom, the GUI from the top, so screen row 0 is read at
        // kHeight - 1.
        glwindow::Pixel p = glwindow::readPixel(x, kHeight - 1 - y);
        if (p.r > 100 || p.g > 100 || p.b > 100) {
          k.minX = std::min(k.minX, x);
          k.maxX = std::max(k.maxX, x);
          k.minY = std::min(k.minY, y);
          k.maxY = std::max(k.maxY, y);
          k.count++;
        }
      }
    return k;
  }
};

TEST_F(LabelDrawing, TextLightsPixelsOnlyInsideTheRectangleOnItsAlignedSide) {
  struct Case {
    int hAlign, vAlign;
    uint32_t colour;
    bool lit;
    int minX, maxX, minY, maxY;  // expected ink bounds
    const char* note;
  };
  // The label at (8, 12, 48, 30), text "ab": 20 pixels wide, 10 high.
  const Case cases[] = {
      {-1, 0, 0xffffffff, true, 10, 28, 22, 31, "left, centred"},
      {1, 0, 0xffffffff, true, 34, 52, 22, 31, "right"},
      {0, -1, 0xffffffff, true, 22, 40, 14, 23, "centred, top"},
      {-1, 1, 0xffffffff, true, 10, 28, 30, 39, "bottom"},
      {-1, 0, 0x00ffffff, false, 0, 0, 0, 0, "colour without alpha"},
  };
  for (const Case& c : cases) {
    glClear(GL_COLOR_BUFFER_BIT);
    // The margins leave x 10 to 54 and y 14 to 40. Right-aligned text starts at 54 - 20 = 34 and
    // bottom-aligned text at 40 - 10 = 30; centring gives 8 + 24 - 10 = 22 across and 12 + 15 - 5
    // = 22 down.
    label->setRect(8, 12, 48, 30);
    label->hAlign = c.hAlign;
    label->vAlign = c.vAlign;
    label->color2 = c.colour;
    label->setText("ab");
    root->draw();
    const Ink k = ink();
    if (!c.lit) {
      EXPECT_EQ(k.count, 0) << c.note;
      continue;
    }
    // Two boxes cover up to 200 pixels; asking for more than 100 keeps a few stray pixels from
    // passing as text.
    EXPECT_GT(k.count, 100) << c.note;
    EXPECT_GE(k.minX, 8) << c.note;
    EXPECT_LT(k.maxX, 56) << c.note;
    EXPECT_GE(k.minY, 12) << c.note;
    EXPECT_LT(k.maxY, 42) << c.note;
    EXPECT_NEAR(k.minX, c.minX, 1) << c.note;
    EXPECT_NEAR(k.maxX, c.maxX, 1) << c.note;
    EXPECT_NEAR(k.minY, c.minY, 1) << c.note;
    EXPECT_NEAR(k.maxY, c.maxY, 1) << c.note;
  }
}

TEST_F(LabelDrawing, WrappedLinesStackAndShrinkToFitScalesThemDown) {
  label->setRect(4, 4, 44, 40);  // 40 inside the margins: "ab cd" wraps into two lines
  label->setText("ab cd", true);
  root->draw();
  const Ink wrapped = ink();
  EXPECT_NEAR(wrapped.maxY - wrapped.minY + 1, 20, 1) << "two lines of 10";
  // Left edge, margin, two characters and one pixel of tolerance: an unwrapped line would reach
  // about 50 pixels from the margin instead.
  EXPECT_LT(wrapped.maxX, 4 + 2 + 20 + 1);

  glClear(GL_COLOR_BUFFER_BIT);
  label->shrinkToFit = true;
  label->setRect(4, 4, 29, 40);  // 25 inside the margins for 50 pixels of text
  label->setText("ab cd", true);
  root->draw();
  const Ink shrunk = ink();
  EXPECT_NEAR(shrunk.maxY - shrunk.minY + 1, 5, 1) << "one line scaled by 25 / 50";
  EXPECT_GE(shrunk.minX, 4);
  EXPECT_LT(shrunk.maxX, 4 + 29);
}

// Two words need 50 pixels and 40 are free, so ten words make ten lines, 100 pixels high, against
// 20 inside the margins. The bounds below therefore fail if the surplus lines are drawn outside
// the rectangle.
TEST_F(LabelDrawing, AWrappedTextLongerThanTheLabelStaysInsideIt) {
  label->setRect(20, 30, 44, 24);  // room for two of the ten lines
  label->setText("ab cd ef gh ij kl mn op qr st", true);
  root->draw();
  const Ink k = ink();
  EXPECT_GT(k.count, 100);
  EXPECT_GE(k.minX, 20);
  EXPECT_LT(k.maxX, 64);
  EXPECT_GE(k.minY, 30);
  EXPECT_LT(k.maxY, 54);
}

}  // namespace
