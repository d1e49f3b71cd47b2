// desktop/gui/navigation/gui_navigation_bar.cpp - building the bar from its style, its layout around the wings, and title changes.
#include "desktop/gui/navigation/gui_navigation_bar.h"

#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_margin_handling.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/navigation/gui_navigation_item.h"
#include "desktop/render/font/sg_font.h"
#include "desktop/render/process_hooks.h"
#include "desktop/render/texture/c_texture.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr float kBarSliceFraction = 0.4375f;
constexpr float kBarSliceShare = 0.4f;  // of the row height: the bar picture's border
constexpr float kBackSliceFraction = 0.375f;
constexpr float kBackSliceSize = 12;
constexpr float kBackMargin = 8;
constexpr float kBackUnit = 48;  // the back button's metrics grow beyond this height
constexpr float kSideShare = 0.3f;  // of the bar's width: the most the back button may take
constexpr float kSideControlShare = 0.8f;  // of the bar's height: the side controls' suggested square
constexpr uint32_t kShadowColor = 0xFF000000;
constexpr uint32_t kAlphaMask = 0xFF000000;

float lineHeightOf(const SGFont* font) {
  const SGFont* f = font ? font : defaultGuiFont;
  return f ? static_cast<float>(f->cellHeight) : 0;
}

// Keeps the red, green and blue bits so that a fade changes the alpha alone: 0xFFFFFFFF becomes
// 0x00FFFFFF.
uint32_t transparent(uint32_t colour) { return colour & ~kAlphaMask; }

void setMarginsOf(GUILabel& label, float m) {
  label.marginLeft = label.marginTop = label.marginRight = label.marginBottom = m;
}

void centredLabel(GUILabel& label, SGFont* font, uint32_t colour) {
  label.font = font;
  label.color2 = colour;
  setMarginsOf(label, 0);
  label.hAlign = 0;
  label.vAlign = 0;
}

// The background and both wings pass the bar itself as overlayReference, so one overlay picture is
// laid over the whole bar instead of starting anew in each part.
void barPicture(GUIImage& image, const GUINavigationBarStyle& style, GUIControl* overlayReference) {
  image.setImage(style.barImage ? style.barImage : "");
  image.color2 = style.barColor;
  if (style.overlayImage) {
    image.overlay.load(style.overlayImage);
    image.overlayReference = overlayReference;
  }
}

void barSlices(GUIImage& image, float sliceSize) {
  image.mode = GUIImage::NINE_PART;
  image.sliceFraction = kBarSliceFraction;
  image.sliceSize = sliceSize;
}

}  // namespace

// The scale follows the font: up to a line height of 32 k stays 1, while a line height of 40 gives
// 40 × 1.5 / 48 = 1.25, so margins of 10, 12.5 more width and a height of at least 40. The margins
// are set before the base class is asked, so that its size is based on them.
Vec2f GUINavigationBar::Button::getPreferredSize() {
  float k = lineHeightOf(label.font) * 1.5f / kBackUnit;
  if (k <= 1) k = 1;
  setMarginsOf(label, kBackMargin * k);
  const Vec2f p = GUIButton::getPreferredSize();
  return {p.x + 10 * k, std::max({guiDefaultTextSize, 32 * k, p.y})};
}

// Here the scale follows the height the button really got, not the font: at 72 k is 1.5, the
// margins are 12 and the slices 18. Both are set before the base class lays out the label and the
// background.
void GUINavigationBar::Button::layoutChildren() {
  const float k = getHeight() / kBackUnit;
  background.sliceSize = k > 1 ? kBackSliceSize * k : kBackSliceSize;
  setMarginsOf(label, k > 1 ? kBackMargin * k : kBackMargin);
  GUIButton::layoutChildren();
}

