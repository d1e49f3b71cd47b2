// tests/desktop/gui/navigation/gui_navigation_bar_test.cpp - the navigation bar's titles, back button, wings and side controls, laid out and drawn under Mesa.
#include "desktop/gui/navigation/gui_navigation_bar.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/navigation/gui_navigation_item.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/texture_image.h"
#include "tests/desktop/gui/gui_box_font.h"
#include "tests/desktop/gui/gui_test_support.h"
#include "tests/desktop/gui/gui_window_drawing.h"
#include "tests/desktop/render/gl_window_environment.h"
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using guitest::GUIFixture;

// A square texture of one colour (rgba bytes), cached under name.
void solidTexture(const char* name, uint32_t rgba) {
  TextureImage image;
  image.width = image.height = 4;
  image.bytesPerPixel = 4;
  image.format = GL_RGBA;
  image.pixels = static_cast<uint8_t*>(std::malloc(4 * 4 * 4));
  for (int i = 0; i < 16; i++)
    for (int c = 0; c < 4; c++) image.pixels[i * 4 + c] = uint8_t(rgba >> (24 - 8 * c));
  CTexture::setFromImage(name, image);
}

// A side control of a fixed preferred size that records the margins it is given.
class SideControl : public GUIControl, public GUIMarginHandling {
 public:
  explicit SideControl(Vec2f preferred) : preferred(preferred) {}
  Vec2f getPreferredSize() override { return preferred; }
  void setMargins(const GUIMargins& m) override {
    marginCalls++;
    given = m;
  }
  Vec2f preferred;
  int marginCalls = 0;
  GUIMargins given{1, 1, 1, 1};
};

// At 127 dpi a centimetre is 50 pixels: the row is int((25 + 10) / 2) = 17
// high with the box font's line height of 10, and the bar 35 (the default
// text size of 0.7 cm beats the font).
class NavigationBar : public GUIFixture {
 protected:
  void SetUp() override {
    GUIFixture::SetUp();
    savedTextSize = guiDefaultTextSize;
    guiResetScreenScale();
    guiSetScreenScale(300, 100, 127);
    font = guitest::boxGuiFont();
    ASSERT_NE(font, nullptr);
    solidTexture("navbar", 0xffffffff);
    solidTexture("backbutton", 0xffffffff);
    solidTexture("close-icon", 0xff0000ff);
    style.smallFont = style.largeFont = font;
    bar = new GUINavigationBar(style);
    bar->setRect(0, 0, 300, 35);
    root->addChild(bar);
    bar->decref();
  }
  void TearDown() override {
    GUIFixture::TearDown();
    CTexture::clearCache();
    font->deleteFont();
    guiResetScreenScale();
    guiDefaultTextSize = savedTextSize;
  }
  void layOut() { bar->layoutIfNeeded(); }

  float savedTextSize = 0;
  SGFont* font = nullptr;
  GUINavigationBarStyle style;
  GUINavigationBar* bar = nullptr;
};

std::vector<float> asList(const Rectf& r) { return {r.x, r.y, r.width, r.height}; }

TEST_F(NavigationBar, MetricsFollowTheFontsAndTheScreen) {
  EXPECT_EQ(bar->computeRowHeight(), 17);
  EXPECT_EQ(bar->rowHeight, 17);
  EXPECT_EQ(bar->getPreferredSize().x, 105);
  EXPECT_EQ(bar->getPreferredSize().y, 35);
  EXPECT_EQ(bar->barOverlap(), 18);
  // The back button sounds its own kind; the wings and the row picture share the bar picture.
  EXPECT_EQ(bar->backButton.soundKind, 9);
  EXPECT_EQ(bar->getBackButton(), &bar->backButton);
  ASSERT_NE(bar->background.texture.texture, nullptr);
  EXPECT_EQ(bar->background.texture.texture->name, "navbar");
  EXPECT_EQ(bar->leftWing.polygon.texture.texture, bar->background.texture.texture);
  EXPECT_TRUE(bar->leftWing.mirrored);
  EXPECT_FALSE(bar->rightWing.mirrored);
  EXPECT_EQ(bar->background.sliceSize, 6);  // int(0.4 × 17)
  EXPECT_EQ(bar->background.overlay.texture, nullptr);
}

