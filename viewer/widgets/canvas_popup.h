// viewer/widgets/canvas_popup.h - CanvasPopup, a list of texts shown over a container until one is picked or a press lands outside.
//
// popup() opens the list on its owner container: as the owner's last child
// it is painted last and gets presses first, and a watch on the owner's
// presses dismisses it when one lands outside. Closing (a pick, a press
// outside, deletion) detaches it and fires onChoice with the chosen index,
// -1 when dismissed; the object survives until its caller deletes it and
// never reopens. If the owner goes first, the popup lets go of it silently.
// A pick is reported only once the entry's release is over, and a dismissal
// after its bookkeeping, so the choice callback may delete the popup.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/text/sstring.h"
#include "viewer/widgets/grid_layout.h"
#include <vector>

class CallbackNode;
class CanvasButton;

class CanvasPopup : public GridLayout {
 public:
  // Closed and detached; one left-aligned button per text.
  explicit CanvasPopup(const std::vector<SString>& texts);
  // Closes first when still open, then deletes the entry buttons, last first.
  ~CanvasPopup() override;

  // A new open popup at (x, y) of owner, as small as it can be; the caller owns it.
  static CanvasPopup* popup(CanvasWindowContainer* owner, const std::vector<SString>& texts, int x, int y);

  void draw() override;
  void mouseUp(int x, int y, int32_t buttons) override;
  void detached(CanvasWindowContainer* container) override;
  bool isOpen() const { return clickWatch != nullptr; }
  // The press point, in the owner's coordinates, is outside: dismiss.
  void outsideClick(int px, int py);
  void itemClicked(int index);
  // An entry's click during mouseUp: picked once the release is over.
  void entryReleased(int index) { pendingPick = index; }
  void close();

  CallbackNode* clickWatch = nullptr;  // in the owner's press callbacks exactly while open
  CanvasWindowContainer* owner = nullptr;
  int closedAtPress = -1;  // the owner's press counter at the press that dismissed this
  CallbackList onChoice;
  int chosen = -1;

 private:
  std::vector<CanvasButton*> entries;  // owned
  int pendingPick = -1;                // the entry released during the current mouseUp
};
