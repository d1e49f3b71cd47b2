// tests/desktop/gui/text/gui_text_view_test.cpp - a text view's rows of line labels, rewrapping, preferred sizes, focus and scrolling to the top.
#include "desktop/gui/text/gui_text_view.h"

#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/core/gui_time.h"
#include "desktop/gui/text/gui_label.h"
#include "desktop/render/font/sg_font.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <string>
#include <vector>

namespace {

using guitest::GUIFixture;

// A text view in a 200 x 100 root, its font the box font (10 pixels a character and a line).
class TextView : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
    view = new GUITextView;
    view->font = font;
    view->color2 = 0xff102030;
    // A row height of 12 against a line height of 10 shows which of the two a result was computed
    // from.
    view->setRowHeight(12);
    root->addChild(view);
    // From here root holds the only reference, so removing the view from root destroys it.
    view->decref();
  }
  void TearDown() override {
    // The view and its labels use the font, so it is deleted after the base has torn down.
    GUIFixture::TearDown();
    font->deleteFont();
  }
  // The texts of the built rows, in row order.
  std::vector<std::string> rowTexts() {
    std::vector<std::string> out;
    // A row without a built cell gives null and is skipped, so the result can be shorter than
    // count(). The cast relies on each cell being a GUILabel.
    for (int i = 0; i < view->count(); i++)
      if (auto* label = static_cast<GUILabel*>(view->builtCell(i))) out.push_back(label->getText());
    return out;
  }

  SGFont* font = nullptr;
  GUITextView* view = nullptr;
};

TEST_F(TextView, EveryRowIsALabelHoldingOneWrappedLine) {
  view->setRect(0, 0, 104, 100);  // 100 pixels inside the margins
  // At 100 pixels "one two" fits, as "three" would reach the width. "three four" is exactly 100
  // wide and so breaks too. The two line feeds give the empty fourth row, and the spaces before
  // "x" stay.
  view->setText("one two three four\n\n  x");
  // Cells are looked up only after a draw, which lays the view out and builds them.
  root->draw();
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"one two", "three", "four", "", "  x"}));
  EXPECT_FLOAT_EQ(view->getContentSize().y, 5 * 12);
  auto* label = static_cast<GUILabel*>(view->builtCell(4));
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isMultiLine());
  EXPECT_EQ(label->font, font);
  EXPECT_EQ(label->color2, 0xff102030u);
  EXPECT_EQ(label->hAlign, -1);
  EXPECT_EQ(label->vAlign, 0);
  for (float m : {label->marginLeft, label->marginTop, label->marginRight, label->marginBottom}) EXPECT_EQ(m, 2);
  EXPECT_EQ(label->getRect().y, 4 * 12) << "at its row";
}

TEST_F(TextView, ATextGivenAtWidthZeroShowsRowsOnceALayoutRewrapsIt) {
  // No rectangle is set yet, so the margins leave no width and the layout gives no lines. The text
  // is kept, and the first layout at 34 - 4 = 30 wraps it.
  view->setText("ab cd");
  EXPECT_EQ(view->count(), 0);
  view->setRect(0, 0, 34, 100);  // 30 inside the margins
  root->draw();
  EXPECT_EQ(view->laidOutLineHeight, 10);
  EXPECT_EQ(view->layout.width, 30);
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(TextView, RewrapsOnlyWhenItsInnerWidthOrLineHeightChanges) {
  view->setRect(0, 0, 104, 100);
  view->setText("ab cd ef");
  root->draw();
  GUIControl* first = view->builtCell(0);
  ASSERT_NE(first, nullptr);
  view->setNeedsLayout();
  root->draw();
  // The same pointer means that the row was kept, not rebuilt with equal text.
  EXPECT_EQ(view->builtCell(0), first) << "the same width keeps the rows";
  // 104 - 2 * 30 = 44, and "ab cd" needs 50, so every word gets its own row.
  view->margin = 30;  // 44 inside
  view->setNeedsLayout();
  root->draw();
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"ab", "cd", "ef"}));
  // The width stays the same here, so the differing line height alone must cause the new wrapping,
  // which then stores the font's 10 again.
  view->laidOutLineHeight = 7;  // as if the font had changed
  view->setNeedsLayout();
  root->draw();
  EXPECT_NE(view->builtCell(0), nullptr);
  EXPECT_EQ(view->laidOutLineHeight, 10);
}

