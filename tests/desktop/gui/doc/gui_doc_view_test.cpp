// tests/desktop/gui/doc/gui_doc_view_test.cpp - the document view: empty texts, link taps and their reach, button and web links, colours, alignment, preferred sizes and drawing.
#include "desktop/gui/doc/gui_doc_view.h"

#include "desktop/gui/core/gui_clip_stack.h"
#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/doc/gui_doc_node.h"
#include "desktop/gui/doc/gui_doc_view_inner_scroll.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "desktop/render/texture/c_texture.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/test_support.h"
#include <string>
#include <vector>

namespace {

using guitest::GUIFixture;

// The hooks below write to these globals, which outlive a single test, so SetUp has to empty them.
std::vector<int> reportedIds;
std::vector<std::string> openedUrls;
std::vector<int> sounds;

void recordId(const GUICallbackArg& arg, void*) { reportedIds.push_back(arg.id); }
int recordUrl(const std::string& url) {
  openedUrls.push_back(url);
  return 0;
}
void recordSound(int kind) { sounds.push_back(kind); }

// A document view filling the 200 x 100 root, on the box font (10 pixels a character and a line).
class DocView : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    guiResetScreenScale();
    guiSetScreenScale(200, 100, 254);  // 100 pixels a centimetre
    reportedIds.clear();
    openedUrls.clear();
    sounds.clear();
    guiServices().openURL = recordUrl;
    guiServices().soundHook = recordSound;
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
    view = new GUIDocView;
    // Every font slot gets the same box font, so a run measures 10 pixels a character whichever
    // slot its style selects.
    for (SGFont*& f : view->layout.fonts) f = font;
    view->layout.buttonCallback = GUIFunctionCallback::make(recordId);
    view->setRect(0, 0, 200, 100);
    root->addChild(view);
    // The root holds its own reference from addChild, so the view pointer stays usable for as long
    // as the view remains in the tree.
    view->decref();
  }
  void TearDown() override {
    guiResetScreenScale();
    GUIFixture::TearDown();
    CTexture::clearCache();
    // The font goes last, because the view's layout keeps pointing to it until the base fixture
    // has torn down.
    font->deleteFont();
  }
  // Setting the text alone does not give the tests a layout to read; the draw brings it up to
  // date. Tests that need another size call layoutForSize instead.
  void show(const std::string& markup) {
    view->setText(markup);
    root->draw();
  }
  void tap(float x, float y) {
    begin(1, x, y);
    end(1, x, y);
    // A button link only queues its report, so without this call reportedIds would still be empty
    // after a tap.
    guiRunCalls();
  }
  // The first run with a link, in content coordinates.
  Rectf linkRect() {
    // The result can serve directly as a touch position only because the view sits at the origin
    // and is not scrolled.
    for (auto& l : view->layout.ownLines.lines)
      for (GUIDocRun& r : l->runs)
        if (r.link) return r.rect(l->y);
    // ADD_FAILURE marks the test as failed but does not stop it, so an empty rectangle is returned
    // to the caller.
    ADD_FAILURE() << "no link";
    return {};
  }

  SGFont* font = nullptr;
  GUIDocView* view = nullptr;
};

TEST_F(DocView, AnEmptyTextLeavesAOnePixelContent) {
  show("some text");
  EXPECT_EQ(view->getContentSize().y, 10);
  show("");
  EXPECT_EQ(view->layout.document, nullptr);
  EXPECT_EQ(view->getContentSize().y, 1);
}

TEST_F(DocView, WithoutFontsOfItsOwnItTakesTheGUIsDefaultFont) {
  // SetUp filled these slots; with them empty the layout has to fall back to defaultGuiFont.
  for (SGFont*& f : view->layout.fonts) f = nullptr;
  SGFont* saved = defaultGuiFont;
  defaultGuiFont = font;
  LogCapture log;
  show("some text");
  EXPECT_FALSE(view->layout.ownLines.empty());
  EXPECT_EQ(view->getContentSize().y, 10) << "one line of the default font";
  EXPECT_TRUE(log.entries().empty());
  defaultGuiFont = nullptr;
  view->setText("other text");
  // Lays out without drawing, so the missing font is met by the layout itself.
  view->layoutForSize(150, 100);
  EXPECT_TRUE(view->layout.ownLines.empty());
  EXPECT_TRUE(log.has("GUIDocLayout", "layout", LOG_ERROR, "no default GUI font")) << "nothing to draw with is said";
  // The default font is a global shared with other tests, so it has to be put back.
  defaultGuiFont = saved;
}