// The style is not kept. The back picture's name is copied, but the fonts stay plain pointers, so
// they must outlive the bar.
GUINavigationBar::GUINavigationBar(const GUINavigationBarStyle& style)
    : backImageName(style.backImage ? style.backImage : ""),
      backColor(style.backColor),
      backPressedColor(style.backPressedColor),
      titleColor(style.titleColor),
      smallFont(style.smallFont),
      largeFont(style.largeFont) {
  rowHeight = computeRowHeight();
  const float slice = std::trunc(kBarSliceShare * rowHeight);
  barPicture(background, style, this);
  if (background.texture.texture) background.texture.texture->setWrap(GL_REPEAT, GL_REPEAT);
  barSlices(background, slice);
  for (TrapezoidBar* wing : {&leftWing, &rightWing}) {
    barPicture(wing->image, style, this);
    barSlices(wing->image, slice);
    barPicture(wing->polygon, style, this);
  }
  leftWing.mirrored = true;

  centredLabel(shadowLabel, smallFont, kShadowColor);
  centredLabel(titleLabel, smallFont, titleColor);
  centredLabel(outgoingLabel, smallFont, titleColor);
  outgoingLabel.setVisible(false);

  backButton.label.font = smallFont;
  backButton.label.shrinkToFit = true;
  backButton.background.mode = GUIImage::THREE_PART_HORIZONTAL;
  backButton.background.sliceFraction = kBackSliceFraction;
  backButton.background.sliceSize = kBackSliceSize;
  backButton.states[GUIButton::NORMAL].labelColour = style.backTextColor;
  backButton.states[GUIButton::PRESSED].labelColour = style.backTextPressedColor;
  backButton.icon.color2 = style.backIconColor;
  backButton.updateAppearance();
  backButton.soundKind = BACK_SOUND;

  // Later children lie above earlier ones: the pictures come first, the shadow under the title,
  // the back button on top. Side controls are added after these and so lie above their wings.
  for (GUIControl* c : std::initializer_list<GUIControl*>{&background, &leftWing, &rightWing, &shadowLabel,
                                                          &titleLabel, &outgoingLabel, &backButton})
    addChild(c);
}

// The embedded children are members and are destroyed before the base class is, so they have to be
// out of the child list by then.
GUINavigationBar::~GUINavigationBar() { removeAllChildren(); }

std::string GUINavigationBar::textBeforeColon(const std::string& text) { return text.substr(0, text.find(':')); }

// The mean of half a centimetre and the line height, but never less than the line. With half a
// centimetre at 40 pixels, a line of 30 gives a row of 35, and a line of 50 gives 50 because the
// mean, 45, would be too low.
float GUINavigationBar::computeRowHeight() const {
  const float s = lineHeightOf(smallFont);
  return std::trunc(std::max(s, (guiCmToPixels(0.5f) + s) * 0.5f));
}

Vec2f GUINavigationBar::getPreferredSize() {
  const float h = std::max(lineHeightOf(largeFont), guiDefaultTextSize);
  return {3 * h, h};
}

// Taken from the preferred height, not the current one, so it does not depend on a layout having
// run. A preferred height of 64 and a title row of 35 give 29.
float GUINavigationBar::barOverlap() { return getPreferredSize().y - computeRowHeight(); }

GUIControl* GUINavigationBar::makeRightControl(GUINavigationItem* item) {
  const float h = kSideControlShare * getHeight();
  return item ? item->rightBarControl({h, h}) : nullptr;
}

GUIControl* GUINavigationBar::makeLeftControl(GUINavigationItem* item) {
  const float h = kSideControlShare * getHeight();
  return item ? item->leftBarControl({h, h}) : nullptr;
}

