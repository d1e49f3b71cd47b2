// desktop/gui/popup/gui_list_selector_popup.cpp - sizing the header and the list, and closing on a chosen row.
#include "desktop/gui/popup/gui_list_selector_popup.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/core/gui_settings.h"
#include "desktop/gui/process_hooks.h"
#include "desktop/gui/text/gui_app_fonts.h"
#include "desktop/render/font/sg_font.h"
#include <algorithm>
#include <cmath>

namespace {
// Stacks a header over a list, sizes both to the popup, and turns a tap on a row into closing the
// popup. show hands the popup to the manager, whose notifications then drive it: popupDidShow
// opens the rows to taps, popupWillClose shuts them again, and popupDidClose queues the owner's
// callback. getPreferredSize and layoutChildren share the same margins and header indent, so a
// popup given its preferred height has room for every row.
constexpr float kMinWidthInLines = 12;     // of the application's text font
constexpr float kMinPartOfInner = 0.2f;    // neither header nor list gets less of the inner height
}  // namespace

GUIListSelectorPopup::GUIListSelectorPopup(GUIControl* givenHeader) : header(givenHeader ? givenHeader : &caption) {
  addChild(header);
  addChild(&list);
  list.callback = GUIMethodCallback<GUIListSelectorPopup>::make(this, &GUIListSelectorPopup::itemChosen);
  // Rows take taps once the popup stands still.
  list.ignoreRowTouches = true;
}

GUIListSelectorPopup::~GUIListSelectorPopup() {
  // Queued calls are dropped first, so that none reaches the popup once it is destroyed.
  guiCancelCalls(this);
  // The embedded children go before the base would release them.
  removeAllChildren();
}

float GUIListSelectorPopup::margin() { return std::trunc(0.5f * guiLineHeight(guiSmallTextFont)); }

Vec2f GUIListSelectorPopup::getPreferredSize() {
  const float m = margin(), T = guiDefaultTextSize;
  const float rowH = static_cast<float>(list.defaultRowHeight);
  SGFont* font = guiFontOrDefault(list.normalStyle.font);
  float widest = 0;
  for (const GUIListview::ListItem& item : list.items) {
    const float textWidth = font ? static_cast<float>(font->textWidth(item.text.c_str())) : 0;
    widest = std::max(widest, textWidth + (item.imageName.empty() ? 0 : rowH));
  }
  const GUILabel& style = list.normalStyle;
  const float width = std::max(style.marginLeft + style.marginRight + 2 * m + widest,
                               kMinWidthInLines * guiLineHeight(nullptr));
  // The header is measured at the width layoutChildren will give it, which is indented by T. The
  // three margins below are the top, the gap and the bottom: with m 8, a header of 20 and five
  // rows of 30 the height is 194.
  const float headerH = std::max(header->getPreferredHeight(width - 2 * m - T), T);
  return {width, 3 * m + headerH + rowH * static_cast<float>(list.items.size())};
}

void GUIListSelectorPopup::layoutChildren() {
  const float m = margin(), T = guiDefaultTextSize;
  const float x0 = std::trunc(m), y0 = std::trunc(m);
  const float innerW = std::trunc(getWidth() - m) - x0, innerH = std::trunc(getHeight() - m) - y0;
  float listH = std::trunc(static_cast<float>(list.defaultRowHeight) * static_cast<float>(list.items.size()));
  float hH = std::max(header->getPreferredHeight(innerW - T), T);
  if (innerH - listH - hH - m >= 0) {
    // Spare height goes to the header, never to the list. At height 224 with m 8 and 150 of rows,
    // innerH is 208 and the header gets 50.
    hH = innerH - listH - m;
  } else {
    const float A = std::max(innerH - m, 1.0f);
    const float needed = listH + hH;
    // When space is short the header shrinks in proportion and the list takes the rest. At height
    // 124 with m 8, a header of 20 and 150 of rows, innerH is 108; the header's share of about
    // 11.8 is raised to the minimum and cut to 21, leaving 79 for the list.
    hH *= needed > 1 ? A / needed : A;
    hH = std::trunc(std::max(kMinPartOfInner * innerH, hH));
    listH = std::trunc(std::max(kMinPartOfInner * innerH, innerH - hH - m));
  }
  header->setRect(x0 + T, y0, innerW - T, hH);
  list.setRect(x0, y0 + header->getHeight() + m, innerW, listH);
}

bool GUIListSelectorPopup::show(GUIControl* anchor) {
  popupManager = getPopupManager();
  if (popupManager && popupManager->show(this, anchor, {0.5f, 0.5f}, SHOW_DURATION)) return true;
  // This may release the last reference and destroy the popup, so no member is touched afterwards.
  decref();
  return false;
}

void GUIListSelectorPopup::itemChosen(const GUICallbackArg&, intptr_t) {
  if (popupManager && popupManager->close(CLOSE_DURATION)) guiPlaySound(CLOSE_SOUND);
}

void GUIListSelectorPopup::popupDidShow(const PopupRecord&) { list.ignoreRowTouches = false; }

void GUIListSelectorPopup::popupWillClose(const PopupRecord&) { list.ignoreRowTouches = true; }

// Runs for a close without a chosen row too, so closeCallback alone does not tell the owner that a
// row was tapped.
void GUIListSelectorPopup::popupDidClose(const PopupRecord&) {
  if (!closeCallback) return;
  GUICallbackArg arg;
  arg.object = this;
  guiCallLater(closeCallback, arg, 0);
}
