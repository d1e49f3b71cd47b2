// desktop/gui/navigation/gui_page_navigator.cpp - the navigator's stack of pages in its flip, the notifications of its pages and the bar it keeps in step.
#include "desktop/gui/navigation/gui_page_navigator.h"

#include "desktop/gui/controls/gui_button.h"
#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_focus_coordinator.h"
#include "desktop/gui/core/gui_method_callback.h"
#include "desktop/gui/navigation/gui_flip.h"
#include "desktop/gui/navigation/gui_navigation_bar_interface.h"
#include "desktop/gui/navigation/gui_navigation_item.h"
#include "foundation/log/log.h"

namespace {

// The flip reports a completed slide with 1 in the low 32 bits of value1.
constexpr uint32_t kFlipCompleted = 1;

}  // namespace

// Takes over the caller's reference to b, which may be null. setBar adds the bar before the flip
// exists, so it is added once more at the end to lie above the pages.
GUIPageNavigator::GUIPageNavigator(GUIControl* b) {
  setBar(b);
  if (barInterface)
    if (GUIButton* button = barInterface->getBackButton())
      button->callback = GUIMethodCallback<GUIPageNavigator>::make(this, &GUIPageNavigator::onBack);
  flip = new GUIFlip;
  addChild(flip);
  flip->decref();
  flip->flipEndCallback = GUIMethodCallback<GUIPageNavigator>::make(this, &GUIPageNavigator::onFlipEnd);
  if (bar) addChild(bar);  // above the flip
}

GUIPageNavigator::~GUIPageNavigator() {
  guiCancelCalls(this);
  // A bar kept alive elsewhere must not call back into a navigator that is gone.
  if (barInterface)
    if (GUIButton* button = barInterface->getBackButton())
      if (button->callback && button->callback->targets(this)) button->callback = GUICallbackRef();
  // Removed only after the button's callback was cleared, since this may destroy the bar and the
  // button with it.
  if (bar) bar->removeFromParent();
  flip->flipEndCallback = GUICallbackRef();
  removeChild(flip);
}

void GUIPageNavigator::setBar(GUIControl* b) {
  if (bar) bar->removeFromParent();
  bar = b;
  // Another kind of control can still serve as the bar: it is laid out, but barInterface is null,
  // so its overlap counts as 0 and updateBar does nothing.
  barInterface = dynamic_cast<GUINavigationBarInterface*>(b);
  if (b) {
    addChild(b);
    b->decref();  // the child list holds the reference the caller handed over
  }
}

float GUIPageNavigator::barOverlap() { return barInterface ? barInterface->barOverlap() : 0; }

void GUIPageNavigator::setMargins(const GUIMargins& m) {
  margins = m;
  // The top inset is 0 for the pages because layoutChildren adds margins.top to the bar's height
  // instead.
  pageMargins = {m.left, 0, m.right, m.bottom};
}

void GUIPageNavigator::layoutChildren() {
  GUIControl::layoutChildren();
  forwardMargins(bar, {margins.left, margins.top, margins.right, 0});
  pageMargins = {margins.left, 0, margins.right, margins.bottom};
  const float W = getWidth(), H = getHeight();
  float barHeight = 0;
  if (bar) {
    bar->setRect(0, 0, W, bar->getPreferredSize().y + margins.top);
    barHeight = bar->getHeight();
  }
  // The pages begin below the title row and run on under the bar's wings.
  const float y0 = barHeight - barOverlap();
  // A bar preferring 64 with a top margin of 20 is 84 high; with an overlap of 29 the pages begin
  // at 55, the margin plus a title row of 35.
  flip->setRect(0, y0, W, H - y0);
}

GUIControl* GUIPageNavigator::getCurrentPage() const {
  const int i = flip->getCurrent();
  return i >= 0 && i < int(flip->pages.size()) ? flip->pages[size_t(i)] : nullptr;
}

// Null also for a page that is no GUINavigationItem; such a page can be shown but gets no
// notifications.
GUINavigationItem* GUIPageNavigator::itemAt(int index) const {
  if (index < 0 || index >= int(flip->pages.size())) return nullptr;
  return dynamic_cast<GUINavigationItem*>(flip->pages[size_t(index)]);
}

GUINavigationItem* GUIPageNavigator::currentItem() const { return itemAt(flip->getCurrent()); }

// shown pairs the notifications: it is set here and cleared by canHide, so a page is asked to hide
// only after it was told that it is shown.
void GUIPageNavigator::didShow() {
  if (GUINavigationItem* item = currentItem()) {
    item->didShowInNavigator(this);
    shown = true;
  }
}

void GUIPageNavigator::showIfHidden() {
  if (!shown) didShow();
}

// With force the page is still told, but its refusal is ignored. After a refusal shown stays set;
// after consent the page counts as hidden at once, before any slide begins.
bool GUIPageNavigator::canHide(bool force) {
  if (flip->pages.empty()) return true;
  GUINavigationItem* item = currentItem();
  if (item && shown && !item->willHideInNavigator(this, force) && !force) return false;
  shown = false;
  return true;
}

// A page that is slid away from stays in the stack, because the flip still draws it, and is
// dropped here afterwards. Each page is notified while it is still in the flip. With current 0, A,
// B, C loses B and then C; with current -1 all pages go.
void GUIPageNavigator::removeAbove() {
  while (int(flip->pages.size()) > flip->getCurrent() + 1) {
    GUIControl* page = flip->pages[size_t(flip->getCurrent() + 1)];
    if (auto* item = dynamic_cast<GUINavigationItem*>(page)) item->willRemoveInNavigator(this);
    flip->removePage(page);
  }
}

