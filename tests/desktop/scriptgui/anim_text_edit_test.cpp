// tests/desktop/scriptgui/anim_text_edit_test.cpp - AnimTextEdit.animate: the labels over the hidden rows, their paths and colours, and the end of the animation.
#include "desktop/scriptgui/anim_text_edit.h"

#include "desktop/gui/text/gui_label.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int kRow = 12;

// An editor of 108 × 60 (ten box characters a line inside the margins of 4),
// rows 12 high; the GUI clock moves only by frame().
class AnimTextEditFixture : public guitest::GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
    edit = new AnimTextEdit(true, false);
    edit->font = font;
    edit->setRowHeight(kRow);
    edit->setRect(0, 0, 108, 60);
    root->addChild(edit);
    // The root holds the editor from here on and edit is only a borrowed pointer, so a test that
    // removes the editor from its parent must not use it again.
    edit->decref();
    root->draw();
  }
  void TearDown() override {
    GUIFixture::TearDown();
    // The font goes last, so that controls taken down by the base class can still use it.
    font->deleteFont();
  }
  // Time is set before drawing because the draw moves the animation on. An animation that ends in
  // the draw only queues its completion, so the calls run afterwards, and one frame(2.1) both
  // finishes an animation and cleans up after it.
  void frame(double dt) {
    now += dt;
    setTime(now);
    root->draw();
    guiRunCalls();
  }
  std::vector<GUILabel*> labels() const {
    std::vector<GUILabel*> out;
    const auto& controls = edit->getAnimationControls();
    // The last control is the driver, not a label, and must not be cast to one. Writing i + 1 <
    // size() also copes with an empty list, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < controls.size(); i++) out.push_back(static_cast<GUILabel*>(controls[i]));
    return out;
  }
  // Children of the content that are not the editor's own rows.
  size_t overlays() const {
    const auto& children = edit->getContent()->getChildren();
    size_t rows = 0;
    // Rows outside the window have no cell and so no child, which is why only built cells are
    // subtracted.
    for (int i = 0; i < edit->count(); i++) rows += edit->builtCell(i) ? 1 : 0;
    return children.size() - rows - 2;  // the cursor and the click handler
  }

  SGFont* font = nullptr;
  AnimTextEdit* edit = nullptr;
  double now = 100;
};

TEST(AnimTextEditColour, EachKindOfChangeHasItsColour) {
  // An empty old side is decided first: the pair of two empty strings is green although its sides
  // are equal. Then an empty new side is red, equal sides are white, and the rest is yellow.
  struct Case {
    const char *from, *to;
    uint32_t colour;
  } cases[] = {{"", "x", 0x00FF00}, {"", "", 0x00FF00}, {"x", "", 0xFF0000}, {"ab", "ac", 0xFFFF00},
               {"ab", "abc", 0xFFFF00}, {"ab", "ab", 0xFFFFFF}};
  for (const Case& c : cases) EXPECT_EQ(AnimTextEdit::segmentColour(c.from, c.to), c.colour) << c.from << "/" << c.to;
}

TEST_F(AnimTextEditFixture, AnUnchangedPairIsOneWhiteLabelThatStaysUntilTheTextShows) {
  edit->animate({{"abc", "abc"}});
  ASSERT_EQ(labels().size(), 1u);
  GUILabel* label = labels()[0];
  EXPECT_EQ(label->getText(), "abc");
  EXPECT_EQ(label->color2, 0xFFFFFFFFu);
  EXPECT_TRUE(edit->cellsHidden);
  // The editor has its final text from the start; the labels only cover the hidden rows until the
  // end.
  EXPECT_EQ(edit->getText(), "abc");
  const Rectf start = label->getRect();
  EXPECT_EQ(start.x, 4);
  EXPECT_EQ(start.y, 0);
  // Three box characters of 10 each, starting at the margin of 4.
  EXPECT_EQ(start.width, 30);
  EXPECT_EQ(start.height, kRow);
  frame(1.0);
  ASSERT_TRUE(edit->isAnimatingText());
  EXPECT_NEAR(label->getRect().x, 4, 1e-4);
  EXPECT_NEAR(label->getRect().y, 0, 1e-4);
  frame(1.1);
  EXPECT_FALSE(edit->isAnimatingText());
  EXPECT_FALSE(edit->cellsHidden);
  EXPECT_EQ(overlays(), 0u);
  EXPECT_EQ(edit->getText(), "abc");
}