TEST_F(NavigationBar, OverlayRunsOnAcrossTheWholeBar) {
  style.overlayImage = "navbar-overlay";
  auto* overlaid = new GUINavigationBar(style);
  for (GUIImage* image : {static_cast<GUIImage*>(&overlaid->background), &overlaid->leftWing.image,
                          static_cast<GUIImage*>(&overlaid->rightWing.polygon)}) {
    ASSERT_NE(image->overlay.texture, nullptr);
    EXPECT_EQ(image->overlay.texture->name, "navbar-overlay");
    EXPECT_EQ(image->overlayReference, overlaid);
  }
  overlaid->decref();
}

TEST_F(NavigationBar, TitlesShowTheTextBeforeTheirColon) {
  struct Case {
    const char *title, *shown;
  };
  const Case cases[] = {{"Options:advanced", "Options"}, {"Options", "Options"}, {":hidden", ""}, {"", ""},
                        {"a:b:c", "a"}};
  for (const Case& c : cases) {
    EXPECT_EQ(GUINavigationBar::textBeforeColon(c.title), c.shown) << c.title;
    bar->setItem(0, c.title, "Back:more", nullptr, nullptr);
    EXPECT_EQ(bar->titleLabel.getText(), c.shown) << c.title;
    EXPECT_EQ(bar->shadowLabel.getText(), c.shown) << c.title;
    EXPECT_EQ(bar->backButton.label.getText(), "Back") << c.title;
  }
}

TEST_F(NavigationBar, BackTitlesGiveTextIconOrNoBackButton) {
  struct Case {
    std::string backTitle;
    bool visible, text, icon, background;
    const char* note;
  };
  const Case cases[] = {
      {"Menu", true, true, false, true, "text"},
      {std::string(1, '\x1A') + "close-icon", true, false, true, false, "icon only"},
      {"", false, false, false, false, "none"},
      {std::string(1, '\x1A') + "no-such-icon", false, false, false, false, "icon not loaded"},
  };
  for (const Case& c : cases) {
    bar->setItem(0, "Title", c.backTitle, nullptr, nullptr);
    layOut();
    GUIButton& b = bar->backButton;
    EXPECT_EQ(b.visible, c.visible) << c.note;
    EXPECT_EQ(b.label.getText().empty(), !c.text) << c.note;
    EXPECT_EQ(b.icon.visible, c.icon) << c.note;
    for (int s : {GUIButton::NORMAL, GUIButton::PRESSED}) {
      EXPECT_EQ(b.states[s].texture.texture != nullptr, c.background) << c.note;
      EXPECT_EQ(b.states[s].backgroundColour != 0, c.background) << c.note;
    }
    EXPECT_EQ(bar->leftWing.visible, c.visible) << c.note;
    if (c.icon) {
      EXPECT_EQ(b.getRect().y, 0) << c.note;
      EXPECT_EQ(b.getHeight(), 35) << "as high as the bar";
    }
  }
  bar->setItem(0, "Title", "Menu", nullptr, nullptr);
  EXPECT_EQ(bar->backButton.states[GUIButton::NORMAL].backgroundColour, style.backColor);
  EXPECT_EQ(bar->backButton.states[GUIButton::PRESSED].backgroundColour, style.backPressedColor);
  EXPECT_EQ(bar->backButton.states[GUIButton::NORMAL].texture.texture->name, "backbutton");
}

TEST_F(NavigationBar, BackButtonAndWingsShareTheBarWithTheTitle) {
  bar->setItem(0, "Title", "Back", nullptr, nullptr);
  layOut();
  const Rectf back = bar->backButton.getRect();
  EXPECT_EQ(back.x, 0);
  EXPECT_LE(back.width, 90) << "at most int(0.3 × 300)";
  EXPECT_EQ(back.y, std::trunc((35 - back.height) / 2));
  // The left wing reaches the curve's width (35 − 17) past the button.
  EXPECT_EQ(asList(bar->leftWing.getRect()), (std::vector<float>{0, 0, back.width + 18, 35}));
  EXPECT_FALSE(bar->rightWing.visible);
  const float a = back.width + 18;
  EXPECT_EQ(asList(bar->background.getRect()), (std::vector<float>{a, 0, 300 - a, 17}));
  EXPECT_EQ(asList(bar->titleLabel.getRect()), (std::vector<float>{a, 0, 300 - a, 17}));
  EXPECT_EQ(asList(bar->shadowLabel.getRect()), (std::vector<float>{a + 1, 1, 300 - a, 17})) << "k = int(10 × 0.05 + 1)";
}