// Works from the outside in: the back button and side controls get their sizes first, the wings
// are fitted around them, and the background and title take what is left. The fonts are measured
// anew on each layout, so rowHeight and the slices follow a changed font or screen scale.
void GUINavigationBar::layoutChildren() {
  const float W = getWidth(), H = getHeight();
  rowHeight = computeRowHeight();
  const float slice = std::trunc(kBarSliceShare * rowHeight);
  background.sliceSize = slice;
  for (TrapezoidBar* wing : {&leftWing, &rightWing}) {
    wing->rowHeight = rowHeight;
    wing->image.sliceSize = slice;
    wing->setNeedsLayout();
  }

  // With neither a text nor a ready icon the button is hidden and takes no room, and without a
  // left control the left wing goes too.
  backButton.visible = !backButton.label.getText().empty() || isTextureReady(backButton.icon.texture, false);
  // In a bar 400 wide a back button with text may take 120; beside a left control each of the two
  // is held to 60.
  float m = std::trunc(kSideShare * W);
  if (leftControl) m = std::trunc(m / 2);
  if (leftControl) {
    const Vec2f p = leftControl->getPreferredSize();
    leftControl->setSize(std::min(p.x, m), H);
  }
  float e = 0;
  if (backButton.visible) {
    const Vec2f b = backButton.getPreferredSize();
    if (!backButton.label.getText().empty()) {
      backButton.setRect(0, std::trunc((H - b.y) / 2), std::min(m, b.x), b.y);
      e = backButton.getRect().x + backButton.getWidth();
    } else {
      // An icon alone is scaled to the bar's height.
      const float f = b.y > 0 ? H / b.y : 1;
      // A preferred size of 40 × 40 in a bar 60 high gives f = 1.5 and a button of 60 × 60 at y 0.
      // The limit m does not apply to an icon.
      backButton.setRect(0, std::trunc((H - f * b.y) / 2), std::trunc(b.x * f), std::trunc(f * b.y));
      e = b.x * f;
    }
  }
  if (leftControl) leftControl->setPosition(e, 0);

  float a = 0;
  leftWing.setVisible(backButton.visible || leftControl != nullptr);
  if (leftWing.visible) {
    const float B = backButton.visible ? backButton.getWidth() : 0;
    const float C = leftControl ? leftControl->getWidth() : 0;
    // H - rowHeight is the room for the curved inner edge: a button of 60, a control of 50, a
    // height of 64 and a row of 35 make the wing 139 wide.
    leftWing.setRect(0, 0, B + C + H - rowHeight, H);
    a = leftWing.getWidth();
  }

  float b = 0;
  rightWing.setVisible(rightControl != nullptr);
  if (rightControl) {
    const Vec2f p = rightControl->getPreferredSize();
    // Scaled to the bar's height in proportion, so 40 × 32 in a bar 64 high becomes 80 × 64; a
    // height of 0 leaves the width alone.
    const float f = p.y > 0 ? H / p.y : 1;
    rightControl->setSize(p.x * f, H);
    forwardMargins(rightControl, GUIMargins());
    rightWing.setSize(std::trunc(H - rowHeight + p.x * f), std::trunc(H));
    b = rightWing.getWidth();
    rightWing.setPosition(W - b, 0);
    // The control starts behind the wing's curve and ends at the bar's right edge: with W = 400, H
    // - rowHeight = 29 and a control 80 wide, the wing is 109 wide at 291 and the control stands
    // at 320.
    rightControl->setPosition(std::trunc(W - b + H - rowHeight), 0);
  }

  background.setRect(a, 0, W - a - b, rowHeight);
  // Without a left wing the right wing's width is kept free on both sides, so the title stays
  // centred in the whole bar: W = 400 and b = 109 give x 109 and width 182. With a left wing it is
  // centred between the wings instead.
  const Rectf title = leftWing.visible ? Rectf{a, 0, W - a - b, rowHeight} : Rectf{b, 0, W - 2 * b, rowHeight};
  titleLabel.setRect(title);
  // The shadow's offset is one pixel plus a twentieth of the line height, in whole pixels: a line
  // of 30 gives 2.
  const float k = std::trunc(lineHeightOf(titleLabel.font) * 0.05f + 1);
  shadowLabel.setRect(title.x + k, title.y + k, title.width, title.height);
  GUIControl::layoutChildren();
}

// The bar keeps no reference beyond the child list's, so whoever made the control still has to
// release its own, as GUIPageNavigator::updateBar does.
void GUINavigationBar::replaceSideControl(GUIControl*& slot, GUIControl* control) {
  if (control) control->incref();  // kept while the old one, which may be the same, leaves
  if (slot) slot->removeFromParent();
  slot = control;
  if (control) {
    addChild(control);
    control->decref();
  }
}

