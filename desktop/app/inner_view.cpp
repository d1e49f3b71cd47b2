// desktop/app/inner_view.cpp - the bars' heights and the banner's first touch.
#include "desktop/app/inner_view.h"

#include "desktop/gui/core/gui_screen_scale.h"
#include "desktop/gui/core/gui_touch.h"
#include "shell/show_manager.h"
#include <algorithm>

InnerView::InnerView() {
  passThrough = true;
  addChild(&topBar);
  addChild(&bottomBar);
}

// The embedded bars go before the base would release them.
InnerView::~InnerView() {
  setBanner(nullptr, nullptr);
  removeAllChildren();
}

float InnerView::barHeight() const {
  return std::max(std::min(0.15f * getHeight(), 0.15f * getWidth()), guiCmToPixels(MIN_BAR_CM));
}

void InnerView::layoutChildren() {
  GUIControl::layoutChildren();
  const float b = barHeight();
  topBar.setRect(0, 0, getWidth(), b);
  bottomBar.setRect(0, getHeight() - b, getWidth(), b);
  if (banner) banner->setRect(0, 0, getWidth(), b);
}

void InnerView::setBanner(GUIControl* control, GUIControl* button) {
  if (banner == control) return;
  if (banner) removeChild(banner);
  banner = control;
  bannerButton = button;
  if (banner) addChild(banner);
  setNeedsLayout();
}

void InnerView::touchBegan(GUITouch* touch) {
  if (banner && banner->visible && shows && !(bannerButton && bannerButton->hitTest(touch->position())))
    shows->setStartupHold(false);
  GUIControl::touchBegan(touch);
}
