// sim/events/event_receiver.h - EventReceiver, collects the events of the sources it is linked to.
//
// Derived receivers override eventReceived; the base one drops every text.
// A receiver reached from several threads (a slave coordinator) guards its own
// state; the links themselves take no locks.
#pragma once

#include "foundation/param/param.h"
#include "foundation/text/sstring.h"
#include "foundation/value/script_handle.h"
#include <cstdint>
#include <vector>

class Event;
class EventFormatter;
class EventSource;
class ExtValue;

class EventReceiver {
 public:
  EventReceiver() = default;
  // Deletes every link (the sources drop them first).
  virtual ~EventReceiver();
  EventReceiver(const EventReceiver&) = delete;
  EventReceiver& operator=(const EventReceiver&) = delete;

  // One event text from a link, with the link's user data. Default: nothing.
  virtual void eventReceived(const SString& text, void* userData);

  // A new link with id "e" + eventCounter, listed here, then at the source.
  Event* connect(EventSource* source);
  // An item starting with a digit is a 0-based position, anything else an id; null when not found.
  Event* findEvent(const ExtValue& item);
  const std::vector<Event*>& getLinks() const { return links; }

  // A counted script value of class EventReceiver (expires with the receiver).
  ExtObject getScriptObject();
  static const ParamEntry* getParamTable();
  // The table bound to this receiver, for a code's object list.
  Param& getScriptView() { return scriptView; }

  int32_t eventCounter = 0;
  EventFormatter* formatter = nullptr;  // not owned; given to every new link

 private:
  friend class Event;
  friend class EventSource;

  std::vector<Event*> links;
  Param scriptView{getParamTable(), this};
  ScriptAnchor anchor;
};
