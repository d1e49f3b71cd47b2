// viewer/widgets/canvas_popup.cpp - opening a popup list on a container, and its pick or dismissal.
#include "viewer/widgets/canvas_popup.h"

#include "foundation/containers/statrick_callback_node.h"
#include "viewer/widgets/canvas_button.h"
#include <cstdint>

namespace {

void pressOnOwner(void* popup, void*, intptr_t argument) {
  const CanvasPoint* p = reinterpret_cast<const CanvasPoint*>(argument);
  static_cast<CanvasPopup*>(popup)->outsideClick(p->x, p->y);
}

void entryClicked(void* popup, void* index, intptr_t) {
  static_cast<CanvasPopup*>(popup)->entryReleased(int(reinterpret_cast<intptr_t>(index)));
}

void redraw(CanvasWindowContainer* owner) {
  if (CanvasDrawing_Impl* d = owner->drawingImpl()) d->refresh();
}

}  // namespace

CanvasPopup::CanvasPopup(const std::vector<SString>& texts) {
  margin = 1;
  spacing = 0;
  for (size_t i = 0; i < texts.size(); i++) {
    CanvasButton* b = new CanvasButton(texts[i]);
    b->horizontalAlign = -1;
    b->onClick.add(new StatrickCallbackNode(this, entryClicked, reinterpret_cast<void*>(intptr_t(i))));
    entries.push_back(b);
    add(b);
  }
}

CanvasPopup::~CanvasPopup() {
  close();
  while (!entries.empty()) {
    delete entries.back();
    entries.pop_back();
  }
}

CanvasPopup* CanvasPopup::popup(CanvasWindowContainer* owner, const std::vector<SString>& texts, int px, int py) {
  CanvasPopup* p = new CanvasPopup(texts);
  if (!owner) return p;
  owner->add(p);
  p->owner = owner;
  p->clickWatch = owner->mouseCallbacks.add(new StatrickCallbackNode(p, pressOnOwner, nullptr));
  const LayoutSize size = p->getMinSize();
  p->setSize(size.width, size.height);
  p->x = px;
  p->y = py;
  p->changeCount++;
  // Opened near the owner's right or bottom edge, it moves in so that every entry can be read.
  p->parentResized();
  redraw(owner);
  return p;
}

void CanvasPopup::draw() {
  setColor(200, 200, 200, 200);
  fillRect(0, 0, width, height);
  CanvasLayout::draw();
}

void CanvasPopup::mouseUp(int px, int py, int32_t buttons) {
  pendingPick = -1;
  GridLayout::mouseUp(px, py, buttons);
  const int pick = pendingPick;
  pendingPick = -1;
  // Last: the choice callback may delete this popup.
  if (pick >= 0) itemClicked(pick);
}

void CanvasPopup::outsideClick(int px, int py) {
  if (x <= px && px < x + width && y <= py && py < y + height) return;
  chosen = -1;
  // Noted first: the choice callback may delete this popup.
  if (owner) closedAtPress = owner->pressCounter;
  close();
}

void CanvasPopup::itemClicked(int index) {
  chosen = index;
  close();
}

void CanvasPopup::close() {
  if (!isOpen()) return;
  CanvasWindowContainer* from = owner;
  from->mouseCallbacks.remove(clickWatch);
  clickWatch = nullptr;
  from->remove(this);
  onChoice.action(chosen);
  redraw(from);
}

void CanvasPopup::detached(CanvasWindowContainer* container) {
  // Taken away while open (the owner is going, say): stop watching it and forget it.
  if (isOpen() && container == owner) {
    owner->mouseCallbacks.remove(clickWatch);
    clickWatch = nullptr;
    owner = nullptr;
  }
  GridLayout::detached(container);
}
