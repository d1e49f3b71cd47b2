// sim/events/event.h - Event, one link between an EventSource and an EventReceiver, with its delivery mode and store.
//
// A link is listed by both ends and owned by neither alone: Event.remove or
// the destruction of either end deletes it (remove()). Script values of a
// link are ScriptHandles: once the link is gone they read null and log
// "The Event object was deleted", never touching freed memory.
//
// Links take no locks: connecting, removing and sending on one source must
// not overlap (a receiver reached from several threads guards itself).
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/script_handle.h"
#include <cstdint>
#include <deque>

class EventFormatter;
class EventReceiver;
class EventSource;

class Event {
 public:
  enum Type : int32_t { IMMEDIATE = 0, STORE = 1, DISABLE = 2 };

  // Use EventSource::connect or EventReceiver::connect; they list the link at both ends.
  Event(EventSource* source, EventReceiver* receiver);
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Offers one event text: count += 1; unless disabled, the formatted text is
  // handed over (Immediate) or stored (Store).
  void deliver(const SString& text);
  // Hands over the oldest stored text; nothing when none is stored.
  void sendOne();
  // Hands over every stored text, oldest first.
  void sendAll();
  void clearStored() { stored.clear(); }
  // 0 when unchanged, else PSET_CHANGED; Store -> Immediate sends the stored
  // texts first, Disable drops them.
  int setType(int32_t newType);
  // Unlinks from both ends and deletes this link.
  void remove();

  // A counted script value of class Event (the same handle while the link lives).
  ExtObject getScriptObject();
  // The class object "Event": scripts name it to read the structure of links.
  static Param& getStaticParam();

  SString id;    // "e" + the receiver's counter when the receiver made it, else empty
  SString name;  // set by whoever uses the link
  SString path;
  EventFormatter* formatter = nullptr;  // the receiver's at connect time, not owned
  EventSource* source;
  EventReceiver* receiver;
  int32_t type = IMMEDIATE;
  int32_t count = 0;
  void* userData = nullptr;  // passed with every text to the receiver
  std::deque<SString> stored;

 private:
  friend class EventSource;
  friend class EventReceiver;
  ~Event() = default;
  // Takes the link out of the other end's list and deletes it; `from` has already dropped it.
  void unlinkAndDelete(const void* from);

  ScriptAnchor anchor;
};