TEST_F(NavigationBar, RightControlAloneKeepsTheTitleCentred) {
  auto* right = new SideControl({20, 10});
  bar->setItem(0, "Title", "", right, nullptr);
  layOut();
  EXPECT_FALSE(bar->backButton.visible);
  EXPECT_FALSE(bar->leftWing.visible);
  ASSERT_TRUE(bar->rightWing.visible);
  // Scaled to the bar's height: 20 × 3.5 = 70 wide; the wing adds the curve of 18.
  EXPECT_EQ(asList(right->getRect()), (std::vector<float>{300 - 88 + 18, 0, 70, 35}));
  EXPECT_EQ(asList(bar->rightWing.getRect()), (std::vector<float>{212, 0, 88, 35}));
  EXPECT_EQ(asList(bar->titleLabel.getRect()), (std::vector<float>{88, 0, 300 - 176, 17}));
  EXPECT_EQ(asList(bar->background.getRect()), (std::vector<float>{0, 0, 212, 17}));
  EXPECT_EQ(right->marginCalls, 1);
  EXPECT_EQ(right->given.left + right->given.top + right->given.right + right->given.bottom, 0);
  right->decref();
}

TEST_F(NavigationBar, LeftControlHalvesTheRoomOfTheBackButton) {
  auto* left = new SideControl({200, 10});
  bar->setItem(0, "Title", "A rather long back title", nullptr, left);
  layOut();
  const Rectf back = bar->backButton.getRect();
  EXPECT_LE(back.width, 45) << "int(0.3 × 300) / 2";
  EXPECT_EQ(asList(left->getRect()), (std::vector<float>{back.x + back.width, 0, 45, 35}));
  EXPECT_EQ(bar->leftWing.getWidth(), back.width + 45 + 18);
  left->decref();
}

TEST_F(NavigationBar, SideControlsAreReplacedByTheNextItem) {
  auto* first = new SideControl({10, 10});
  auto* second = new SideControl({10, 10});
  bar->setItem(0, "One", "", first, second);
  EXPECT_EQ(first->getParent(), bar);
  EXPECT_EQ(second->getParent(), bar);
  EXPECT_EQ(bar->getChildren().back(), second) << "left after right, above the bar's own children";
  // The same control again stays; a null one only removes the old.
  bar->setItem(0, "Two", "", first, nullptr);
  EXPECT_EQ(first->getParent(), bar);
  EXPECT_EQ(second->getParent(), nullptr);
  EXPECT_EQ(bar->leftControl, nullptr);
  bar->setItem(0, "Three", "", nullptr, nullptr);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(bar->rightControl, nullptr);
  EXPECT_EQ(bar->getChildren().size(), 7u);
  first->decref();
  second->decref();
}

// An item that counts the calls for its side controls.
class Item : public GUINavigationItem {
 public:
  std::string getTitle() override { return "item"; }
  GUIControl* rightBarControl(const Vec2f& size) override {
    asked = size;
    return new SideControl(size);
  }
  Vec2f asked{0, 0};
};

TEST_F(NavigationBar, SideControlsOfAnItemAreSizedForTheBar) {
  Item item;
  GUIControl* made = bar->makeRightControl(&item);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(item.asked.x, 28) << "0.8 × 35";
  EXPECT_EQ(item.asked.y, 28);
  made->decref();
  EXPECT_EQ(bar->makeLeftControl(&item), nullptr) << "the item keeps the default";
  EXPECT_EQ(bar->makeRightControl(nullptr), nullptr);
}