TEST_F(DocView, ATapReachesALinkUpTo035CentimetresAway) {
  show("aaaa <a href=\"button:5\">link</a>");
  const Rectf r = linkRect();
  // "aaaa " is five characters, so the link starts at 50 and its four characters end at 90. With
  // 100 pixels a centimetre the reach ends at 125: the tap at 130 misses and the one at 120 hits.
  EXPECT_EQ(r.x, 50);
  EXPECT_EQ(r.width, 40);
  tap(r.x + r.width + guiCmToPixels(0.4f), r.y + 5);
  EXPECT_TRUE(reportedIds.empty()) << "0.4 cm beside the link";
  tap(r.x + r.width + guiCmToPixels(0.3f), r.y + 5);
  EXPECT_EQ(reportedIds, std::vector<int>{5}) << "0.3 cm beside the link";
  // A single sound after two taps shows that the missed one was silent too.
  EXPECT_EQ(sounds, std::vector<int>{3});
  tap(r.x + 2, r.y + 2);
  EXPECT_EQ(reportedIds, (std::vector<int>{5, 5})) << "on the link";
}

TEST_F(DocView, APressShowsTheHighlightAndADragGivesItUp) {
  show("<a href=\"button:1\">link</a>");
  const Rectf r = linkRect();
  begin(1, r.x + 5, r.y + 5);
  ASSERT_NE(view->docContent->highlight, nullptr);
  EXPECT_TRUE(view->docContent->highlight->visible);
  EXPECT_EQ(view->docContent->highlight->color, view->layout.activeLink);
  EXPECT_NE(view->docContent->pressedRun, nullptr);
  // Moves 20 pixels down, past the bottom of the 10-pixel line. The press is given up during the
  // move already, so lifting the finger there finds nothing to report.
  move(1, r.x + 5, r.y + 25);
  EXPECT_EQ(view->docContent->pressedRun, nullptr);
  EXPECT_FALSE(view->docContent->highlight->visible);
  end(1, r.x + 5, r.y + 25);
  guiRunCalls();
  EXPECT_TRUE(reportedIds.empty());
}

