// tests/desktop/gui/doc/gui_doc_layout_test.cpp - document layout on the box font: line breaking, spacing, alignment, colours, floats, tables, images, buttons and deep nesting.
#include "desktop/gui/doc/gui_doc_layout.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/controls/gui_image.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_function_callback.h"
#include "desktop/gui/doc/gui_doc_attributes.h"
#include "desktop/gui/doc/gui_doc_image_provider.h"
#include "desktop/gui/doc/gui_doc_node.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/texture_image.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/test_support.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A control that prefers a fixed size, as an image of a provider would.
class SizedControl : public GUIControl {
 public:
  SizedControl(float w, float h) : preferred{w, h} {}
  Vec2f getPreferredSize() override { return preferred; }
  Vec2f preferred;
};

// Answers every name of its prefix with a new 30 x 20 control, and counts the requests.
class BoxProvider : public GUIDocImageProvider {
 public:
  GUIControl* makeImage(const std::string& prefix, const std::string& name) override {
    // Recorded before the answer, so a refused name counts as a request too. The name "none"
    // yields null, which leads the layout to write [IMG] as text.
    requests.push_back(prefix + ":" + name);
    return name == "none" ? nullptr : new SizedControl(30, 20);
  }
  std::vector<std::string> requests;
};

// Every font slot holds the same box font, so headings and bold text measure like plain text and
// positions can be worked out by hand.
class DocLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    guiClearCalls();
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
    for (SGFont*& f : layout.fonts) f = font;
    layout.addImageProvider("t", &provider);
  }
  // The document and its laid-out content go first, then queued calls and cached textures. The
  // font is deleted last, as layout.fonts still points to it.
  void TearDown() override {
    layout.setDocument(nullptr);
    layout.clear();
    guiClearCalls();
    CTexture::clearCache();  // the looked-up textures of images and buttons
    font->deleteFont();
  }
  // The width has to be set before layout(), which breaks the lines against it. Each call replaces
  // the document, so fetch runs and controls anew afterwards.
  void lay(const char* markup, int width) {
    layout.setDocument(GUIDocNodeTag::parse(markup));
    layout.width = width;
    layout.layout();
  }
  // "y:x'text' x'text'" per line, lines joined by " | ".
  std::string lines() const {
    std::string out;
    for (const auto& l : layout.ownLines.lines) {
      if (!out.empty()) out += " | ";
      out += std::to_string(l->y) + ":";
      // A run is a start pointer and a length, so the copy has to be bounded by the length. The y
      // written above is the line's baseline, not its top.
      for (size_t i = 0; i < l->runs.size(); i++)
        out += (i ? " " : "") + std::to_string(l->runs[i].x) + "'" + std::string(l->runs[i].text, size_t(l->runs[i].length)) + "'";
    }
    return out;
  }
  // The pointers lead into the layout's own lines and hold only until the next layout.
  std::vector<GUIDocRun*> runs() {
    std::vector<GUIDocRun*> out;
    for (auto& l : layout.ownLines.lines)
      for (GUIDocRun& r : l->runs) out.push_back(&r);
    return out;
  }

  SGFont* font = nullptr;
  GUIDocLayout layout;
  BoxProvider provider;
};