TEST_F(NavigationBar, AnimatedChangeSlidesTheOldTitleOutAndFadesTheNewIn) {
  bar->setItem(0, "First", "", nullptr, nullptr);
  layOut();
  EXPECT_FALSE(bar->outgoingLabel.visible) << "hidden until the first animated change";
  EXPECT_FALSE(bar->titleLabel.isAnimating());
  const Rectf title = bar->titleLabel.getRect();
  struct Case {
    int direction;
    float dx, dy;
  };
  const Case cases[] = {{1, -300, 0}, {2, 300, 0}, {3, 0, -35}, {4, 0, 35}};
  double t = 100;
  for (const Case& c : cases) {
    bar->setItem(c.direction, "Second", "", nullptr, nullptr);
    EXPECT_TRUE(bar->outgoingLabel.visible) << c.direction;
    EXPECT_EQ(bar->outgoingLabel.getText(), c.direction == 1 ? "First" : "Second") << c.direction;
    EXPECT_TRUE(bar->outgoingLabel.isAnimating()) << c.direction;
    EXPECT_TRUE(bar->titleLabel.isAnimating()) << c.direction;
    EXPECT_TRUE(bar->shadowLabel.isAnimating()) << c.direction;
    EXPECT_EQ(bar->titleLabel.color2 >> 24, 0u) << "the new title starts transparent";
    t += 0.6;
    setTime(t);
    for (GUILabel* l : {&bar->outgoingLabel, &bar->titleLabel, &bar->shadowLabel}) l->animationStep();
    EXPECT_EQ(bar->outgoingLabel.getPosition().x, title.x + c.dx) << c.direction;
    EXPECT_EQ(bar->outgoingLabel.getPosition().y, title.y + c.dy) << c.direction;
    EXPECT_EQ(bar->outgoingLabel.color2 >> 24, 0u) << c.direction;
    EXPECT_EQ(bar->titleLabel.color2, style.titleColor) << c.direction;
    EXPECT_EQ(bar->shadowLabel.color2, 0xff000000u) << c.direction;
  }
  // Without a direction nothing moves and the outgoing label keeps its state.
  const Vec2f kept = bar->outgoingLabel.getPosition();
  bar->setItem(0, "Third", "", nullptr, nullptr);
  EXPECT_FALSE(bar->titleLabel.isAnimating());
  EXPECT_FALSE(bar->outgoingLabel.isAnimating());
  EXPECT_EQ(bar->outgoingLabel.getText(), "Second");
  EXPECT_EQ(bar->outgoingLabel.getPosition().x, kept.x);
  EXPECT_EQ(bar->titleLabel.getText(), "Third");
}

TEST_F(NavigationBar, AnimatedTitleFadesToTheStyleColour) {
  // A bar whose title is black must not end white after a slide.
  style.titleColor = 0xff000000;
  auto* dark = new GUINavigationBar(style);
  dark->setRect(0, 0, 300, 35);
  root->addChild(dark);
  dark->setItem(0, "A", "", nullptr, nullptr);
  dark->setItem(1, "B", "", nullptr, nullptr);
  setTime(101);
  dark->titleLabel.animationStep();
  EXPECT_EQ(dark->titleLabel.color2, 0xff000000u);
  dark->decref();
}

TEST_F(NavigationBar, WingCurvesRunFromTheRowToTheFullHeight) {
  for (const bool mirrored : {false, true}) {
    TrapezoidBar wing;
    wing.mirrored = mirrored;
    wing.rowHeight = 17;
    wing.setRect(0, 0, 60, 35);
    wing.layoutChildren();
    const GUIPolygon& p = wing.polygon;
    ASSERT_EQ(p.vertices.size(), 69u) << mirrored;
    ASSERT_EQ(p.texCoords.size(), 69u) << mirrored;
    EXPECT_EQ(asList(p.getRect()), (std::vector<float>{mirrored ? 42.0f : 0.0f, 0, 18, 35})) << mirrored;
    EXPECT_EQ(asList(wing.image.getRect()), (std::vector<float>{mirrored ? 0.0f : 18.0f, 0, 42, 35})) << mirrored;
    // The strip starts with column 0 and ends with column 7, each at its bottom row.
    const Vec2f firstBottom = p.vertices[6], lastBottom = p.vertices[68];
    EXPECT_EQ(firstBottom.x, 0);
    EXPECT_EQ(lastBottom.x, 18);
    EXPECT_FLOAT_EQ(firstBottom.y, mirrored ? 35 : 17) << "column 0";
    EXPECT_FLOAT_EQ(lastBottom.y, mirrored ? 17 : 35) << "column 7";
    // The curve never leaves the band between the row and the full height.
    for (size_t i = 0; i < p.vertices.size(); i++) {
      EXPECT_GE(p.vertices[i].y, 0) << i;
      EXPECT_LE(p.vertices[i].y, 35) << i;
      EXPECT_GE(p.texCoords[i].x, 0.01f - 1e-6f) << i;
      EXPECT_LE(p.texCoords[i].x, 0.99f + 1e-6f) << i;
    }
    // Laid out again, the strip is rebuilt, not appended to.
    wing.setSize(70, 35);
    wing.layoutChildren();
    EXPECT_EQ(p.vertices.size(), 69u);
  }
}

