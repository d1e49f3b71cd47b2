// viewer/widgets/canvas_combo.cpp - a combo's look, its entries and the list it opens.
#include "viewer/widgets/canvas_combo.h"

#include "canvas/canvas_window_container.h"
#include "foundation/containers/statrick_callback_node.h"
#include "foundation/log/log.h"
#include "viewer/widgets/canvas_popup.h"
#include <algorithm>

namespace {

// Shows the current entry on a button and opens a popup list on the owner container when released.
// The choice comes back through choiceMade to itemChosen, which updates the text and fires
// onClick. A second callback, ownerDestroyed, makes the combo forget an owner that goes first.
void choiceMade(void* combo, void*, intptr_t index) { static_cast<CanvasCombo*>(combo)->itemChosen(int(index)); }

void ownerDestroyed(void* combo, void*, intptr_t) { static_cast<CanvasCombo*>(combo)->ownerGone(); }

}  // namespace

CanvasCombo::CanvasCombo(CanvasWindowContainer* owner) : CanvasButton(SString()) { setOwner(owner); }

CanvasCombo::~CanvasCombo() {
  // The list goes while the owner is still known.
  delete popup;
  setOwner(nullptr);
}

void CanvasCombo::setOwner(CanvasWindowContainer* container) {
  // The old watch is removed first, or the former owner would still call back into this combo.
  if (owner) owner->goneCallbacks.remove(ownerWatch);
  owner = container;
  ownerWatch = owner ? owner->goneCallbacks.add(new StatrickCallbackNode(this, ownerDestroyed, nullptr)) : nullptr;
}

LayoutSize CanvasCombo::getMinSize() {
  const int th = textHeight();
  // Starting at th gives a combo without entries a width of 2 * th + 2.
  int widest = th;
  for (const SString& e : entries) widest = std::max(widest, textWidthOf(e));
  return {widest + th + 2, th};
}

void CanvasCombo::draw() {
  if (!visible) return;
  const int a = textHeight(), f = a / 4;
  fillBackground();
  setColor(textColor[0], textColor[1], textColor[2]);
  drawTextAligned(1, 0, -1, text.c_str(), text.len(), -1);
  const int light = pressed ? 0 : 255, dark = 255 - light;
  setColor(light, light, light);
  moveTo(width - 1, 0);
  lineTo(0, 0);
  lineTo(0, height - 1);
  // For a text height of 16 the arrow runs along row 4 and has its tip at row 12.
  moveTo(width - 3, f);
  lineTo(width - a, f);
  lineTo(width - 2 - a / 2, a - f);
  setColor(dark, dark, dark);
  moveTo(0, height - 1);
  lineTo(width - 1, height - 1);
  lineTo(width - 1, 0);
  moveTo(width - 3, f);
  lineTo(width - 2 - a / 2, a - f);
}

bool CanvasCombo::onRelease() {
  if (!owner) return false;
  if (popup) {
    // This very press has just dismissed the list: leave it closed.
    if (popup->closedAtPress == owner->pressCounter) return false;
    // A list closed by an earlier press is still held here and is replaced with the current
    // entries.
    delete popup;
  }
  popup = CanvasPopup::popup(owner, entries, 100, 150);
  popup->onChoice.add(new StatrickCallbackNode(this, choiceMade, nullptr));
  CanvasPoint corner{0, height};
  getOrigin(corner);
  popup->x = corner.x;
  popup->y = corner.y;
  popup->changeCount++;
  popup->setSize(width, popup->height);
  // False keeps mouseUp from firing onClick with the button as argument.
  return false;
}

void CanvasCombo::addItem(const SString& item) {
  entries.push_back(item);
  // Only the text changes; chosen stays -1 until an entry is selected or picked.
  if (text.len() == 0) text = item;
}

void CanvasCombo::select(int index) {
  if (index < 0 || index >= int(entries.size())) {
    logPrintf("CanvasCombo", "select", LOG_ERROR, "entry %d out of range 0..%d", index, int(entries.size()) - 1);
    return;
  }
  chosen = index;
  text = entries[size_t(index)];
}

// Fires onClick even when the same entry is picked again, while select fires nothing.
void CanvasCombo::itemChosen(int index) {
  if (index < 0 || index >= int(entries.size())) return;
  chosen = index;
  text = entries[size_t(index)];
  onClick.action(index);
}