// Every character, the space too, is 10 wide; lines are 10 high with the baseline 8 below their top.
TEST_F(DocLayout, BreaksLinesAndPlacesRuns) {
  struct Case {
    const char* markup;
    int width;
    const char* lines;
    const char* note;
  };
  // Expected places follow from the 10 wide characters. Width 55 holds five of them. "ab" is 20
  // wide, so centred in 100 it starts at (100 - 20) / 2 = 40 and right-aligned at 80. The
  // half-width division is 100 of 200, centred from 50. Table columns are 20 apart: two free ones
  // get (200 - 20) / 2 = 90 each, so the second starts at 110, while after a 50% cell it starts at
  // 120.
  const Case cases[] = {
      {"x", 100, "8:0'x'", "the first baseline moves down to the font's top"},
      {"abcdefgh", 55, "8:0'abcde' | 18:0'fgh'", "a long word is cut at the last character that fits"},
      {"ab cd ef", 55, "8:0'ab cd' | 18:0'ef'", "breaks at the last space"},
      {"ab cdefghij", 55, "8:0'ab' | 18:0'cdefg' | 28:0'hij'", "a word that does not fit starts a line"},
      {"a <b>b</b>", 100, "8:0'a' 20'b'", "one space between text nodes"},
      {"a<b> b</b>", 100, "8:0'a' 20'b'", "the space before a node"},
      {"<b>a</b> <b>b</b>", 100, "8:0'a' 20'b'", "white space alone between elements separates them"},
      {"aaaa&nbsp;bbbb", 75, "8:0'aaaa\xC2\xA0" "bb' | 18:0'bb'", "a no-break space never breaks"},
      {"a<br>b", 100, "8:0'a' | 18:0'b'", "a line break"},
      {"a<br><br>b", 100, "8:0'a' | 28:0'b'", "an empty line"},
      {"a<p>b", 100, "8:0'a' | 23:0'b'", "a paragraph begins half a line lower"},
      {"<h1>T</h1>x", 100, "10:0'T' | 25:0'x'", "a heading's space before and after"},
      {"<center>ab</center>", 100, "8:40'ab'", "a centred line"},
      {"<div align=right>ab</div>", 100, "15:80'ab'", "a division aligns its content, below 1.5 lines"},
      {"<center><div width=50%>ab</div></center>", 200, "15:50'ab'", "a half-width division in the middle"},
      {"<table><tr><td width=50%>a</td><td>b</td></tr></table>", 200, "8:0'a' 120'b'",
       "a cell's percentage is of the table's width, the other column takes the rest after a gap"},
      {"<table><tr><td>a<td>b<tr><td>c<td>d<td>e</table>", 200, "8:0'a' 110'b' | 18:0'c' 110'd'",
       "two free columns share the width; a later row shows the first row's number of cells"},
      {"<table><tr><td>a<br>a</td><td valign=bottom>b</td></tr></table>", 200, "8:0'a' | 18:0'a' 110'b'",
       "a bottom-aligned cell"},
      {"<ul><li>a</li></ul>", 100, "8:0'[IMG]' 50'\xC2\xA0' 60'a'", "a list item's bullet, here without its texture"},
      {"<img src=t:none>", 100, "8:0'[IMG]'", "an image no provider makes"},
  };
  // One layout serves all the cases, so a case also fails if something of the previous document is
  // left behind.
  for (const Case& c : cases) {
    lay(c.markup, c.width);
    EXPECT_EQ(lines(), c.lines) << c.note << ": " << c.markup;
  }
}

// No document counts as height 1, but a document of white space alone as 0; contentHeightOrOne()
// raises that to 1. Two lines of 10 make 20, and the width is that of the widest line, a single
// character.
TEST_F(DocLayout, ContentHeightOfNoDocumentOfBlankAndOfText) {
  layout.width = 100;
  layout.layout();
  EXPECT_EQ(layout.contentHeight, 1);
  EXPECT_EQ(layout.contentHeightOrOne(), 1);
  lay(" \n ", 100);
  EXPECT_EQ(layout.contentHeight, 0);
  EXPECT_EQ(layout.contentHeightOrOne(), 1);
  lay("a<br>b", 100);
  EXPECT_EQ(layout.contentHeight, 20);
  EXPECT_EQ(layout.contentWidth(), 10);
}

