// tests/desktop/gui/popup/popup_bubble_test.cpp - bubbles following their targets, help content, dismissal by focus, touches and drawing.
#include "desktop/gui/popup/popup_bubble.h"

#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "desktop/gui/menu/gui_menu_default_bright_style.h"
#include "desktop/gui/menu/gui_menu_table.h"
#include "desktop/gui/popup/help_bubble.h"
#include "desktop/gui/popup/popup_bubble_target.h"
#include "desktop/gui/text/gui_text_view.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/gui/menu/gui_menu_test_model.h"
#include "tests/desktop/gui/popup/bubble_test_support.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using guitest::FixedContent;
using guitest::Recorder;

// A 400 × 300 root with a target near its top holding a bubble of a 50 × 30 content.
class Bubbles : public guitest::BubbleFixture {
 protected:
  void SetUp() override {
    BubbleFixture::SetUp();
    resizeRoot(400, 300);
    auto* content = new FixedContent(50, 30);
    bubble = new PopupBubble(content);
    content->decref();
    target = new PopupBubbleTarget(bubble);
    target->setRect(100, 20, 40, 20);
    root->addChild(target);
    target->decref();
  }
  // One frame: draw (layout included), then the queued calls.
  void frame() {
    root->draw();
    guiRunCalls();
  }
  void frames(int n) {
    for (int i = 0; i < n; i++) frame();
  }
  bool shown() const { return bubble->getParent() == root; }

  PopupBubble* bubble = nullptr;
  PopupBubbleTarget* target = nullptr;
};

TEST_F(Bubbles, BubbleShowsBelowItsTargetAndFollowsIt) {
  EXPECT_EQ(bubble->target, target);
  frame();
  ASSERT_TRUE(shown()) << "shown by the call queued at the first layout";
  frames(2);
  // Only 15 pixels above; below it opens with its top on the target's bottom, centred.
  Rectf r = bubble->getRect();
  EXPECT_FLOAT_EQ(r.x, 90);
  EXPECT_FLOAT_EQ(r.y, 40);
  EXPECT_FLOAT_EQ(r.width, 60);
  EXPECT_FLOAT_EQ(r.height, 40);

  // One pixel to the right: the bubble's draw notices, the next layout places it again.
  target->setPosition(101, 20);
  frame();
  EXPECT_TRUE(target->needsLayout);
  frame();
  EXPECT_FLOAT_EQ(bubble->getRect().x, 91);
  // Unchanged frames leave it alone.
  frame();
  EXPECT_FALSE(target->needsLayout);

  // Hiding the target hides the bubble at once; showing it brings the bubble back.
  target->setVisible(false);
  EXPECT_FALSE(shown());
  frames(2);
  EXPECT_FALSE(shown());
  target->setVisible(true);
  frames(2);
  EXPECT_TRUE(shown());

  // A target that leaves the screen loses its bubble by the layout the bubble asks for.
  target->setPosition(1000, 20);
  frames(2);
  EXPECT_FALSE(shown());
}

TEST_F(Bubbles, TargetTakesItsBubbleAlong) {
  frames(3);
  ASSERT_TRUE(shown());
  bubble->incref();  // looked at after the target went
  target->removeFromParent();
  EXPECT_FALSE(shown());
  EXPECT_EQ(bubble->getRefCount(), 1);
  EXPECT_EQ(bubble->target, nullptr);
  bubble->decref();
  EXPECT_EQ(guiQueuedCallCount(), 0);
}

