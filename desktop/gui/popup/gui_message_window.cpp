// desktop/gui/popup/gui_message_window.cpp - building a message window and placing its title, body and buttons.
#include "desktop/gui/popup/gui_message_window.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/popup/gui_message_button.h"
#include "desktop/gui/process_hooks.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include <algorithm>
#include <cmath>

namespace {

// Builds a title label, an optional outline, a body and one button per label as children of a
// single window, then places them in units of the title bar height. The constructor fixes which
// children exist; layoutChildren and getPreferredSize only measure and place them. Both take the
// height around the body from titleBarHeight and kChrome, so a change to the vertical arrangement
// has to be made for both.
constexpr float kTitleBarCm = 0.7f;
constexpr float kTitleBarLines = 1.2f;
constexpr float kTitleBarFactor = 0.8f;
constexpr float kBodyTop = 1.1f;        // title bar heights
constexpr float kChrome = 2.3f;         // title bar heights around the body: title, gap and buttons
// Doubles: in float, 0.9 × 300 / 3 falls short of 90 and the button loses a pixel.
constexpr double kSingleButtonX = 0.275, kSingleButtonWidth = 0.45;
constexpr double kSlotGap = 0.05, kSlotButton = 0.9;  // of a button's slot
constexpr float kTitleExtraLines = 0.4f;
constexpr float kOutlineSliceFraction = 0.3125f, kOutlineSliceSize = 5;
constexpr float kTextMargin = 4;
constexpr int32_t kButtonSound = 9;
const char* const kOkLabel[] = {"OK"};

// Appends c and leaves the window's child reference as its only one.
template <class T>
T* appendOwned(GUIControl* window, T* c) {
  window->addChild(c);
  // Has to follow addChild: dropping the creator's reference before the window has taken its own
  // would destroy the control.
  c->decref();
  return c;
}

}  // namespace

GUIMessageWindow::GUIMessageWindow(const std::string& title, const std::string& text, const char* const* buttonLabels,
                                   int count, uint32_t textColour, uint32_t backgroundColour, uint32_t outlineColour,
                                   GUIControl* body) {
  // A null label array counts as no labels too, whatever count says, so the loop below has at
  // least one label to read.
  if (count <= 0 || !buttonLabels) {
    buttonLabels = kOkLabel;
    count = 1;
  }
  color = backgroundColour;
  if (outlineColour != 0) {
    outlineImage = appendOwned(this, new GUIImage("rounded-shaded"));
    outlineImage->mode = GUIImage::NINE_PART;
    outlineImage->sliceFraction = kOutlineSliceFraction;
    outlineImage->sliceSize = kOutlineSliceSize;
    outlineImage->color2 = outlineColour;
  }
  titleLabel = appendOwned(this, new GUILabel);
  titleLabel->setText(title, false);
  titleLabel->font = guiTitleFont;
  titleLabel->hAlign = 0;
  titleLabel->shrinkToFit = true;
  titleLabel->color2 = textColour;
  if (body) {
    // Unlike the parts made here, a supplied body is not released: the caller's reference stays
    // the caller's to drop. The text argument goes unused in this case.
    content = body;
    addChild(body);
  } else {
    textView = appendOwned(this, new GUITextView);
    textView->margin = kTextMargin;
    // The line height loses its fraction before the 2 pixels are added: 17.6 gives rows of 19.
    textView->setRowHeight(static_cast<int>(guiLineHeight(nullptr)) + 2);
    textView->color2 = textColour;
    textView->setText(text.c_str());
    content = textView;
  }
  for (int i = 0; i < count; i++) {
    GUIButton* button = appendOwned(this, messageButtonFactory());
    button->setText(buttonLabels[i] ? buttonLabels[i] : "", false);
    button->soundKind = kButtonSound;
    button->tag = count - 1 - i;
    buttons.push_back(button);
  }
}

// Frees whatever the function captured while the window's members still exist.
GUIMessageWindow::~GUIMessageWindow() { onButton = nullptr; }

float GUIMessageWindow::titleLineHeight() const { return guiLineHeight(titleLabel->font); }

float GUIMessageWindow::titleBarHeight() const {
  // With 0.7 cm at 30 pixels and a line height of 20, the larger of 30 and 24 is 30, and 0.8 of
  // that gives 24.
  return std::trunc(std::max(guiCmToPixels(kTitleBarCm), kTitleBarLines * titleLineHeight()) * kTitleBarFactor);
}

void GUIMessageWindow::layoutChildren() {
  const float W = getWidth(), H = getHeight(), bh = titleBarHeight();
  titleLabel->setRect(0, 0, std::trunc(W), bh);
  if (outlineImage) outlineImage->setRect(0, 0, std::trunc(W), bh);
  // With a bar of 20 and H = 146 the body runs from 22 to 122 and the buttons start at 126.
  content->setRect(0, kBodyTop * bh, std::trunc(W), std::trunc(H - kChrome * bh));
  const size_t n = buttons.size();
  const float y = std::trunc(H - bh);
  for (size_t i = 0; i < n; i++) {
    double x, w;
    if (n == 1) {
      x = kSingleButtonX * double(W);
      w = kSingleButtonWidth * double(W);
    } else {
      x = (kSlotGap + double(i)) * double(W) / double(n);
      w = kSlotButton * double(W) / double(n);
    }
    const double x0 = std::trunc(x);
    // The right edge is truncated, not the width, so edges stay on whole pixels. For W = 110 and
    // two buttons, the first spans 2.75 to 52.25, which becomes 2 to 52.
    buttons[i]->setRect(static_cast<float>(x0), y, static_cast<float>(std::trunc(x + w) - x0), bh);
  }
  GUIControl::layoutChildren();
}

Vec2f GUIMessageWindow::getPreferredSize() {
  const float bh = titleBarHeight(), L = titleLineHeight();
  const float titleWidth = titleLabel->getPreferredWidth() + 2 * bh + kTitleExtraLines * L;
  // The body's height is asked for at this final width, because wrapped text gets shorter as the
  // window gets wider.
  const float width = std::max(content->getPreferredWidth(), titleWidth);
  return {width, content->getPreferredHeight(width) + std::trunc(kChrome * bh)};
}
