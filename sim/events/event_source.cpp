// sim/events/event_source.cpp - EventSource, publishes event objects of one structure to its links.
#include "sim/events/event_source.h"

#include "foundation/files/string_file.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "script/classes/interface_object.h"
#include "sim/events/event.h"
#include "sim/events/event_receiver.h"
#include <algorithm>
#include <string>

namespace {

// Turns an event record into text once and offers that text to every linked receiver. sendEvent
// points eventView at the record, saves it through the source's table and walks the links, each of
// which decides by its own mode what to do with the text. The view is shared by all sends of one
// source, so two sends must not overlap. Scripts reach connect through addReceiver.
EventSource* self(void* object) { return static_cast<EventSource*>(object); }

// A class-bound description: the Interface binds the static table itself, so
// it stays sound after the source is gone.
void get_interface(void* object, ExtValue* result) {
  Param& view = self(object)->getEventView();
  result->setObject(ParamVMObj::makeObject(ExtObject(ExtObject::FlagBoundObject, nullptr, &view)));
}

// Unlike the receiver's own add, this path leaves the new link's id empty.
void p_addReceiver(void* object, ExtValue* a, ExtValue* result) {
  auto* receiver = static_cast<EventReceiver*>(ScriptHandle::targetOf(a[0], "EventReceiver", true));
  if (!receiver) {
    result->setNull();
    return;
  }
  result->setObject(self(object)->connect(receiver)->getScriptObject());
}

void p_removeReceiver(void*, ExtValue*, ExtValue* result) { result->setNull(); }

constexpr ParamEntry eventSourceTable[] = {
    {"EventSource", 1, 3, "EventSource",
     "Event sources can be connected to event receivers and supply events: objects of a predefined structure. "
     "The network server is their main user.",
     0, nullptr, nullptr, nullptr},
    {"interface", 0, PARAM_READONLY, "event data interface", "oInterface", 0, get_interface, nullptr,
     "Returns the Interface object matching the class of the event objects supplied by this event source."},
    {"addReceiver", 0, 0, "addReceiver", "p(oEventReceiver)", 0, p_addReceiver, nullptr, nullptr},
    {"removeReceiver", 0, 0, "removeReceiver", "p(oEventReceiver)", 0, p_removeReceiver, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(eventSourceTable));

Param& classParam() {
  static Param param(eventSourceTable);
  return param;
}

}  // namespace

const ParamEntry* EventSource::getParamTable() { return eventSourceTable; }

EventSource::EventSource(const ParamEntry* eventTable) : eventView(eventTable) {}

EventSource::~EventSource() {
  std::vector<Event*> dropped;
  // links is already empty while the receivers drop their entries, so the loop's vector stays
  // unchanged.
  dropped.swap(links);
  for (Event* link : dropped) link->unlinkAndDelete(this);
}

ExtObject EventSource::getScriptObject() { return anchor.get(this, classParam()); }

void EventSource::sendEvent(void* eventObject) {
  // A source nobody listens to skips the cost of saving, and one built with a null table has no
  // way to describe a record.
  if (links.empty() || !eventView.getParamTable()) return;
  // eventObject must be of the struct that the table describes; nothing checks the untyped
  // pointer.
  eventView.select(eventObject);
  std::string text;
  {
    // The block ends the file object's life before text is read.
    StringFILE file(text);
    eventView.save(&file);
  }
  SString eventText(text.c_str());
  // A link may remove itself (or others) while it is handled: walk a copy.
  std::vector<Event*> targets = links;
  // With links A, B and C, if A's receiver removes B, the search no longer finds B and C is served
  // next; the pointer is compared before it is used. A link added meanwhile is not in the copy and
  // gets its first text with the next event.
  for (Event* link : targets)
    if (std::find(links.begin(), links.end(), link) != links.end()) link->deliver(eventText);
}

// Repeated calls with one receiver add further links, since no check for an existing one is made.
Event* EventSource::connect(EventReceiver* receiver) {
  Event* link = new Event(this, receiver);
  links.push_back(link);
  receiver->links.push_back(link);
  return link;
}