TEST_F(Bubbles, FocusLeavingTheBubbleHidesTheTarget) {
  // Two focusable rows inside the bubble, one control outside.
  auto* rows = new GUIControl;
  rows->setRect(0, 0, 50, 30);
  bubble->addChild(rows);
  rows->decref();
  Recorder* row1 = add(rows, "row1", 0, 0, 50, 15);
  Recorder* row2 = add(rows, "row2", 0, 15, 50, 15);
  Recorder* outside = add(root, "outside", 300, 200, 20, 20);
  frames(3);
  ASSERT_TRUE(shown());
  root->setFocus(row1);
  root->setFocus(row2);
  EXPECT_TRUE(shown()) << "the focus moved between rows of the bubble";
  EXPECT_TRUE(target->visible);

  target->autoDismiss = false;
  root->setFocus(outside);
  EXPECT_TRUE(shown()) << "autoDismiss off";

  target->autoDismiss = true;
  root->setFocus(row1);
  root->setFocus(outside);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(target->visible);
}

TEST_F(Bubbles, ShowingMovesTheFocusInOnlyFromTheTargetOrAbove) {
  frame();
  ASSERT_TRUE(shown());
  EXPECT_EQ(root->getFocusRequest(), nullptr) << "nothing held the focus";

  target->setVisible(false);
  Recorder* holder = add(root, "holder", 0, 0, 400, 300);
  target->incref();
  target->removeFromParent();
  holder->addChild(target);
  target->decref();
  root->setFocus(holder);
  target->setVisible(true);
  frame();
  ASSERT_TRUE(shown());
  EXPECT_EQ(root->getFocusRequest(), bubble) << "the target's ancestor held the focus";
}

TEST_F(Bubbles, MenuInABubbleKeepsItWhileTheFocusMovesBetweenRows) {
  auto model = std::make_shared<guitest::TestModel>();
  model->add(MenuItemType::Action, "Open", "open");
  model->add(MenuItemType::Action, "Close", "close");
  auto* menu = new GUIMenuTable(&GUIMenuTableBase::DefaultBrightStyle::instance(), model, nullptr, "Menu", "menu");
  auto* menuBubble = new PopupBubble(menu);
  menu->decref();
  menuBubble->setColor(PopupBubble::MENU_COLOUR);
  EXPECT_EQ(menuBubble->content, menu);
  EXPECT_EQ(menuBubble->getChildren()[3], menu) << "under the close button";
  target->setBubble(menuBubble);
  bubble = menuBubble;
  Recorder* outside = add(root, "outside", 300, 200, 20, 20);
  frames(3);
  ASSERT_TRUE(shown());
  EXPECT_GE(bubble->getRect().y, 40) << "below the target";
  EXPECT_GT(menu->getWidth(), 0);
  GUIControl* row0 = menu->getCell(0, false);
  GUIControl* row1 = menu->getCell(1, false);
  ASSERT_NE(row0, nullptr);
  ASSERT_NE(row1, nullptr);
  root->setFocus(row0);
  root->setFocus(row1);
  EXPECT_TRUE(shown()) << "from one row of the menu to another";
  root->setFocus(outside);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(target->visible);
}

TEST_F(Bubbles, TouchesStopAtTheBubbleAndTheCloseButtonReportsToItsOwner) {
  resizeRoot(400, 300, 4);
  guiSetScreenScale(400, 300, 160);
  Recorder* below = add(root, "below", 0, 0, 400, 300);
  below->captures = true;
  auto* content = new FixedContent(200, 100);
  bubble = new PopupBubble(content);
  content->decref();
  target = new PopupBubbleTarget(bubble);
  target->setRect(100, 20, 40, 20);
  root->addChild(target);
  target->decref();
  int closes = 0;
  bubble->callback = GUIFunctionCallback::make([](const GUICallbackArg&, void* n) { ++*static_cast<int*>(n); },
                                               &closes);
  bubble->immediateCallbacks = true;
  frames(3);
  ASSERT_TRUE(shown());
  ASSERT_TRUE(bubble->closeButton.visible);
  const Rectf r = bubble->getRect();

  // On the panel: the bubble takes the touch, nothing below sees it.
  begin(1, r.x + r.width / 2, r.y + r.height - 3);
  ASSERT_NE(root->findTouch(1), nullptr);
  EXPECT_EQ(root->findTouch(1)->receivers, std::vector<GUIControl*>{bubble});
  end(1, r.x + r.width / 2, r.y + r.height - 3);
  const auto touchedBelow = [this] {
    const guitest::Journal j = take();
    return std::find(j.begin(), j.end(), "below.began") != j.end();
  };
  EXPECT_FALSE(touchedBelow());

  // On the close button: a click passed on to the bubble's own callback.
  const Rectf c = bubble->closeButton.getRect();
  const float cx = r.x + c.x + c.width / 2, cy = r.y + c.y + c.height / 2;
  begin(2, cx, cy);
  end(2, cx, cy);
  guiRunCalls();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(touchedBelow());
  guiResetScreenScale();
}

