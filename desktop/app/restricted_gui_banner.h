// desktop/app/restricted_gui_banner.h - RestrictedGUIBanner, the strip over the top bar while the first show runs, with its info button and about bubble.
//
// Only the info square at the right end is active: elsewhere touches pass
// through to the bar below. The button opens a help bubble with the about
// pages (about_bubble_pages.h); its buttons turn the pages, the share ids go
// to the share page's handler. The bubble target is made at the first press
// and lives, shown or not, as long as the banner. GUI thread only.
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include <cstdint>

class BubbleTarget2;
class GUIButton;
class GUIPopupMgrInterface;
class HelpBubble;

class RestrictedGUIBanner : public GUIControl {
 public:
  static constexpr uint32_t BUTTON_COLOR = 0xccffffff;
  static constexpr const char* BUTTON_IMAGE = "help-icon-shadow";
  static constexpr int FIRST_SHARE_ID = 99900, LAST_SHARE_ID = 99908;
  static constexpr int LAST_PAGE_ID = 2;

  // popups (not owned, may be null) gives the layer the bubble shows in.
  explicit RestrictedGUIBanner(GUIPopupMgrInterface* popups);
  ~RestrictedGUIBanner() override;

  // Opens the bubble at the title page, or closes it.
  void infoPressed(const GUICallbackArg& arg, intptr_t data);
  // Shows page p of the about pages in the bubble.
  void setPage(int p);
  // Escape: while the bubble shows, another page goes back to the title
  // page and the title page closes the bubble (true); without it, false.
  bool backKey();
  bool isBubbleShown() const;

  // The info button and the bubble target take the square at the right end.
  void layoutChildren() override;
  // Only inside that square.
  bool hitTest(const Vec2f& point, Vec2f* local = nullptr) override;

  GUIButton* getInfoButton() const { return infoButton; }
  BubbleTarget2* getBubbleTarget() const { return bubbleTarget; }
  HelpBubble* getBubble() const { return bubble; }
  int getPage() const { return page; }
  bool isPageShown() const { return pageShown; }

  bool bubbleTextEnabled = true;  // false: pages are built but not put into the bubble

 private:
  void bubbleButtonPressed(const GUICallbackArg& arg, intptr_t data);
  void bubbleClosed(const GUICallbackArg& arg, intptr_t data);
  void showBubble(bool show);

  GUIPopupMgrInterface* popups;
  GUIButton* infoButton;                   // a child, one reference
  BubbleTarget2* bubbleTarget = nullptr;  // one reference; a child while the bubble shows
  HelpBubble* bubble = nullptr;           // owned by the target
  int page = 0;
  bool pageShown = false;
  GUICallbackRef buttonAction;
};