// Copies the title as it stands, so it must run before setItem changes the text. Position and
// colour are saved as the start, then changed and saved as the end: with W = 400 a title at x 109
// slides left to -291 while it fades.
void GUINavigationBar::slideOutgoingTitle(int direction) {
  const float W = getWidth(), H = getHeight();
  outgoingLabel.setText(titleLabel.getText());
  outgoingLabel.setRect(titleLabel.getRect());
  outgoingLabel.color2 = titleColor;
  outgoingLabel.animSaveStart();
  outgoingLabel.color2 = transparent(titleColor);
  const Vec2f p = outgoingLabel.getPosition();
  switch (direction) {
    case kSlideLeft: outgoingLabel.setPosition(p.x - W, p.y); break;
    case kSlideRight: outgoingLabel.setPosition(p.x + W, p.y); break;
    case kSlideUp: outgoingLabel.setPosition(p.x, p.y - H); break;
    case kSlideDown: outgoingLabel.setPosition(p.x, p.y + H); break;
    default: break;
  }
  outgoingLabel.animSaveEnd();
  outgoingLabel.animStart(guiEaseSmooth, TITLE_ANIMATION_TIME);
  // The slide ends with an alpha of 0, so the label does not have to be hidden afterwards.
  outgoingLabel.setVisible(true);
}

// Saves the full colour as the end and then the transparent one as the start. Nothing else changes
// between the two saves, so title and shadow fade in where they stand.
void GUINavigationBar::fadeInTitle() {
  titleLabel.color2 = titleColor;
  titleLabel.animSaveEnd();
  titleLabel.color2 = transparent(titleColor);
  titleLabel.animSaveStart();
  titleLabel.animStart(guiEaseSmooth, TITLE_ANIMATION_TIME);
  shadowLabel.color2 = kShadowColor;
  shadowLabel.animSaveEnd();
  shadowLabel.color2 = transparent(kShadowColor);
  shadowLabel.animSaveStart();
  shadowLabel.animStart(guiEaseSmooth, TITLE_ANIMATION_TIME);
}

// Changes just the two button states; setItem calls updateAppearance afterwards, as the
// constructor does once it has set the label colours.
void GUINavigationBar::setBackButtonBackground(bool withText) {
  GUIButtonState& normal = backButton.states[GUIButton::NORMAL];
  GUIButtonState& pressed = backButton.states[GUIButton::PRESSED];
  if (withText) {
    normal.texture.load(backImageName);
    pressed.texture.load(backImageName);
    normal.backgroundColour = backColor;
    pressed.backgroundColour = backPressedColor;
  } else {
    normal.texture.release();
    pressed.texture.release();
    normal.backgroundColour = pressed.backgroundColour = 0;
  }
}

void GUINavigationBar::setItem(int direction, const std::string& title, const std::string& backTitle,
                               GUIControl* right, GUIControl* left) {
  // Has to come first, while titleLabel still holds the old text and rectangle.
  if (direction != kNoSlide) slideOutgoingTitle(direction);
  replaceSideControl(rightControl, right);
  replaceSideControl(leftControl, left);
  titleLabel.setText(textBeforeColon(title));
  titleLabel.invalidate();
  shadowLabel.setText(titleLabel.getText());
  shadowLabel.invalidate();
  std::string shownBack;
  // The marker byte followed by "home" shows the icon "home" without text. shownBack then stays
  // empty, which is what takes the button's background away below.
  if (!backTitle.empty() && backTitle[0] == kIconBackTitle) {
    backButton.setImage(backTitle.substr(1));
    backButton.setText("");
  } else {
    shownBack = textBeforeColon(backTitle);
    backButton.setImage("");
    backButton.setText(shownBack);
  }
  setBackButtonBackground(!shownBack.empty());
  backButton.updateAppearance();
  // New texts and controls change the widths of the wings, and with them the room for the title.
  setNeedsLayout();
  if (direction != kNoSlide) fadeInTitle();
}