// A help bubble's content: the box font wraps "aaaa bbbb cccc" at 60 pixels into three lines.
class HelpContent : public guitest::BubbleFixture {
 protected:
  void SetUp() override {
    BubbleFixture::SetUp();
    help = new HelpBubble;
    root->addChild(help);
    help->decref();
  }
  HelpBubble::Content& content() { return help->helpContent; }
  HelpBubble* help = nullptr;
};

TEST_F(HelpContent, LabelWhileItFitsScrollingViewOneLineMore) {
  EXPECT_EQ(help->content, &content());
  EXPECT_EQ(help->getChildren()[3], &content()) << "content under the close button";
  EXPECT_EQ(content().label.color2, HelpBubble::TEXT_COLOUR);
  EXPECT_EQ(help->mask.color2, help->background.color2);
  help->setText("aaaa bbbb cccc");
  const float need = std::trunc(content().getPreferredHeight(64));
  ASSERT_GT(need, 3 * guitest::kBoxLineHeight - 1);

  struct Step {
    float height;
    bool textView;
    const char* what;
  };
  const Step steps[] = {
      {need, false, "fits exactly: the label"},
      {need - guitest::kBoxLineHeight, true, "one line short: the scrolling view"},
      {need + 20, false, "room again: the label"},
  };
  for (const Step& s : steps) {
    content().setRect(0, 0, 64, s.height);
    content().layoutIfNeeded();
    EXPECT_EQ(content().label.visible, !s.textView) << s.what;
    if (!s.textView) {
      EXPECT_TRUE(!content().textView || !content().textView->visible) << s.what;
      continue;
    }
    ASSERT_NE(content().textView, nullptr) << s.what;
    EXPECT_TRUE(content().textView->visible) << s.what;
    EXPECT_EQ(content().textView->shadowColour, PopupBubble::DEFAULT_COLOUR);
    EXPECT_EQ(content().textView->color2, HelpBubble::TEXT_COLOUR);
  }
  // A new text reaches the view that exists.
  help->setText("zz");
  EXPECT_STREQ(content().textView->layout.text, "zz");
}

TEST_F(HelpContent, MarkupGoesToADocumentViewAndPlainTextBack) {
  help->setText("too tall for its content, so a text view comes");
  content().setRect(0, 0, 64, 5);
  content().layoutIfNeeded();
  ASSERT_NE(content().textView, nullptr);

  help->docButtonCallback = GUIFunctionCallback::make([](const GUICallbackArg&, void*) {});
  help->setText("<b>Hi</b> there");
  GUIDocView* doc = content().docView;
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(content().textView, nullptr) << "the text view leaves for the document";
  EXPECT_EQ(doc->getParent(), &content());
  EXPECT_EQ(doc->getRefCount(), 1) << "only the content holds the view";
  for (SGFont* slot : doc->layout.fonts) EXPECT_EQ(slot, font);
  EXPECT_EQ(doc->layout.defaultText, 0xff000000u);
  EXPECT_EQ(doc->layout.defaultLink, 0xff007700u);
  EXPECT_EQ(doc->layout.defaultActiveLink, 0xff55ff55u);
  EXPECT_EQ(doc->color2, HelpBubble::TEXT_COLOUR);
  EXPECT_EQ(doc->shadowColour, PopupBubble::DEFAULT_COLOUR);
  EXPECT_EQ(doc->layout.buttonCallback.get(), help->docButtonCallback.get());
  EXPECT_FLOAT_EQ(content().getPreferredHeight(64), doc->getPreferredHeight(64));

  content().setRect(0, 0, 64, 40);
  content().layoutIfNeeded();
  EXPECT_FALSE(content().label.visible);
  EXPECT_FLOAT_EQ(doc->getWidth(), 64);
  EXPECT_FLOAT_EQ(doc->getHeight(), 40);

  // A callback set later reaches the view once the owner syncs it.
  help->docButtonCallback = GUIFunctionCallback::make([](const GUICallbackArg&, void*) {});
  EXPECT_NE(doc->layout.buttonCallback.get(), help->docButtonCallback.get());
  help->syncMenuCallback();
  EXPECT_EQ(doc->layout.buttonCallback.get(), help->docButtonCallback.get());

  // Plain text again: the document goes, the label shows it.
  help->setText("ok");
  EXPECT_EQ(content().docView, nullptr);
  content().layoutIfNeeded();
  EXPECT_TRUE(content().label.visible);
  EXPECT_EQ(content().label.getText(), "ok");
}

