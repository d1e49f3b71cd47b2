// viewer/app/user_events.h - UserEvents, the current show's named user events as the event popup sees them.
//
// This base names no events and fires nothing: the show's own events come
// with a subclass that reads them from the show code.
#pragma once

#include "foundation/text/sstring.h"
#include <vector>

class UserEvents {
 public:
  virtual ~UserEvents() = default;
  // The names of the current show's events, in their order; none here.
  virtual std::vector<SString> queryEventNames() { return {}; }
  // Fires event index at window position (x, y); nothing here.
  virtual void onUserEvent(int x, int y, int index) {
    (void)x, (void)y, (void)index;
  }
};
