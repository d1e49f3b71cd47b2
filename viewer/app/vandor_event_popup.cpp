// viewer/app/vandor_event_popup.cpp - opening the user-event list, firing the chosen or the default event, and passing the rest on.
#include "viewer/app/vandor_event_popup.h"

#include "foundation/containers/statrick_callback_node.h"
#include "viewer/app/user_events.h"
#include "viewer/widgets/canvas_popup.h"

namespace {

// Turns right presses into user events and passes the remaining input to the next handler. A Shift
// press stores its position and opens the list; the choice comes back through this callback to
// eventChosen, which fires at the stored position. A right double click skips the list.
void onEventChosen(void* popup, void*, intptr_t index) { static_cast<VandorEventPopup*>(popup)->eventChosen(int(index)); }

}  // namespace

VandorEventPopup::~VandorEventPopup() { delete openPopup; }

int32_t VandorEventPopup::mouseDown(int x, int y, int32_t flags) {
  if ((flags & RIGHT) && (flags & SHIFT)) {
    pressX = x;
    pressY = y;
    if (openPopup) {
      // The member is cleared before close runs, so getOpenPopup already returns null during the
      // close.
      CanvasPopup* last = openPopup;
      openPopup = nullptr;
      last->close();
      delete last;
    }
    eventNames.clear();
    const int count = userEvents ? userEvents->queryEventNames() : 0;
    for (int i = 0; i < count; i++) eventNames.push_back(userEvents->eventName(i));
    if (!eventNames.empty()) {
      openPopup = CanvasPopup::popup(root, eventNames, x, y);
      openPopup->onChoice.add(new StatrickCallbackNode(this, onEventChosen, nullptr));
    }
    // Handled bits are stripped and the rest travels on: flags 10 (RIGHT + SHIFT) leave 0 and
    // return 10, while 1034 (a double click too) passes 1024 to the next input.
    flags &= ~(RIGHT | SHIFT);
    if (flags == 0) return RIGHT | SHIFT;
  } else if ((flags & RIGHT) && (flags & DOUBLE_CLICK)) {
    if (userEvents) userEvents->onUserEvent(x, y, 0);
    flags &= ~(RIGHT | DOUBLE_CLICK);
    if (flags == 0) return RIGHT | DOUBLE_CLICK;
  }
  return next ? next->mouseDown(x, y, flags) : 0;
}

void VandorEventPopup::mouseUp(int x, int y, int32_t flags) {
  if (next) next->mouseUp(x, y, flags);
}

void VandorEventPopup::mouseMove(int x, int y, int32_t flags) {
  if (next) next->mouseMove(x, y, flags);
}

void VandorEventPopup::eventChosen(int index) {
  if (index >= 0 && userEvents) userEvents->onUserEvent(pressX, pressY, index);
}
