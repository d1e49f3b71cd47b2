// sim/events/event_receiver.cpp - EventReceiver, collects the events of the sources it is linked to.
#include "sim/events/event_receiver.h"

#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "sim/events/event.h"
#include "sim/events/event_source.h"
#include <cctype>

namespace {

// Keeps the receiving end of event links: connect makes them, findEvent looks them up for scripts,
// and the destructor takes them down. A new link is entered in the lists of both ends, which is
// why Event and EventSource are friends that reach into links. Texts arrive through the virtual
// eventReceived, called by the link and not by the source.
EventReceiver* self(void* object) { return static_cast<EventReceiver*>(object); }

void get_object(void* object, ExtValue* result) { result->setObject(self(object)->getScriptObject()); }
void get_count(void* object, ExtValue* result) { result->setInt((int32_t)self(object)->getLinks().size()); }

void p_get(void* object, ExtValue* a, ExtValue* result) {
  Event* link = self(object)->findEvent(a[0]);
  if (link)
    result->setObject(link->getScriptObject());
  else
    result->setNull();
}

void p_add(void* object, ExtValue* a, ExtValue* result) {
  auto* source = static_cast<EventSource*>(ScriptHandle::targetOf(a[0], "EventSource", true));
  // A value that yields no source gives the script null, and no link is made.
  if (!source) {
    result->setNull();
    return;
  }
  result->setObject(self(object)->connect(source)->getScriptObject());
}

void p_remove(void*, ExtValue* a, ExtValue* result) {
  ScriptHandle::targetOf(a[0], "EventSource", true);
  result->setNull();
}

constexpr ParamEntry eventReceiverTable[] = {
    {"EventReceiver", 1, 5, "EventReceiver",
     "The only existing event receiver object. It transmits the received objects to the network client (or the "
     "console).",
     0, nullptr, nullptr, nullptr},
    {"object", 0, 0, "object", "o", 0, get_object, nullptr, "Can be used instead of EventReceiver.*"},
    {"count", 0, PARAM_READONLY, "source count", "d", 0, get_count, nullptr, nullptr},
    {"get", 0, 0, "get", "p o(x item)", 0, p_get, nullptr,
     "Get a single event definition object (see the Event object). The item can be the unique event id (string) "
     "or the sequential number (integer)."},
    {"add", 0, 0, "add event source", "p(oEventSource)", 0, p_add, nullptr, nullptr},
    {"remove", 0, 0, "removeSource", "p(oEventSource)", 0, p_remove, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(eventReceiverTable));

// One Param shared by the script handles of all receivers, unlike scriptView, which is bound to a
// single receiver.
Param& classParam() {
  static Param param(eventReceiverTable);
  return param;
}

}  // namespace

const ParamEntry* EventReceiver::getParamTable() { return eventReceiverTable; }

EventReceiver::~EventReceiver() {
  std::vector<Event*> dropped;
  // The list is emptied first, so the loop walks a vector that no unlinking changes, and
  // unlinkAndDelete has only the source's list to search.
  dropped.swap(links);
  for (Event* link : dropped) link->unlinkAndDelete(this);
}

void EventReceiver::eventReceived(const SString&, void*) {}

ExtObject EventReceiver::getScriptObject() { return anchor.get(this, classParam()); }

// Connecting the same source twice makes two links, and each delivers every text.
Event* EventReceiver::connect(EventSource* source) {
  Event* link = new Event(source, this);
  links.push_back(link);
  source->links.push_back(link);
  // The first link gets e0, the next e1; removing e0 does not free its number for reuse.
  link->id = SString("e") + SString::valueOf(eventCounter++);
  return link;
}

// After e0 is removed, "0" finds e1, since positions shift and ids do not. Links made by
// EventSource::connect start without an id, so they are found by position until one is set.
Event* EventReceiver::findEvent(const ExtValue& item) {
  SString text = item.getString();
  // The cast keeps bytes above 127 from reaching isdigit as negative values, which is undefined.
  // "-1" has no leading digit and is looked up as an id.
  if (isdigit((unsigned char)text.c_str()[0])) {
    int32_t index = ExtValue::textToInt(text.c_str(), false);
    if (index < 0 || index >= (int32_t)links.size()) return nullptr;
    return links[index];
  }
  // With duplicate ids the earliest link in the list wins.
  for (Event* link : links)
    if (link->id == text) return link;
  return nullptr;
}