TEST_F(TextView, PreferredSizes) {
  EXPECT_EQ(view->getPreferredHeight(100), 0) << "no text";
  EXPECT_EQ(view->getPreferredWidth(), 2 * 2 + 1);
  view->setRect(0, 0, 104, 100);
  view->setText("ab cd ef");
  struct Case {
    float width, height;
  };
  const Case cases[] = {
      {45, 3 * 12},   // "ab", "cd", "ef" at 45
      {500, 12},
      {0, 12},        // the view's own inner width, 100
  };
  for (const Case& c : cases) EXPECT_EQ(view->getPreferredHeight(c.width), c.height) << c.width;
  // The extra pixel is needed because a line breaks when it reaches the width: 80 pixels of text
  // in 80 would wrap, in 81 they stay on one line.
  EXPECT_EQ(view->getPreferredWidth(), 2 * 2 + 80 + 1) << "unwrapped, the widest line plus one";
  // The query at 45 needed three lines, yet the view still has the single line wrapped at 100.
  EXPECT_EQ(view->layout.lines.size(), 1u) << "a query leaves the view's lines alone";
  view->setText("");
  EXPECT_EQ(view->getPreferredWidth(), 2 * 2 + 1) << "the empty line is no pixel wide";
}

TEST_F(TextView, ANewTextJumpsToTheTopAndShowsTheBars) {
  view->setRect(0, 0, 104, 30);
  std::string many;
  // 20 rows of 12 are 240 high in a view of 30, which leaves enough room to scroll by 100.
  for (int i = 0; i < 20; i++) many += "line\n";
  view->setText(many.c_str());
  root->draw();
  view->scrollTo(false, nullptr, Vec2f{0, -100}, 0);
  ASSERT_FLOAT_EQ(view->getContentPosition().y, -100);
  // Scrolling may have set this too, so it is zeroed to make the time checked below come from
  // setText alone.
  view->barsShownUntil = 0;
  view->setText("short\ntext");
  // Checked before the next draw: setText itself moves the content back, without waiting for a
  // layout.
  EXPECT_FLOAT_EQ(view->getContentPosition().y, 0);
  EXPECT_FLOAT_EQ(view->barsShownUntil, guiTime() + 3 * guiFadeTime);
  root->draw();
  EXPECT_EQ(rowTexts(), (std::vector<std::string>{"short", "text"}));
}

// Two conditions must hold together: the view's own focusable flag and a root that allows keyboard
// navigation. Each is switched off with the other left on.
TEST_F(TextView, TakesTheFocusWhenFocusableAndTheKeysNavigate) {
  EXPECT_TRUE(view->canFocus());
  view->focusable = false;
  EXPECT_FALSE(view->canFocus());
  view->focusable = true;
  root->navigationMode = 1;  // no keyboard navigation
  EXPECT_FALSE(view->canFocus());
}

TEST_F(TextView, GoesAwayWithAFingerOnARow) {
  view->setRect(0, 0, 104, 100);
  view->setText("a\nb\nc");
  root->draw();
  // Rows are 12 high, so y = 15 lies on the second one, and the touch is held by a label inside
  // the view.
  begin(1, 10, 15);
  root->draw();
  root->removeChild(view);  // the last reference: the view is destroyed with the touch still down
  // The touch now ends with its receiver destroyed, so root must not deliver it through a pointer
  // kept from the beginning.
  end(1, 10, 15);
  EXPECT_TRUE(root->getChildren().empty());
}

}  // namespace
