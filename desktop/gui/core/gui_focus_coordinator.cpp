// desktop/gui/core/gui_focus_coordinator.cpp - arrow-key focus movement: the search rectangle, the candidates and their scores.
#include "desktop/gui/core/gui_focus_coordinator.h"

#include "desktop/gui/core/gui_control.h"
#include "desktop/gui/core/gui_key_codes.h"
#include "desktop/gui/core/gui_root.h"
#include <algorithm>
#include <cmath>

namespace {

// Finds the control an arrow key should focus. findNext narrows the scope to the area on the key's
// side of the focused control, lets collectFrom walk the control tree for focusable controls that
// meet it, and takes the one with the lowest score. A coordinator met on the way collects its own
// subtree into the same GUIFocusSearch, whose rect and scope are therefore restored after each
// descent. Rectangles are compared in screen coordinates throughout.
constexpr float kNoScore = 9999999;

// Both extents are tested because two negative ones would multiply to a positive area, as -2 and
// -3 would to 6.
float overlapArea(const Rectf& a, const Rectf& b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

Rectf cut(const Rectf& a, const Rectf& b) {
  float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  return {x, y, std::min(a.x + a.width, b.x + b.width) - x, std::min(a.y + a.height, b.y + b.height) - y};
}

// The part of the scope S that lies in the key's direction from F.
Rectf searchRect(const Rectf& S, const Rectf& F, int key) {
  Rectf r = S;
  switch (key) {
    case kGuiKeyLeft:
      r.x = std::max(0.0f, S.x);
      r.width = std::min(F.x, S.x + S.width) - r.x;
      break;
    case kGuiKeyUp:
      r.y = std::max(0.0f, S.y);
      r.height = std::min(F.y, S.y + S.height) - r.y;
      break;
    case kGuiKeyRight:
      r.x = std::max(F.x + F.width, S.x);
      // With a scope from x 0 to 800 and the focus at 300, 100 wide, the search area starts at 400
      // and is min(1200, 800) - 400 = 400 wide.
      r.width = std::min(F.x + F.width + S.width, S.x + S.width) - r.x;
      break;
    case kGuiKeyDown:
      r.y = std::max(F.y + F.height, S.y);
      r.height = std::min(F.y + F.height + S.height, S.y + S.height) - r.y;
      break;
    default: break;
  }
  return r;
}

// The gap from F to C, with the sideways distance of the centres weighed in.
float score(const Rectf& F, const Rectf& C, int key) {
  // For Right from (0, 0), 100x40, an equal control in the same row starting at x 300 scores 200.
  // One at (150, 60) has a gap of about 54, but its centre is 60 lower, which adds 300, so the one
  // in the row wins.
  float fRight = F.x + F.width, fBottom = F.y + F.height;
  float cRight = C.x + C.width, cBottom = C.y + C.height;
  auto diagonal = [&](float dy) {
    if (C.x >= fRight) return std::sqrt(dy * dy + (C.x - fRight) * (C.x - fRight));
    if (F.x >= cRight) return std::sqrt(dy * dy + (F.x - cRight) * (F.x - cRight));
    return dy;
  };
  float gap;
  if (C.y >= fBottom) gap = diagonal(C.y - fBottom);
  else if (F.y >= cBottom) gap = diagonal(F.y - cBottom);
  else if (C.x >= fRight) gap = C.x - fRight;
  else if (F.x >= cRight) gap = F.x - cRight;
  else gap = 0;
  float fcx = F.x + F.width / 2, fcy = F.y + F.height / 2;
  if (key == kGuiKeyLeft || key == kGuiKeyRight) gap += 5 * std::fabs(C.y + C.height / 2 - fcy);
  else if (key == kGuiKeyUp || key == kGuiKeyDown) gap += 5 * std::fabs(C.x + C.width / 2 - fcx);
  return gap;
}

}  // namespace

bool GUIFocusCoordinator::handleKey(GUIControl* control, int key, int modifiers) {
  if (!control) return false;
  GUIRoot* root = control->getRoot();
  if (!root || !root->hasFocusWithin(control)) return false;
  if (modifiers != 0 || !guiIsArrowKey(key)) return false;
  GUIControl* next = findNext(control, key, nullptr, nullptr);
  if (!next) return false;
  root->setFocus(next);
  return true;
}

GUIControl* GUIFocusCoordinator::findNext(GUIControl* from, int key, GUIControl* scope, GUIControl* exclude) {
  if (!scope) scope = owner;
  Rectf S = scope->getScreenRect();
  Rectf F = from ? from->getScreenRect() : Rectf{};
  GUIFocusSearch search;
  search.scope = scope;
  search.from = from;
  search.exclude = exclude;
  search.key = key;
  search.rect = from ? searchRect(S, F, key) : S;
  collectCandidates(search);

  GUIControl* best = nullptr;
  float bestScore = kNoScore;
  for (GUIControl* c : search.candidates) {
    Rectf C = c->getScreenRect();
    float s = from ? score(F, C, key) : std::sqrt(C.x * C.x + C.y * C.y);
    // On equal scores the control collected first stays.
    if (s < bestScore) {
      bestScore = s;
      best = c;
    }
  }
  return best;
}

GUIFocusCoordinator* GUIFocusCoordinator::nextCoordinator() { return owner->findFocusCoordinator(); }

void GUIFocusCoordinator::collectCandidates(GUIFocusSearch& search) { collectFrom(search.scope, search); }

void GUIFocusCoordinator::collectFrom(GUIControl* x, GUIFocusSearch& search) {
  Rectf r = x->getScreenRect();
  if (!x->visible || !guiRectsIntersect(r, search.rect)) return;
  if (x->focusOccluder) {
    std::vector<GUIControl*>& list = search.candidates;
    // Backwards, so an erase does not shift entries still to be visited.
    for (size_t i = list.size(); i-- > 0;) {
      Rectf c = list[i]->getScreenRect();
      // A 100x40 candidate goes when more than 2000 of its 4000 square pixels are covered; exactly
      // half leaves it in.
      if (overlapArea(r, c) > 0.5f * c.width * c.height) list.erase(list.begin() + long(i));
    }
  }
  auto* coordinator = dynamic_cast<GUIFocusCoordinator*>(x);
  // The test against this lets a coordinator walk its own owner's children instead of calling
  // itself without end.
  if (coordinator && coordinator != this) {
    GUIControl* scope = search.scope;
    search.scope = x;
    coordinator->collectCandidates(search);
    search.scope = scope;
    return;
  }
  if (x->canFocus() && x != search.from && x != search.exclude) search.candidates.push_back(x);
  if (x->noFocusDescend) return;
  Rectf saved = search.rect;
  // Under a clipping control only the part inside its rectangle is searched; siblings get the
  // wider rectangle back below.
  if (x->clipsChildren) search.rect = cut(saved, r);
  for (size_t i = 0; i < x->getChildren().size(); i++) collectFrom(x->getChildren()[i], search);
  search.rect = saved;
}
