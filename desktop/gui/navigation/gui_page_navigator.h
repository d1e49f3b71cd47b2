// desktop/gui/navigation/gui_page_navigator.h - GUIPageNavigator, a stack of pages under a navigation bar: push slides a page in, back slides the previous one back.
//
// The pages live in a GUIFlip, whose page list is the stack (index 0 the
// root page) and whose child list owns them; the navigator holds no page
// references. Pages that are GUINavigationItems are told, in order, when
// they are added, shown (at the end of the slide, or at once without one),
// about to be hidden (they may refuse unless forced) and about to be
// removed. A page left behind by back stays in the flip above the current
// one until the next removeAbove (the end of the slide, or the next push).
#pragma once

#include "desktop/gui/core/gui_callback.h"
#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_margin_handling.h"
#include "desktop/gui/navigation/gui_page_navigation_interface.h"
#include <cstdint>
#include <string>

class GUIFlip;
class GUINavigationBarInterface;
class GUINavigationItem;

class GUIPageNavigator : public GUIControl, public GUIMarginHandling, public GUIPageNavigationInterface {
 public:
  static constexpr float SLIDE_TIME = 0.5f;  // seconds

  // Takes over the caller's reference to bar (may be null); a bar with a
  // back button gets this navigator's back as its callback.
  explicit GUIPageNavigator(GUIControl* bar);
  // Removes the bar and the flip (with the pages) and cancels the calls queued for it.
  ~GUIPageNavigator() override;

  // The bar interface's overlap; 0 without one.
  float barOverlap() override;
  GUIMargins getMargins() override { return pageMargins; }
  // Stores the margins; asks for no layout.
  void setMargins(const GUIMargins& margins) override;
  void updateBar(int direction) override;
  void push(GUIControl* page, bool animated, bool moveToRoot, uint8_t flag) override;
  bool back() override;

  // The bar, then the flip below it.
  void layoutChildren() override;

  // A previous bar leaves; the new one (reference taken over, may be null) becomes a child.
  void setBar(GUIControl* bar);
  // The end of a slide (arg from the flip), or a call without one before the stack is trimmed.
  void flipFinished(const GUICallbackArg* arg);
  // Tells the current page it is about to be hidden; false when it refused and force was not set.
  bool canHide(bool force);
  void didShow();
  // Removes the pages above the current one (every page without one), the nearest first.
  void removeAbove();
  // Shows no page and removes every page, the last first.
  void clearPages();
  // removeAbove, then ends a running slide; answers whether one ran.
  bool finishAndTrim();
  void showIfHidden();

  GUIControl* getCurrentPage() const;
  GUIFlip* getFlip() const { return flip; }

  GUIControl* bar = nullptr;  // a child; the child list holds its reference
  GUINavigationBarInterface* barInterface = nullptr;
  bool shown = false;         // the current page was told it shows and not yet that it hides
  bool focusPending = false;  // the focus moves into the pushed page when its slide ends
  GUIFlip* flip = nullptr;    // a child below the bar
  GUICallbackRef rootBackCallback;  // run when the user goes back on the root page
  GUIMargins margins;
  GUIMargins pageMargins;  // margins without the top one: the pages' insets
  std::string title;          // the bar's title for a page that is not an item
  std::string rootBackTitle;  // the back title of the root page

 private:
  GUINavigationItem* currentItem() const;
  GUINavigationItem* itemAt(int index) const;
  void onBack(const GUICallbackArg& arg, intptr_t data);
  void onFlipEnd(const GUICallbackArg& arg, intptr_t data);
};