// The bubble drawn into the 64 × 64 test window: plain colours (its textures are not there).
class BubbleDrawing : public guitest::BubbleFixture {
 protected:
  void SetUp() override {
    BubbleFixture::SetUp();
    resizeRoot(glwindow::kWidth, glwindow::kHeight);
    window.begin();
  }
  void TearDown() override {
    window.end();
    BubbleFixture::TearDown();
  }
  // Draws a bubble of "ab" for a target at (x, y, 10, 6) and answers the bubble's rectangle.
  Rectf drawFor(float x, float y) {
    auto* help = new HelpBubble;
    help->setText("ab");
    auto* target = new PopupBubbleTarget(help);
    target->setRect(x, y, 10, 6);
    root->addChild(target);
    target->decref();
    for (int i = 0; i < 3; i++) {
      root->draw();
      guiRunCalls();
    }
    return help->getRect();
  }
  WindowDrawing window;
};

TEST_F(BubbleDrawing, BubbleIsDrawnBelowOrAboveItsTarget) {
  constexpr uint32_t kBubble = PopupBubble::DEFAULT_COLOUR & 0xffffff;
  struct Case {
    float targetY;
    bool below;
    const char* what;
  };
  for (const Case& c : {Case{5, true, "target at the top"}, Case{53, false, "target at the bottom"}}) {
    const Rectf r = drawFor(27, c.targetY);
    ASSERT_GT(r.width, 10) << c.what;
    ASSERT_GT(r.height, 10) << c.what;
    if (c.below) EXPECT_FLOAT_EQ(r.y, c.targetY + 6) << c.what;
    else EXPECT_FLOAT_EQ(r.y + r.height, c.targetY) << c.what;
    const int left = int(r.x), top = int(r.y), right = int(r.x + r.width) - 1, bottom = int(r.y + r.height) - 1;
    // The panel's corners are in the bubble colour, the window beside it is not.
    for (Vec2f p : {Vec2f{float(left + 1), float(top + 1)}, Vec2f{float(right - 1), float(bottom - 1)}})
      EXPECT_EQ(WindowDrawing::colourAt(int(p.x), int(p.y)), kBubble) << c.what << " inside at " << p.x << "," << p.y;
    EXPECT_EQ(WindowDrawing::colourAt(left - 2, (top + bottom) / 2), 0u) << c.what << " left of the bubble";
    EXPECT_EQ(WindowDrawing::colourAt(right + 2, (top + bottom) / 2), 0u) << c.what << " right of the bubble";
    // Beyond the bubble's far edge from the target nothing is drawn.
    const int beyond = c.below ? bottom + 2 : top - 2;
    EXPECT_EQ(WindowDrawing::colourAt((left + right) / 2, beyond), 0u) << c.what << " beyond the far edge";
    root->removeAllChildren();
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

}  // namespace
