// tests/desktop/gui/controls/gui_segmented_test.cpp - segment rows and sizes, widened buttons and separators, selection and its callback, highlight corners.
#include "desktop/gui/controls/gui_segmented.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"

namespace {

using guitest::GUIFixture;

// The callback is a plain function without access to the fixture, so it reaches the test's list
// through this pointer. SetUp must set it before any callback runs.
std::vector<GUICallbackArg>* heard = nullptr;
void onCallback(const GUICallbackArg& arg, void*) { heard->push_back(arg); }

// Box glyphs 10 pixels wide on a 14-pixel line.
class TallBoxFont : public guitest::BoxGlyphFont {
 public:
  // Ascent and descent add up to the line height, 11 + 3 = 14, the value on which the insets and
  // gaps in these tests are based.
  TallBoxFont() {
    ascent = 11;
    descent = 3;
    height = 14;
  }
};

// Segments "abc", "abcd", "abcde" (30, 40, 50 pixels) with L = 14: inset 14, gap 14.
class Segmented : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    heard = &args;
    font = SGFont::createFont(new TallBoxFont, 14, 32, 126, 0, 1, false, "");
    seg = new GUISegmented;
    seg->font = font;
    for (const char* t : {"abc", "abcd", "abcde"}) seg->addSegment(t);
    seg->tag = 5;
    // With this set, select() reports before it returns, so the tests can count the calls straight
    // afterwards.
    seg->immediateCallbacks = true;
    seg->callback = GUIFunctionCallback::make(onCallback);
    root->addChild(seg);
    seg->decref();
  }
  void TearDown() override {
    // The control goes before its font is deleted, because its labels still refer to that font.
    seg->removeFromParent();
    GUIFixture::TearDown();
    font->deleteFont();
    heard = nullptr;
  }
  // Lays the segments out at a given size without a draw, so the rectangles can be checked at
  // once.
  void layOut(float w, float h) {
    seg->setRect(0, 0, w, h);
    seg->layoutChildren();
  }
  Rectf buttonRect(int i) const { return seg->segments[size_t(i)].button->getRect(); }

  std::vector<GUICallbackArg> args;
  SGFont* font = nullptr;
  GUISegmented* seg = nullptr;
};

TEST_F(Segmented, TheLabelsFillRowsGreedilyAndTheHeightFollows) {
  ASSERT_EQ(font->cellHeight, 14);
  // The labels take 30 + 40 + 50 = 120, the two insets 28 and the two gaps 28, together 176.
  EXPECT_FLOAT_EQ(seg->getPreferredWidth(), 176);
  struct Case {
    float width;
    int rows;
    float height;
  };
  // A row's height is 14 with 14 between rows and an inset at both ends: 42, 70 and 98 for one,
  // two and three rows. At 120 the first two labels fit, as 28 + 30 + 14 + 40 = 112; at 60 they
  // don't. Even at width 10 each row keeps one label.
  const Case cases[] = {{176, 1, 42}, {175, 2, 70}, {120, 2, 70}, {60, 3, 98}, {10, 3, 98}};
  for (const Case& c : cases) {
    const GUISegmented::RowsAndHeight rh = seg->rowsAndHeight(c.width);
    EXPECT_EQ(rh.rows, c.rows) << c.width;
    EXPECT_FLOAT_EQ(rh.height, c.height) << c.width;
  }
  EXPECT_FLOAT_EQ(seg->getPreferredSize().y, 42);
  GUISegmented empty;
  empty.font = font;
  EXPECT_EQ(empty.rowsAndHeight(100).rows, 0);
  EXPECT_FLOAT_EQ(empty.rowsAndHeight(100).height, 14) << "2 insets less one gap";
  empty.setRect(0, 0, 100, 30);
  empty.layoutChildren();  // no rows: nothing to share the height among
  EXPECT_TRUE(empty.separators.vertices.empty());
}

TEST_F(Segmented, ButtonsOfARowSpanTheInnerWidthAndSplitTheGaps) {
  struct Case {
    float w, h;
    std::vector<Rectf> rects;
    size_t separatorVertices;
    const char* note;
  };
  // A button is its label plus half a gap on each inner side and the inset at the box: 14 + 30 + 7
  // = 51 and 7 + 40 + 7 = 54. At width 120 the first row has 120 - 112 = 8 to spare, 4 for each
  // button. At 190, 14 over three leaves a remainder of 2, which the first button gets.
  const Case cases[] = {
      {176, 42, {{0, 0, 51, 42}, {51, 0, 54, 42}, {105, 0, 71, 42}}, 12, "one row, no widening"},
      {120, 70, {{0, 0, 55, 35}, {55, 0, 65, 35}, {0, 35, 120, 35}}, 12, "two rows, first segment takes the remainder"},
      {120, 80, {{0, 0, 55, 40}, {55, 0, 65, 40}, {0, 40, 120, 40}}, 12, "taller: the extra spread over the rows"},
      {190, 42, {{0, 0, 57, 42}, {57, 0, 58, 42}, {115, 0, 75, 42}}, 12, "14 extra over 3: 4 each, the first 6"},
  };
  for (const Case& c : cases) {
    layOut(c.w, c.h);
    for (size_t i = 0; i < c.rects.size(); i++) {
      const Rectf r = buttonRect(int(i)), e = c.rects[i];
      EXPECT_FLOAT_EQ(r.x, e.x) << c.note << " #" << i;
      EXPECT_FLOAT_EQ(r.y, e.y) << c.note << " #" << i;
      EXPECT_FLOAT_EQ(r.width, e.width) << c.note << " #" << i;
      EXPECT_FLOAT_EQ(r.height, e.height) << c.note << " #" << i;
    }
    // A separator is a quad of six vertices. Twelve means two of them: two between columns in a
    // single row, or one between columns and one between rows.
    EXPECT_EQ(seg->separators.vertices.size(), c.separatorVertices) << c.note;
    EXPECT_FLOAT_EQ(seg->background.getRect().width, c.w) << c.note;
  }
  // The label insets: half gaps between neighbours, the inset at the box.
  layOut(120, 70);
  // At this size the second segment ends the first of two rows. It has neighbours on the left and
  // below, where the margins are half a gap, and meets the box on the right and at the top.
  const GUILabel& second = seg->segments[1].button->label;
  EXPECT_FLOAT_EQ(second.marginLeft, 7);
  EXPECT_FLOAT_EQ(second.marginRight, 14);
  EXPECT_FLOAT_EQ(second.marginTop, 14);
  EXPECT_FLOAT_EQ(second.marginBottom, 7);
}

