// desktop/app/gui_side_panels.cpp - placing, sliding and remembering the side panels.
#include "desktop/app/gui_side_panels.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_easing.h"
#include "desktop/gui/core/gui_method_callback.h"
#include <algorithm>

GUISidePanels::GUISidePanels() = default;

GUISidePanels::~GUISidePanels() {
  guiCancelCalls(this);
  for (auto& entry : covered) entry.first->decref();
  covered.clear();
}

void GUISidePanels::setMain(GUIControl* control) {
  if (control == main) return;
  if (main) removeChild(main);
  main = control;
  if (main) addChild(main, 0);
}

void GUISidePanels::setMargins(const GUIMargins& m) {
  if (m.left == margins.left && m.top == margins.top && m.right == margins.right && m.bottom == margins.bottom) return;
  margins = m;
  setNeedsLayout();
}

Rectf GUISidePanels::panelRect() const {
  const float W = getWidth(), H = getHeight();
  if (W > H) {
    const float p = float(int(fraction * W));
    return {panelOnRight ? W - p : 0, 0, p, H};
  }
  const float p = float(int(fraction * H));
  return {0, panelAtBottom ? H - p : 0, W, p};
}

Rectf GUISidePanels::mainRect() const {
  const float W = getWidth(), H = getHeight();
  if (!panel) return {0, 0, W, H};
  const Rectf p = panelRect();
  if (W > H) return {panelOnRight ? 0 : p.width, 0, W - p.width, H};
  return {0, panelAtBottom ? 0 : p.height, W, H - p.height};
}

GUIMargins GUISidePanels::marginsFor(const Rectf& r) const {
  const float W = getWidth(), H = getHeight();
  return {std::max(0.0f, margins.left - r.x), std::max(0.0f, margins.top - r.y),
          std::max(0.0f, (r.x + r.width) - (W - margins.right)),
          std::max(0.0f, (r.y + r.height) - (H - margins.bottom))};
}

void GUISidePanels::placeMargins(GUIControl* child, const Rectf& r) const { forwardMargins(child, marginsFor(r)); }

void GUISidePanels::layoutChildren() {
  GUIControl::layoutChildren();
  if (skipNextLayout) {
    skipNextLayout = false;
    return;
  }
  layout = getWidth() > getHeight() ? 1 : 0;
  if (panel) {
    panel->stopAnimation(false);
    const Rectf p = panelRect();
    panel->setRect(p);
    placeMargins(panel, p);
  }
  if (main) {
    const Rectf m = mainRect();
    main->setRect(m);
    placeMargins(main, m);
  }
}

Rectf GUISidePanels::offSide(const Rectf& r) const {
  Rectf out = r;
  if (getWidth() > getHeight()) out.x = panelOnRight ? getWidth() : -r.width;
  else out.y = panelAtBottom ? getHeight() : -r.height;
  return out;
}

void GUISidePanels::slideTo(GUIControl* control, const Rectf& r) {
  control->animSaveStart();
  control->setRect(r);
  control->animSaveEnd();
  control->animStart(guiEaseSmooth, SLIDE_SECONDS);
}

// Only a control that is neither panel nor main control any more leaves:
// it may have been shown again while it slid out.
void GUISidePanels::slideOutDone(const GUICallbackArg& arg, intptr_t) {
  for (GUIControl* child : children)
    if (static_cast<RefCount*>(child) == arg.object && child != panel && child != main) {
      removeChild(child);
      return;
    }
}

void GUISidePanels::showPanel(GUIControl* control, float newFraction) {
  if (control == panel) return;
  // The rectangles below come from the container's size: a panel shown
  // before the first layout (a command line at start-up) would slide to 0 × 0.
  layoutIfNeeded();
  if (control) {
    auto it = std::find_if(covered.begin(), covered.end(), [control](const auto& e) { return e.first == control; });
    if (it != covered.end()) {
      it->first->decref();
      covered.erase(it);
    }
    if (panel) {
      panel->incref();
      covered.emplace_back(panel, fraction);
    }
  } else if (!covered.empty()) {
    control = covered.back().first;
    newFraction = covered.back().second;
    covered.pop_back();
    // The stack's reference goes once the control is a child again.
    if (control->getParent() == this) control->decref();
    else {
      addChild(control);
      control->decref();
      skipNextLayout = true;
    }
  }
  if (panel) {
    GUIControl* old = panel;
    slideTo(old, offSide(old->getRect()));
    old->animCallback() = GUIMethodCallback<GUISidePanels>::make(this, &GUISidePanels::slideOutDone);
  }
  panel = control;
  if (panel) {
    fraction = newFraction;
    if (panel->getParent() != this) {
      addChild(panel);
      skipNextLayout = true;
    }
    const Rectf target = panelRect();
    if (panel->getWidth() != target.width || panel->getHeight() != target.height)
      panel->setRect(offSide(target));
    placeMargins(panel, target);
    slideTo(panel, target);
    panel->setNeedsLayout();
  }
  if (main) {
    const Rectf m = mainRect();
    placeMargins(main, m);
    slideTo(main, m);
  }
}

void GUISidePanels::hidePanel(GUIControl* control) {
  if (!control) return;
  if (control == panel) {
    showPanel(nullptr, 0.25f);
    return;
  }
  auto it = std::find_if(covered.begin(), covered.end(), [control](const auto& e) { return e.first == control; });
  if (it == covered.end()) return;
  it->first->decref();
  covered.erase(it);
}
