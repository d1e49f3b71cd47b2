// viewer/app/vandor_event_popup.h - VandorEventPopup, the GLUT window's mouse input: the user-event list on Shift + right click, the default event on a right double click.
//
// Everything it does not consume goes on to the next input unchanged.
// A Shift + right press opens the list of the show's event names at the
// pointer (none: no list, the press is still consumed); picking one fires it
// at that press's position. A right double click fires event 0. The list
// last opened is owned here and lives until the next Shift + right press.
#pragma once

#include "foundation/text/sstring.h"
#include "sim/camera/mouse_input.h"
#include <cstdint>
#include <vector>

class CanvasPopup;
class CanvasWindowContainer;
class UserEvents;

class VandorEventPopup : public MouseInput {
 public:
  // None is owned; root is where the list opens.
  VandorEventPopup(MouseInput* next, UserEvents* userEvents, CanvasWindowContainer* root)
      : next(next), userEvents(userEvents), root(root) {}
  // Deletes the last list (closing it if open).
  ~VandorEventPopup() override;
  VandorEventPopup(const VandorEventPopup&) = delete;
  VandorEventPopup& operator=(const VandorEventPopup&) = delete;

  static constexpr int32_t RIGHT = 2, SHIFT = 8, DOUBLE_CLICK = 1024;

  int32_t mouseDown(int x, int y, int32_t flags) override;
  void mouseUp(int x, int y, int32_t flags) override;
  void mouseMove(int x, int y, int32_t flags) override;
  // The list's choice; -1 (dismissed) does nothing.
  void eventChosen(int index);

  const std::vector<SString>& getEventNames() const { return eventNames; }
  CanvasPopup* getOpenPopup() const { return openPopup; }

  MouseInput* next;
  UserEvents* userEvents;
  CanvasWindowContainer* root;

 private:
  CanvasPopup* openPopup = nullptr;
  int pressX = 0, pressY = 0;
  std::vector<SString> eventNames;
};