TEST_F(Segmented, SelectMovesTheHighlightAndNotifiesOnlyOnAChange) {
  layOut(176, 42);
  EXPECT_FALSE(seg->highlight.visible);
  seg->select(1, false, true);
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0].object, seg);
  // The control's tag occupies the low 32 bits of value1 and the selected index the bits above.
  EXPECT_EQ(args[0].value1, 5 | (int64_t(1) << 32));
  EXPECT_TRUE(seg->highlight.visible);
  // The highlight takes the place of the second button, which starts at 51 in this layout.
  EXPECT_FLOAT_EQ(seg->highlight.getRect().x, 51);
  // The selected label turns black while the others are white, so a change of selection must
  // recolour both the old and the new one.
  EXPECT_EQ(seg->segments[1].button->label.color2, 0xff000000u);
  EXPECT_EQ(seg->segments[0].button->label.color2, 0xffffffffu);
  seg->select(1, true, true);
  EXPECT_EQ(args.size(), 1u) << "the current index calls nothing";
  seg->select(9, false, false);
  EXPECT_EQ(seg->selectedIndex, 2) << "beyond the last: the last";
  EXPECT_EQ(args.size(), 1u) << "notify false calls nothing";
  EXPECT_EQ(seg->segments[1].button->label.color2, 0xffffffffu);
  seg->select(-1, false, false);
  seg->layoutChildren();
  EXPECT_FALSE(seg->highlight.visible) << "no selection: the next layout hides the highlight";
}

TEST_F(Segmented, TouchingASegmentSelectsItAndReportsTheTagAndIndex) {
  layOut(176, 42);
  // The third button spans x 105 to 176, so a touch at 120 falls on index 2.
  begin(1, 120, 20);
  end(1, 120, 20);
  // The touch reaches the selection through a queued call, so the queue has to run before the
  // result is checked.
  guiRunCalls();
  EXPECT_EQ(seg->selectedIndex, 2);
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0].value1, 5 | (int64_t(2) << 32));
}

TEST_F(Segmented, TheHighlightRoundsOnlyTheCornersOfTheBox) {
  struct Case {
    float w, h;
    int index;
    bool top, bottom, left, right;
    const char* note;
  };
  // A side counts as rounded where the button lies on the box's edge. The middle button touches
  // top and bottom but neither left nor right, so it has no rounded corner. The last button fills
  // its row and reaches both sides, but not the top.
  const Case cases[] = {
      {176, 42, 1, true, true, false, false, "middle of one row"},
      {176, 42, 0, true, true, true, false, "first of one row"},
      {120, 70, 1, true, false, false, true, "last of the first of two rows"},
      {120, 70, 2, false, true, true, true, "alone in the last row"},
  };
  for (const Case& c : cases) {
    layOut(c.w, c.h);
    seg->select(c.index, false, false);
    const GUISegmented::RoundRect& r = seg->highlight;
    EXPECT_EQ(r.roundTop, c.top) << c.note;
    EXPECT_EQ(r.roundBottom, c.bottom) << c.note;
    EXPECT_EQ(r.roundLeft, c.left) << c.note;
    EXPECT_EQ(r.roundRight, c.right) << c.note;
    EXPECT_FLOAT_EQ(r.radius, 14) << c.note;
  }
  GUISegmented::RoundRect square;
  square.setRect(0, 0, 40, 30);
  square.layoutChildren();
  EXPECT_EQ(square.vertices.size(), 18u) << "the band alone: three quads";
  square.roundTop = square.roundLeft = square.roundRight = true;
  square.layoutChildren();
  // A corner needs both of its sides set, so top, left and right give two corners. With the top
  // edge between them that is three more quads, 18 + 3 * 6 = 36 vertices.
  EXPECT_EQ(square.vertices.size(), 36u) << "two corners and the top edge added";
  EXPECT_EQ(square.texCoords.size(), square.vertices.size());
}

TEST_F(Segmented, NewSegmentsGoJustAboveTheHighlight) {
  const std::vector<GUIControl*>& c = seg->getChildren();
  // Background, highlight, three buttons, separators and outline make seven. The buttons sit at
  // positions 2 to 4, so their labels are drawn over the highlight and the separators over the
  // buttons.
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0], &seg->background);
  EXPECT_EQ(c[1], &seg->highlight);
  EXPECT_EQ(c[5], &seg->separators);
  EXPECT_EQ(c[6], &seg->outline);
  // A button's tag is its segment's index, separate from the tag of 5 set on the whole control.
  EXPECT_EQ(seg->segments[0].button->tag, 0);
  EXPECT_EQ(seg->segments[2].button->tag, 2);
}

}  // namespace
