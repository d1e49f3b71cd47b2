// viewer/widgets/canvas_combo.h - CanvasCombo, a button showing one of its entries that opens a popup list of them below itself.
//
// The list opens on the owner container (the outermost one of the panel).
// Picking an entry shows it and fires onClick with its index, not the
// widget; a press outside the list changes nothing. A press on the combo
// while its list is open only closes the list. The combo watches its owner:
// when the owner goes first, the combo forgets it and opens no list.
#pragma once

#include "foundation/text/sstring.h"
#include "viewer/widgets/canvas_button.h"
#include <vector>

class CallbackNode;
class CanvasPopup;
class CanvasWindowContainer;

class CanvasCombo : public CanvasButton {
 public:
  explicit CanvasCombo(CanvasWindowContainer* owner);
  // Deletes the last list (closing it if open) and stops watching the owner.
  ~CanvasCombo() override;
  CanvasCombo(const CanvasCombo&) = delete;
  CanvasCombo& operator=(const CanvasCombo&) = delete;

  LayoutSize getMinSize() override;  // (max(th, widest entry) + th + 2, th)
  void draw() override;
  // Opens the list; never counts as a click itself.
  bool onRelease() override;

  // The first entry added is shown until something is chosen.
  void addItem(const SString& text);
  // Shows entry index; no callbacks, no redraw. An index out of range is refused with an error.
  void select(int index);
  void itemChosen(int index);
  // Where the list opens; null: nowhere.
  void setOwner(CanvasWindowContainer* container);
  CanvasWindowContainer* getOwner() const { return owner; }
  void ownerGone() {
    owner = nullptr;
    ownerWatch = nullptr;
  }

  CanvasPopup* popup = nullptr;  // the last list opened, owned
  int chosen = -1;
  std::vector<SString> entries;

 private:
  CanvasWindowContainer* owner = nullptr;
  CallbackNode* ownerWatch = nullptr;  // in the owner's goneCallbacks while there is an owner
};