TEST_F(AnimTextEditFixture, AnInsertionFadesInGreenFromTheOldPlace) {
  edit->animate({{"ab ", "ab "}, {"", "xyz"}});
  std::vector<GUILabel*> all = labels();
  ASSERT_EQ(all.size(), 3u);  // "ab", then the empty old side and the new "xyz"
  GUILabel *from = all[1], *to = all[2];
  EXPECT_EQ(from->getText(), "");
  EXPECT_EQ(to->getText(), "xyz");
  EXPECT_EQ(to->color2, 0x0000FF00u) << "the new text starts transparent";
  EXPECT_EQ(to->color, 0x4400FF00u);
  EXPECT_NEAR(to->getRect().x, from->getRect().x, 1e-4) << "it starts at the old place";
  frame(1.0);
  // The top byte of color2 is the alpha. It has risen from 0 after one second, while the low 24
  // bits keep the green of an insertion.
  EXPECT_GT(to->color2 >> 24, 0u);
  EXPECT_EQ(to->color2 & 0xFFFFFF, 0x00FF00u);
  frame(1.1);
  EXPECT_FALSE(edit->isAnimatingText());
  EXPECT_EQ(edit->getText(), "ab xyz");
}

TEST_F(AnimTextEditFixture, AWordWrappedToTheNextLineLeavesRightAndComesInFromTheLeft) {
  // "aaaa xxx bbbb" wraps "bbbb" to the second line.
  edit->animate({{"aaaa ", "aaaa "}, {"", "xxx "}, {"bbbb", "bbbb"}});
  std::vector<GUILabel*> all = labels();
  // The unchanged "aaaa " gives one label and the insertion two. The unchanged "bbbb" also gives
  // two, because it changes line: one leaves the old line while the other enters the new one.
  ASSERT_EQ(all.size(), 5u);
  GUILabel *leaving = all[3], *coming = all[4];
  EXPECT_EQ(leaving->getText(), "bbbb");
  EXPECT_EQ(coming->getText(), "bbbb");
  // "aaaa " takes five characters, so the old place is 4 + 5 * 10 = 54. The entering label is 40
  // wide and starts at -40, just outside the left edge. They finish at 108, the editor's right
  // edge, and at the margin of 4.
  EXPECT_NEAR(leaving->getRect().x, 4 + 50, 1e-4);
  EXPECT_NEAR(leaving->getRect().y, 0, 1e-4);
  EXPECT_NEAR(coming->getRect().x, -40, 1e-4);
  EXPECT_NEAR(coming->getRect().y, kRow, 1e-4);
  // Just short of the end, because the labels are taken away when the animation finishes and these
  // pointers would no longer be good.
  frame(1.999);
  EXPECT_NEAR(leaving->getRect().x, 108, 1);
  EXPECT_NEAR(leaving->getRect().y, 0, 1e-3);
  EXPECT_NEAR(coming->getRect().x, 4, 1);
  EXPECT_NEAR(coming->getRect().y, kRow, 1e-3);
}

TEST_F(AnimTextEditFixture, ASecondAnimationRemovesTheFirstAtOnce) {
  edit->animate({{"abc", "abd"}});
  const size_t first = edit->getAnimationControls().size();
  ASSERT_GT(first, 1u);
  EXPECT_EQ(overlays(), first);
  // No frame runs between the two calls, so the first animation's controls have to be removed
  // inside animate itself. setText below ends an animation in the same direct way and shows the
  // rows again.
  edit->animate({{"abd", "abd"}});
  EXPECT_EQ(edit->getAnimationControls().size(), 2u);
  EXPECT_EQ(overlays(), 2u) << "only the second animation's label and driver";
  edit->setText("plain");
  EXPECT_FALSE(edit->isAnimatingText());
  EXPECT_FALSE(edit->cellsHidden);
  EXPECT_EQ(overlays(), 0u);
}

TEST_F(AnimTextEditFixture, AFinishedAnimationsQueuedEndDoesNotStopTheNextOne) {
  edit->animate({{"abc", "abc"}});
  // The steps of frame() without guiRunCalls, which leaves the first animation's completion in the
  // queue while the second one starts.
  now += 2.1;
  setTime(now);
  root->draw();  // the driver ends; its completion waits in the queue
  edit->animate({{"abc", "abcd"}});
  // The waiting completion belongs to the first animation, so it must neither show the rows nor
  // stop the second, which ends by its own driver below.
  guiRunCalls();
  EXPECT_TRUE(edit->isAnimatingText());
  EXPECT_TRUE(edit->cellsHidden);
  frame(2.1);
  EXPECT_FALSE(edit->isAnimatingText());
  EXPECT_EQ(edit->getText(), "abcd");
}

TEST_F(AnimTextEditFixture, TheEditorCanGoWhileItsEndIsQueued) {
  edit->animate({{"abc", "abc"}});
  now += 2.1;
  setTime(now);
  root->draw();
  // The root held the editor, so this lets it go while its completion may still be queued. Running
  // the queue must not reach the old editor.
  edit->removeFromParent();
  guiRunCalls();  // nothing left to call into
  EXPECT_EQ(guiQueuedCallCount(), 0);
}

}  // namespace