TEST_F(DocLayout, ColoursOfTextLinksAndAttributes) {
  struct Case {
    const char* text;
    uint32_t before, after;
    bool ok;
  };
  // Six digits get full alpha, eight bring their own. Text that fails to parse must leave the
  // colour as it was, which the start value 7 makes visible.
  const Case colours[] = {
      {"#ABCDEF", 7, 0xFFABCDEF, true}, {"#80ff0000", 7, 0x80FF0000, true}, {"red", 7, 7, false},
      {"#ABCDE", 7, 7, false},          {"#ABCDEFG", 7, 7, false},           {"#GGGGGG", 7, 7, false},
  };
  for (const Case& c : colours) {
    uint32_t v = c.before;
    EXPECT_EQ(parseDocColor(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.after) << c.text;
  }
  layout.text = 0xFF111111;
  layout.link = 0xFF222222;
  lay("<font color=#ABCDEF>a</font><font color=red>b</font><span color=#ABCDEF>c</span>"
      "<a href=\"button:3\">d</a><u linkcolor=#00ff00><a href=x>e</a></u><a href=y>f</a>",
      200);
  std::vector<GUIDocRun*> r = runs();
  ASSERT_EQ(r.size(), 6u);
  // In order: a has its font colour; "red" does not parse, so b falls back to the text colour;
  // color on a span has no effect; d takes the layout's link colour; e takes linkcolor, which
  // still holds for f after the closing tag.
  const uint32_t want[] = {0xFFABCDEF, 0xFF111111, 0xFF111111, 0xFF222222, 0xFF00FF00, 0xFF00FF00};
  for (size_t i = 0; i < r.size(); i++) EXPECT_EQ(r[i]->color, want[i]) << i;
  EXPECT_EQ(r[0]->link, nullptr);
  ASSERT_NE(r[3]->link, nullptr);
  EXPECT_EQ(*r[3]->link, "button:3");
  EXPECT_EQ(r[3]->decoration, 2);
  EXPECT_EQ(r[0]->decoration, 1);
  EXPECT_EQ(r[4]->decoration, 2);
}

TEST_F(DocLayout, LengthsBySuffix) {
  GUIDocLayoutState s;
  // The line runs from 10 to 210, so percentages are taken of 200, not of the right edge: 50% is
  // 100 and 5% is 10. One em is 10 here.
  s.left = 10;
  s.right = 210;
  s.font = font;
  struct Case {
    const char* text;
    float px;
  };
  // Text that is not a number, "nan" and a number too large to represent all give 0. Large finite
  // values are limited to 100000 in either direction, so later sums of positions stay in range.
  const Case cases[] = {{"50%", 100}, {"2em", 20}, {"10%%", 20}, {"12", 12}, {"7px", 7}, {"x", 0},
                        {"1e400", 0}, {"nan", 0}, {"1e9", 1e5f}, {"-1e9", -1e5f}, {"5%", 10}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(parseDocLength(c.text, s), c.px) << c.text;
  EXPECT_EQ(parseDocAlign("center"), 0);
  EXPECT_EQ(parseDocAlign(""), DOC_ALIGN_NONE);
}

TEST_F(DocLayout, TextFlowsBesideFloatsAndReturnsBelowThem) {
  lay("<img src=t:a align=left>aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp qqqq",
      200);
  std::vector<int> starts;
  for (auto& l : layout.ownLines.lines) starts.push_back(l->runs.front().x);
  // The line below the image's bottom plus a space keeps the narrowed start, then lines return to the margin.
  EXPECT_EQ(starts, (std::vector<int>{40, 40, 40, 40, 0, 0}));
  ASSERT_EQ(layout.ownLines.controls.size(), 1u);
  EXPECT_EQ(layout.ownLines.controls[0]->getRect().x, 0);
  EXPECT_EQ(layout.ownLines.controls[0]->getRect().y, 0);

  lay("<img src=t:a align=right>aaaa", 200);
  ASSERT_EQ(layout.ownLines.controls.size(), 1u);
  // The right edge less the image's width: 200 - 30.
  EXPECT_EQ(layout.ownLines.controls[0]->getRect().x, 170);

  lay("<img src=t:a align=left>a<br clear=both>b", 200);
  EXPECT_EQ(lines(), "8:40'a' | 38:0'b'") << "clear continues below the float (20 + one space)";
  // Beside the float 160 are free, more than the 100 asked for, so the break only ends the line
  // and the next baseline is 8 + 10 = 18.
  lay("<img src=t:a align=left>a<br clear=both clear_width=100>b", 200);
  EXPECT_EQ(lines(), "8:40'a' | 18:40'b'") << "room enough beside the float: no clearing";
}

TEST_F(DocLayout, ImagesAreSizedAndCachedPerNode) {
  lay("a<img src=t:a width=60>b", 300);
  ASSERT_EQ(layout.ownLines.controls.size(), 1u);
  GUIControl* image = layout.ownLines.controls[0];
  EXPECT_EQ(image->getRect().width, 60);
  // The provider's control is 30 x 20, so doubling the width to 60 doubles the height to 40.
  EXPECT_EQ(image->getRect().height, 40) << "the height keeps the aspect";
  EXPECT_EQ(image->getRect().x, 10);
  // The text's top is at (40 - 10) / 2 = 15 and its baseline 8 below that, at 23. The b follows
  // the image at 10 + 60 = 70.
  EXPECT_EQ(lines(), "23:0'a' 70'b'") << "the line is as tall as the image, text centred on it";
  layout.width = 100;
  layout.layout();
  EXPECT_EQ(layout.ownLines.controls[0], image) << "the same control at another width";
  // One request for two layouts: the node keeps its control, so a change of width does not ask the
  // provider again.
  EXPECT_EQ(provider.requests, (std::vector<std::string>{"t:a"}));
  lay("<img src=t:a width=500>", 100);
  EXPECT_EQ(layout.ownLines.controls[0]->getRect().width, 100) << "scaled down to the line";
  // The asked width of 500 is cut to the line's 100, and the height follows the aspect: 20 * 100 /
  // 30.
  EXPECT_EQ(layout.ownLines.controls[0]->getRect().height, 200.0f / 3);
}

// A 4 x 8 white texture cached under name.
void whiteTexture(const char* name) {
  TextureImage image;
  image.width = 4;
  image.height = 8;
  image.bytesPerPixel = 4;
  image.format = GL_RGBA;
  // Four bytes for each of the 32 pixels. The size here and the bound of the fill loop must change
  // together with the width, height and bytesPerPixel set above.
  image.pixels = static_cast<uint8_t*>(std::malloc(4 * 8 * 4));
  for (int i = 0; i < 4 * 8 * 4; i++) image.pixels[i] = 255;
  CTexture::setFromImage(name, image);
}

TEST_F(DocLayout, TexturesMakeImagesAndEveryListItemGetsItsOwnTintedBullet) {
  // The texture has to be cached before the layout runs; without it the bullets would be laid out
  // as [IMG] text and there would be no controls to check.
  whiteTexture("bullet");
  layout.text = 0xFF00FF00;
  layout.imageScale = 2;
  lay("<img src=bullet><ul><li>a</li><li>b</li></ul>", 200);
  ASSERT_EQ(layout.ownLines.controls.size(), 3u);
  auto* image = dynamic_cast<GUIImage*>(layout.ownLines.controls[0]);
  auto* first = dynamic_cast<GUIImage*>(layout.ownLines.controls[1]);
  auto* second = dynamic_cast<GUIImage*>(layout.ownLines.controls[2]);
  ASSERT_TRUE(image && first && second);
  // The texture is 4 wide and the scale is 2. The bullet's height below is 0.8 * 10 * 2 = 16.
  EXPECT_EQ(image->getRect().width, 8) << "the texture's size, scaled";
  EXPECT_EQ(image->color2, 0xFFFFFFFFu);
  EXPECT_NE(first, second);
  EXPECT_LT(first->getRect().y, second->getRect().y);
  EXPECT_EQ(first->color2, 0xFF00FF00u) << "tinted with the text colour";
  EXPECT_EQ(first->getRect().height, 16) << "0.8 em, scaled";
  // The tint is changed only while a bullet is made. Left changed, it would colour later images as
  // well.
  EXPECT_EQ(layout.imageTint, 0xFFFFFFFFu) << "restored";
}

// The user pointer is the test's id list, so that list must live as long as buttons can be
// clicked. The checks hold for buttons and image links alike: both report a plain id without an
// object.
void recordId(const GUICallbackArg& arg, void* ids) {
  EXPECT_EQ(arg.kind, GUICallbackArg::kPlain);
  EXPECT_EQ(arg.object, nullptr);
  static_cast<std::vector<int>*>(ids)->push_back(arg.id);
}

TEST_F(DocLayout, ButtonsAndImageLinksReportTheirIds) {
  std::vector<int> ids;
  layout.buttonCallback = GUIFunctionCallback::make(recordId, &ids);
  // Three sources of an id: the id attribute gives 7, the number after "button:" in the link gives
  // 9, and a button without an id reports 0.
  lay("<button id=7 width=80 height=30>Go</button> <a href=button:9><img src=t:a></a> <button>x</button>", 300);
  ASSERT_EQ(layout.ownLines.controls.size(), 3u);
  auto* first = dynamic_cast<GUIButton*>(layout.ownLines.controls[0]);
  auto* second = dynamic_cast<GUIButton*>(layout.ownLines.controls[1]);
  auto* third = dynamic_cast<GUIButton*>(layout.ownLines.controls[2]);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->label.getText(), "Go");
  EXPECT_EQ(first->getRect().width, 80);
  EXPECT_NE(dynamic_cast<SizedControl*>(second->content), nullptr) << "the image is the link button's content";
  EXPECT_EQ(second->states[GUIButton::PRESSED].backgroundColour, layout.activeLink);
  for (GUIButton* b : {first, second, third}) {
    // Makes the click report during the call itself, so the ids can be compared right after the
    // loop without running the call queues.
    b->immediateCallbacks = true;
    b->click(nullptr);
  }
  EXPECT_EQ(ids, (std::vector<int>{7, 9, 0}));
  // Calls the layout directly, with no button involved: the second argument is what reaches the
  // callback as the id.
  layout.buttonActivated(GUICallbackArg(), 42);
  EXPECT_EQ(ids.back(), 42);
}

TEST_F(DocLayout, ButtonColoursComeFromItsAttributes) {
  lay("<button bgcolor=#336699 color=#80102030 padding=4>Go</button>", 300);
  // at() throws when the layout made no control, where an index would read past the end.
  auto* b = dynamic_cast<GUIButton*>(layout.ownLines.controls.at(0));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->states[GUIButton::NORMAL].backgroundColour, 0xFF336699u);
  // Pressed colours keep the RGB part and halve the alpha, rounding down: 0xFF becomes 0x7F here,
  // and the label's 0x80 becomes 0x40 below.
  EXPECT_EQ(b->states[GUIButton::PRESSED].backgroundColour, 0x7F336699u);
  EXPECT_EQ(b->states[GUIButton::NORMAL].labelColour, 0x80102030u);
  EXPECT_EQ(b->states[GUIButton::PRESSED].labelColour, 0x40102030u);
  EXPECT_EQ(b->label.marginLeft, 4);
}