// Drawn into the 64 × 64 window: a white bar picture tinted grey, a green back button with black text.
class NavigationBarDrawing : public NavigationBar {
 protected:
  void SetUp() override {
    NavigationBar::SetUp();
    root->setSize(glwindow::kWidth, glwindow::kHeight);
    bar->backColor = 0xff00ff00;
    bar->setRect(0, 0, glwindow::kWidth, 35);
    window.begin();
  }
  void TearDown() override {
    window.end();
    NavigationBar::TearDown();
  }
  static uint32_t colourAt(int x, int y) { return WindowDrawing::colourAt(x, y); }
  // How many pixels of the rectangle have the colour.
  static int count(int x0, int y0, int x1, int y1, uint32_t colour) {
    int n = 0;
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) n += colourAt(x, y) == colour;
    return n;
  }
  WindowDrawing window;
};

TEST_F(NavigationBarDrawing, TitleAndBackButtonAreReadBack) {
  bar->setItem(0, "AB:hidden", "<", nullptr, nullptr);
  root->draw();
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  const Rectf back = bar->backButton.getRect(), title = bar->titleLabel.getRect();
  ASSERT_GT(back.width, 0);
  const int bx1 = int(back.x + back.width), by0 = int(back.y), by1 = int(back.y + back.height);
  // The back button: its green background around its black text.
  EXPECT_GT(count(0, by0, bx1, by1, 0x00ff00), 20) << "back button background";
  // Squeezed into 19 pixels between margins of 8, the text shrinks to a few dark pixels.
  int dark = 0;
  for (int y = by0; y < by1; y++)
    for (int x = 0; x < bx1; x++) dark += (colourAt(x, y) >> 8 & 0xff) < 0x80;
  EXPECT_GE(dark, 4) << "back button text";
  // The title: white ink in the title row, the grey bar around it.
  const int tx0 = int(title.x), tx1 = int(title.x + title.width);
  EXPECT_GT(count(tx0, 0, tx1, 17, 0xffffff), 30) << "title text";
  EXPECT_GT(count(tx0, 0, tx1, 17, 0x444444), 30) << "bar behind the title";
  EXPECT_EQ(count(0, 0, 64, 64, 0xffffff), count(tx0, 0, tx1, 17, 0xffffff)) << "white only in the title";
  // Right of the left wing, below the row, the page shows: black.
  EXPECT_EQ(colourAt(60, 30), 0x000000u);
  // The wing's curve: full height at its outer end, the row's height at its inner end.
  const float wingEnd = bar->leftWing.getWidth();
  EXPECT_EQ(colourAt(int(wingEnd) - 17, 31), 0x444444u) << "outer end of the curve";
  EXPECT_EQ(colourAt(int(wingEnd) - 1, 30), 0x000000u) << "inner end of the curve";
}

TEST_F(NavigationBarDrawing, IconBackButtonHasNoBackground) {
  bar->setItem(0, "AB", std::string(1, '\x1A') + "close-icon", nullptr, nullptr);
  root->draw();
  const Rectf back = bar->backButton.getRect();
  EXPECT_EQ(back.height, 35);
  EXPECT_EQ(count(0, 0, 64, 64, 0x00ff00), 0) << "no background colour";
  // The icon: red at the icon colour's alpha over the grey wing.
  const int x = int(back.x + back.width / 2), y = int(back.y + back.height / 2);
  const uint32_t c = colourAt(x, y);
  EXPECT_GT(c >> 16, 0x80u) << std::hex << c;
  EXPECT_LT(c & 0xff, 0x40u) << std::hex << c;
}

}  // namespace