void GUIPageNavigator::clearPages() {
  // With no page current, the removals below do not step current back through the remaining pages.
  flip->flipTo(-1, GUIFlip::kNoFlip, guiEaseSmooth, SLIDE_TIME);
  while (!flip->pages.empty()) flip->removePage(flip->pages.back());
}

bool GUIPageNavigator::finishAndTrim() {
  removeAbove();
  return flip->finishFlip();
}

void GUIPageNavigator::updateBar(int direction) {
  if (!barInterface) return;
  GUINavigationItem* p = currentItem();
  if (!p) {
    barInterface->setItem(direction, title, std::string(), nullptr, nullptr);
  } else {
    const int current = flip->getCurrent();
    GUINavigationItem* q = current > 0 ? itemAt(current - 1) : nullptr;
    std::string backTitle = p->getBackTitle();
    // The page's own back title wins, then the title of the page below it; rootBackTitle serves
    // the bottom page or one above a page that is no item.
    if (backTitle.empty()) backTitle = q ? q->getTitle() : rootBackTitle;
    if (!p->showsBackButton()) backTitle.clear();
    GUIControl* right = barInterface->makeRightControl(p);
    GUIControl* left = barInterface->makeLeftControl(p);
    barInterface->setItem(direction, p->getTitle(), backTitle, right, left);
    // The bar's child list holds them now.
    if (right) right->decref();
    if (left) left->decref();
  }
  bar->setNeedsLayout();
}

void GUIPageNavigator::push(GUIControl* page, bool animated, bool moveToRoot, uint8_t flag) {
  if (!page) {
    logPrintf("GUIPageNavigator", "push", LOG_ERROR, "no page to push");
    return;
  }
  page->incref();  // removeAbove may drop the flip's reference of a page pushed again
  // Leftovers of an earlier slide go first and the slide is ended, so that the index looked up
  // next fits the final list and the new slide starts from a page at rest.
  removeAbove();
  flip->finishFlip();
  int d = flip->indexOfPage(page);
  const bool isNew = d < 0;
  if (isNew) {
    // Forced, since a push cannot be refused; the old page hears of it before the new one joins
    // the stack.
    canHide(true);
    flip->addPage(page);
    d = int(flip->pages.size()) - 1;
    if (auto* item = dynamic_cast<GUINavigationItem*>(page)) item->didAddInNavigator(this, flag);
  }
  if (flip->pages.size() == 1) animated = false;
  if (d != flip->getCurrent() || (d != 0 && moveToRoot)) {
    // Pushing C to the root over A and B gives C, A, B with B still current; the flip then goes to
    // index 0, and A and B are dropped as pages above it. The reference taken at the top keeps the
    // page alive between removal and insertion.
    if (moveToRoot) {
      flip->removePage(page);
      flip->insertPage(page, 0);
      d = 0;
    }
    if (!isNew) canHide(true);
    if (animated) {
      flip->flipTo(d, GUIFlip::kForward, guiEaseSmooth, SLIDE_TIME);
      updateBar(GUINavigationBarInterface::kSlideLeft);
    } else {
      // Without a slide no flipEndCallback comes, so the notification and the trimming that
      // flipFinished would do follow here.
      flip->flipTo(d, GUIFlip::kNoFlip, guiEaseSmooth, SLIDE_TIME);
      showIfHidden();
      removeAbove();
      updateBar(GUINavigationBarInterface::kNoSlide);
    }
  } else {
    updateBar(animated ? GUINavigationBarInterface::kSlideLeft : GUINavigationBarInterface::kNoSlide);
  }
  if (isNew) {
    GUIControl* focused = focusedControl();
    // Only noted for now: flipFinished moves the focus.
    if (focused && focused->hasAncestorOrSelf(this)) focusPending = true;
  }
  page->decref();
}

bool GUIPageNavigator::back() {
  if (GUINavigationItem* item = currentItem())
    if (item->closeRequested()) return true;
  if (!canHide(false)) return true;
  const int index = flip->getCurrent();
  removeAbove();
  // A page whose slide was cut short has not been told that it is shown. It is told now and then
  // asked to hide, so it too can refuse.
  if (flip->finishFlip()) {
    showIfHidden();
    if (!canHide(false)) return true;
  }
  if (index > 0) {
    // The page being left stays above the new current one during the slide; flipFinished removes
    // it.
    flip->flipTo(index - 1, GUIFlip::kBackward, guiEaseSmooth, SLIDE_TIME);
    updateBar(GUINavigationBarInterface::kSlideRight);
    return true;
  }
  guiCallOrSchedule(rootBackCallback, GUICallbackArg(this, 0), immediateCallbacks);
  return false;
}

void GUIPageNavigator::flipFinished(const GUICallbackArg* arg) {
  // The cast drops the kind in the high half: a backward slide reports 0x200000001, which still
  // compares as 1.
  if (arg && uint32_t(arg->value1) == kFlipCompleted && !shown) didShow();
  removeAbove();
  // The focus is looked for only after the trimming, so it cannot land on a page that is about to
  // go.
  if (!focusPending) return;
  focusPending = false;
  if (!getCurrentPage()) return;
  if (GUIFocusCoordinator* coordinator = findFocusCoordinator())
    setFocus(coordinator->findNext(nullptr, 0, this, nullptr));
}

void GUIPageNavigator::onBack(const GUICallbackArg&, intptr_t) { back(); }

void GUIPageNavigator::onFlipEnd(const GUICallbackArg& arg, intptr_t) { flipFinished(&arg); }