// Two separate limits are tried with 100000 levels. The parser stops nesting but keeps the text,
// so "deep" still appears; a tree that does not come from the parser has to be stopped by the
// layout itself.
TEST_F(DocLayout, NestingBeyondTheDepthLimitIsLeftOut) {
  std::string markup;
  for (int i = 0; i < 100000; i++) markup += "<b>";
  markup += "deep";
  lay(markup.c_str(), 100);
  EXPECT_EQ(lines(), "8:0'deep'") << "the parser keeps the text at the limit";

  // A tree built by code may be deeper; the layout stops at the limit.
  auto* root = new GUIDocNodeTag;
  // t walks down to the innermost node, while root stays at the top, since the whole tree is
  // handed over through it.
  GUIDocNodeTag* t = root;
  for (int i = 0; i < 100000; i++) {
    auto* c = new GUIDocNodeTag("div");
    t->addChild(c);
    t = c;
  }
  t->addChild(new GUIDocNodeText("deep"));
  // Added after the deep chain, so it comes later in the document. Finding it as the last run
  // shows that the layout skips the part that is too deep and carries on with what follows.
  root->addChild(new GUIDocNodeText("top"));
  // The capture has to exist before layout() runs, as the warning is written during that call.
  LogCapture log;
  layout.setDocument(root);
  layout.width = 100;
  layout.layout();
  EXPECT_TRUE(log.has("GUIDocLayout", "layoutNode", LOG_WARN, "nested deeper than"));
  ASSERT_FALSE(runs().empty());
  EXPECT_EQ(std::string(runs().back()->text, size_t(runs().back()->length)), "top");
}

TEST_F(DocLayout, WithoutABaseFontNothingIsLaidOut) {
  // Only the first slot is emptied and the others keep the font, so this slot alone decides
  // whether anything is laid out. TearDown still deletes the font through the fixture's own
  // pointer.
  layout.fonts[0] = nullptr;
  LogCapture log;
  lay("text", 100);
  EXPECT_TRUE(layout.ownLines.empty());
  EXPECT_TRUE(log.has("GUIDocLayout", "layout", LOG_ERROR));
}

}  // namespace