TEST_F(DocView, ButtonLinksReportAtTheNextRedrawAndOnlyWebLinksLeave) {
  view->activateLink("button:42");
  EXPECT_TRUE(reportedIds.empty()) << "not at once";
  guiRunCalls();
  EXPECT_EQ(reportedIds, std::vector<int>{42});
  view->activateLink("button:x");
  guiRunCalls();
  // Text after "button:" that is not a number still reports, with the id 0.
  EXPECT_EQ(reportedIds, (std::vector<int>{42, 0}));

  LogCapture log;
  for (const char* url : {"http://example.org/a", "HTTPS://example.org/b"}) view->activateLink(url);
  // The scheme is matched without regard to case, and the address is handed on unchanged.
  EXPECT_EQ(openedUrls, (std::vector<std::string>{"http://example.org/a", "HTTPS://example.org/b"}));
  for (const char* target : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b", "http:/x", "/tmp/x", ""})
    view->activateLink(target);
  EXPECT_EQ(openedUrls.size(), 2u);
  EXPECT_TRUE(log.has("GUIDocView", "activateLink", LOG_WARN, "file:///etc/passwd"));
}

TEST_F(DocView, ANewDocumentResetsTheColoursBeforeItsOwnApply) {
  show("<body text=#102030 link=#112233 alink=#445566 bgcolor=#778899>x</body>");
  EXPECT_EQ(view->layout.text, 0xFF102030u);
  EXPECT_EQ(view->layout.link, 0xFF112233u);
  EXPECT_EQ(view->layout.activeLink, 0xFF445566u);
  EXPECT_EQ(view->color, 0u) << "the background only with its flag";
  // A text without a body tag has no colours of its own; anything left over from the previous
  // document would show here.
  show("y");
  EXPECT_EQ(view->layout.text, view->layout.defaultText);
  EXPECT_EQ(view->layout.link, view->layout.defaultLink);
  EXPECT_EQ(view->layout.activeLink, view->layout.defaultActiveLink);

  // Assigning this one flag replaces the set in use so far, so the link colour of the next markup
  // is ignored while its background is taken.
  view->rootAttributeFlags = GUIDocView::ROOT_BGCOLOR;
  view->layout.defaultBackground = 0xFF000001;
  show("<body bgcolor=#778899 link=#112233>x</body>");
  EXPECT_EQ(view->color, 0xFF778899u);
  EXPECT_EQ(view->layout.link, view->layout.defaultLink);
  show("y");
  EXPECT_EQ(view->color, 0xFF000001u);
}

TEST_F(DocView, VerticalAlignmentMovesAShortDocumentOnly) {
  std::string tenLines;
  for (int i = 0; i < 10; i++) tenLines += "a<br>";
  view->verticalAlignment = 0;
  view->setText(tenLines);
  view->layoutForSize(200, 300);
  // The <br> after the last "a" opens no eleventh line: ten lines of 10 pixels make 100.
  EXPECT_EQ(view->layout.contentHeight, 100);
  // Half of the free height, (300 - 100) / 2. The first baseline follows at 100 + 8, the font's
  // ascent, and the content size is the offset plus the text, 200.
  EXPECT_EQ(view->verticalOffset, 100);
  EXPECT_EQ(view->layout.ownLines.lines.front()->y, 108);
  EXPECT_EQ(view->getContentSize().y, 200);
  view->layoutForSize(200, 400);
  // (400 - 100) / 2 + 8 = 158, while the width, and with it the wrapping, is unchanged.
  EXPECT_EQ(view->layout.ownLines.lines.front()->y, 158) << "the height alone moves the lines";
  view->layoutForSize(200, 50);
  // Half of 50 - 100 would be negative and push the first lines out of reach, so the offset stops
  // at 0.
  EXPECT_EQ(view->verticalOffset, 0) << "a taller document stays at the top";
  EXPECT_EQ(view->layout.ownLines.lines.front()->y, 8);
}

TEST_F(DocView, PreferredSizeMeasuresTheWidestLine) {
  view->setText("ab cd<br>e");
  // "ab cd" is five characters or 50 pixels, and the result is one pixel more.
  EXPECT_EQ(view->getPreferredWidth(), 51);
  const Vec2f s = view->getPreferredSize();
  EXPECT_EQ(s.x, 51);
  EXPECT_EQ(s.y, 20);
  // 25 pixels hold two characters, so "ab", "cd" and "e" take a line each.
  EXPECT_EQ(view->getPreferredHeight(25), 30) << "narrower: the words wrap";
  root->draw();
  // Measuring lays the document out at other widths, so the draw must not reuse what the last
  // measurement left behind.
  EXPECT_EQ(view->layout.width, 200) << "laid out again for its own width";
}

// Over a black window: the runs in their colour, fully opaque; nothing for lines above the visible top.
class DocViewDrawing : public guitest::OnWindow<DocView> {
 protected:
  void SetUp() override {
    OnWindow::SetUp();
    view->setRect(0, 0, 200, 100);
  }
};

TEST_F(DocViewDrawing, RunsAreDrawnInTheirColour) {
  view->layout.defaultText = 0x40FF0000;  // the alpha is forced opaque
  view->setText("ab<br><font color=#00ff00>c</font>");
  root->draw();
  // A box glyph fills columns 0 to 8 of its 10 pixels, so x = 3 and x = 13 lie well inside the
  // first two characters. Were the alpha of 0x40 blended over black, the red would come out much
  // darker.
  EXPECT_EQ(WindowDrawing::colourAt(3, 4), 0xFF0000u) << "'a'";
  EXPECT_EQ(WindowDrawing::colourAt(13, 4), 0xFF0000u) << "'b'";
  EXPECT_EQ(WindowDrawing::colourAt(3, 14), 0x00FF00u) << "'c'";
  EXPECT_EQ(WindowDrawing::colourAt(30, 4), 0u) << "beside the text";
  EXPECT_EQ(WindowDrawing::colourAt(13, 14), 0u) << "beside 'c'";
}

TEST_F(DocViewDrawing, ALineWhoseBaselineIsAboveTheVisibleTopIsNotDrawn) {
  view->layout.defaultText = 0xFFFF0000;
  view->setRect(0, 0, 200, 10);
  view->setText("ab<br>cd");
  root->draw();
  view->scrollTo(false, nullptr, {0, -9}, 0);  // the first baseline (8) is above the top, its last row would show
  // Clears the pixels of the first draw; otherwise its red would still be in row 0 and the check
  // would fail.
  glClear(GL_COLOR_BUFFER_BIT);
  root->draw();
  // Scrolled by 9, the first line covers rows -9 to 0 and its baseline lies at -1, so the whole
  // line is skipped. The second line covers rows 1 to 10, which puts row 5 inside it.
  EXPECT_EQ(WindowDrawing::colourAt(3, 0), 0u) << "the first line's lowest row";
  EXPECT_EQ(WindowDrawing::colourAt(3, 5), 0xFF0000u) << "the second line";
}

}  // namespace
