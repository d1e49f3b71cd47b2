// tests/desktop/app/app_screen_controls_test.cpp - the screen's own controls at fixed sizes: bars, button insets, view margins, document messages.
#include "desktop/app/dummy_mobi_view3df.h"
#include "desktop/app/gui_button_automatic_margin.h"
#include "desktop/app/inner_view.h"
#include "desktop/app/mobi_view3df.h"
#include "desktop/app/popup_manager2.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/doc/gui_doc_view.h"
#include "tests/desktop/gui/gui_test_support.h"
#include <algorithm>
#include <vector>

namespace {

using guitest::GUIFixture;

using AppScreenControls = GUIFixture;

TEST_F(AppScreenControls, TheBarsTakeFifteenPercentOfTheShorterSideAndNoLessThanTheMinimum) {
  // The minimum is a length in centimetres, so its pixels depend on the test screen's scale. The
  // expected heights take the larger of the two values instead of assuming which one wins.
  const float minimum = guiCmToPixels(InnerView::MIN_BAR_CM);
  struct Case {
    float w, h, bar;
  };
  // 15 percent of the shorter side: 0.15 x 1000 = 150 in both orientations, and 0.15 x 80 = 12 for
  // the small view.
  const Case cases[] = {{2000, 1000, std::max(150.0f, minimum)},
                        {1000, 2000, std::max(150.0f, minimum)},
                        {100, 80, std::max(12.0f, minimum)}};
  for (const Case& c : cases) {
    InnerView view;
    view.setRect(0, 0, c.w, c.h);
    view.layoutIfNeeded();
    EXPECT_FLOAT_EQ(view.topBar.getRect().height, c.bar) << c.w << " x " << c.h;
    EXPECT_FLOAT_EQ(view.topBar.getRect().y, 0);
    EXPECT_FLOAT_EQ(view.bottomBar.getRect().y, c.h - c.bar);
    EXPECT_FLOAT_EQ(view.bottomBar.getRect().width, c.w);
  }
  InnerView view;
  auto* banner = new GUIControl();
  view.setBanner(banner, nullptr);
  // The view holds its own reference to the banner, which keeps it alive for the check below once
  // the test has given up its own.
  banner->decref();
  view.setRect(0, 0, 2000, 1000);
  view.layoutIfNeeded();
  EXPECT_FLOAT_EQ(banner->getRect().height, view.topBar.getRect().height) << "the banner over the top bar";
}

TEST_F(AppScreenControls, AutomaticMarginsGrowWithTheButtonsHeight) {
  auto* button = new GUIButtonAutomaticMargin();
  root->addChild(button);
  button->decref();
  button->setRect(0, 0, 50, 50);
  button->layoutIfNeeded();
  EXPECT_EQ(button->insets.bottom, 10) << "int(50 x 0.2)";
  // The left and right insets are a tenth of the height, also cut to whole pixels: 5 for 50 and 3
  // for 33.
  EXPECT_EQ(button->insets.left, 5);
  EXPECT_EQ(button->insets.right, 5);
  EXPECT_EQ(button->insets.top, 0);
  button->setRect(0, 0, 50, 33);
  button->layoutIfNeeded();
  EXPECT_EQ(button->insets.bottom, 6) << "6.6 truncated";
  EXPECT_EQ(button->insets.left, 3);
}

TEST_F(AppScreenControls, TheViewsKeepTheirOverlaysInsideTheMargins) {
  // Declared before the view, which refers to them by pointer, so that they are destroyed after
  // it.
  GUIControl group, inner;
  MobiView3DF view;
  view.overlays.scriptGroup = &group;
  view.overlays.inner = &inner;
  view.setRect(0, 0, 300, 200);
  view.setMargins(GUIMargins{10, 20, 30, 40});
  view.layoutIfNeeded();
  for (GUIControl* c : {&group, &inner}) {
    EXPECT_EQ(c->getRect().x, 10);
    EXPECT_EQ(c->getRect().y, 20);
    // 300 - 10 - 30 = 260 across and 200 - 20 - 40 = 140 down.
    EXPECT_EQ(c->getRect().width, 260);
    EXPECT_EQ(c->getRect().height, 140);
  }
}

// Records the sizes the placeholder reports.
class SizeRecorder : public View3DF::ResizeCallback {
 public:
  // Copies both numbers out, since the pointer is only an argument of the call.
  void call(const int* size) override { sizes.push_back({size[0], size[1]}); }
  std::vector<std::pair<int, int>> sizes;
};

TEST_F(AppScreenControls, ThePlaceholderReportsEachNewSizeOnce) {
  DummyMobiView3DF view;
  auto* recorder = new SizeRecorder();
  view.resizeListeners.add(recorder);
  for (float w : {100.0f, 100.0f, 120.0f}) {
    view.setRect(0, 0, w, 50);
    // Forces a layout even where the rectangle is unchanged. The second 100 therefore passes
    // through the layout again and must be held back by the view's own comparison of sizes.
    view.setNeedsLayout();
    view.layoutIfNeeded();
  }
  EXPECT_EQ(recorder->sizes, (std::vector<std::pair<int, int>>{{100, 50}, {120, 50}}));
  recorder->decref();
}

TEST_F(AppScreenControls, MarkupMessagesBecomeDocumentsAndOtherTextsStayPlain) {
  PopupManager2 popups;
  struct Case {
    const char* text;
    bool document;
  };
  for (const Case& c : {Case{"<b>Hello</b>", true}, Case{"<", true}, Case{"Hello <b>", false}, Case{"", false},
                        Case{" <b>", false}}) {
    // Only the very first character decides: a lone "<" makes a document, a leading space or an
    // empty text does not. A null result stands for plain text; otherwise the caller owns a
    // reference and releases it below.
    GUIControl* content = popups.contentForMessage(c.text);
    EXPECT_EQ(content != nullptr, c.document) << '"' << c.text << '"';
    if (!content) continue;
    auto* doc = dynamic_cast<GUIDocView*>(content);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->layout.text, PopupManager2::DOCUMENT_TEXT_COLOR);
    content->decref();
  }
}

}  // namespace
