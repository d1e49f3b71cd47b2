// sim/events/event_source.h - EventSource, publishes event objects of one structure to its links.
//
// An event object is saved once in the text object format through the event
// view (the table given at construction) and the text is offered to every
// link in order. Nothing is saved while the source has no links.
#pragma once

#include "foundation/param/param.h"
#include "foundation/value/script_handle.h"
#include <vector>

class Event;
class EventReceiver;

class EventSource {
 public:
  // eventTable: the property table of the event objects (may be null: nothing to send).
  explicit EventSource(const ParamEntry* eventTable);
  // Deletes every link (the receivers drop them first).
  ~EventSource();
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;

  void sendEvent(void* eventObject);
  // A new link with an empty id, listed here, then at the receiver.
  Event* connect(EventReceiver* receiver);
  bool hasLinks() const { return !links.empty(); }
  const std::vector<Event*>& getLinks() const { return links; }
  Param& getEventView() { return eventView; }

  // A counted script value of class EventSource (expires with the source).
  ExtObject getScriptObject();
  static const ParamEntry* getParamTable();

 private:
  friend class Event;
  friend class EventReceiver;

  Param eventView;
  std::vector<Event*> links;  // not owned alone: see Event
  ScriptAnchor anchor;
};
