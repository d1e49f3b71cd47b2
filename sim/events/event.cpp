// sim/events/event.cpp - Event, one link between an EventSource and an EventReceiver, with its delivery mode and store.
#include "sim/events/event.h"

#include "foundation/param/member_offset.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "sim/events/event_formatter.h"
#include "sim/events/event_receiver.h"
#include "sim/events/event_source.h"
#include <algorithm>
#include <iterator>

namespace {

// Carries event texts from a source to a receiver and lets scripts steer the link between them.
// deliver counts and formats a text, then hands it over or appends it to stored; sendOne, sendAll
// and setType later drain or drop that queue. The table's callbacks forward to the same methods,
// so script and C++ calls follow one path. Both ends list the link, so it has to leave both
// vectors before it is deleted.
void eraseLink(std::vector<Event*>& links, Event* link) {
  auto found = std::find(links.begin(), links.end(), link);
  if (found != links.end()) links.erase(found);
}

Event* self(void* object) { return static_cast<Event*>(object); }

void get_source(void* object, ExtValue* result) { result->setObject(self(object)->source->getScriptObject()); }
void get_receiver(void* object, ExtValue* result) { result->setObject(self(object)->receiver->getScriptObject()); }
void get_type(void* object, ExtValue* result) { result->setInt(self(object)->type); }
int set_type(void* object, const ExtValue* value) { return self(object)->setType(value->getInt()); }

void p_clear(void* object, ExtValue*, ExtValue* result) {
  self(object)->clearStored();
  result->setNull();
}

void p_sendone(void* object, ExtValue*, ExtValue* result) {
  self(object)->sendOne();
  result->setNull();
}

void p_sendall(void* object, ExtValue*, ExtValue* result) {
  self(object)->sendAll();
  result->setNull();
}

void p_remove(void* object, ExtValue*, ExtValue* result) {
  // The link is gone after this call, so only result may be used below.
  self(object)->remove();
  result->setNull();
}

// The type row writes through set_type, so a script assignment also sends or drops stored texts;
// id, name, path and count are plain members without such a hook.
constexpr ParamEntry eventTable[] = {
    {"Event", 1, 11, "Event", "This object describes a link between the event source and the event receiver.", 0,
     nullptr, nullptr, nullptr},
    {"id", 0, 0, "#", "s", MEMBER_OFFSET(Event, id), nullptr, nullptr, "unique id"},
    {"name", 0, 0, "name", "s", MEMBER_OFFSET(Event, name), nullptr, nullptr, nullptr},
    {"path", 0, 0, "path", "s", MEMBER_OFFSET(Event, path), nullptr, nullptr, nullptr},
    {"source", 0, PARAM_READONLY, "source object", "o", 0, get_source, nullptr, nullptr},
    {"receiver", 0, PARAM_READONLY, "receiver object", "o", 0, get_receiver, nullptr, nullptr},
    {"type", 0, 0, "type", "d 0 2 ~Immediate~Store~Disable", 0, get_type, set_type, nullptr},
    {"count", 0, 0, "count", "d", MEMBER_OFFSET(Event, count), nullptr, nullptr, nullptr},
    {"clear", 0, 0, "clear all stored events", "p()", 0, p_clear, nullptr, nullptr},
    {"sendone", 0, 0, "send one event", "p()", 0, p_sendone, nullptr, nullptr},
    {"sendall", 0, 0, "send all events", "p()", 0, p_sendall, nullptr, nullptr},
    {"remove", 0, 0, "remove", "p()", 0, p_remove, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(eventTable));

}  // namespace

// The formatter pointer is copied here, so one set on the receiver later does not reach links made
// earlier.
Event::Event(EventSource* source, EventReceiver* receiver)
    : formatter(receiver->formatter), source(source), receiver(receiver) {}

Param& Event::getStaticParam() {
  static Param param(eventTable);
  return param;
}

ExtObject Event::getScriptObject() { return anchor.get(this, getStaticParam()); }

void Event::deliver(const SString& text) {
  // Counted before the mode check, so texts offered to a disabled link raise count although they
  // are dropped.
  count++;
  if (type == DISABLE) return;
  SString formatted;
  if (formatter)
    formatter->format(*this, text, formatted);
  else
    formatted = text;
  if (type == IMMEDIATE)
    receiver->eventReceived(formatted, userData);
  else
    stored.push_back(std::move(formatted));
}

void Event::sendOne() {
  if (stored.empty()) return;
  // The text leaves the queue before the call, so a receiver that calls sendOne again gets the
  // next text and not this one twice.
  SString text = std::move(stored.front());
  stored.pop_front();
  receiver->eventReceived(text, userData);
}

void Event::sendAll() {
  // Taken out first: the receiver may store or clear again while it handles them.
  std::deque<SString> texts;
  // With a and b queued, a text c stored while a is handled stays queued for a later send.
  texts.swap(stored);
  for (const SString& text : texts) receiver->eventReceived(text, userData);
}

int Event::setType(int32_t newType) {
  if (newType == type) return 0;
  if (type == STORE && newType == IMMEDIATE) {
    sendAll();
    type = IMMEDIATE;
    return PSET_CHANGED;
  }
  type = newType;
  // With two texts queued, both are lost here while count keeps its value; a later switch to Store
  // starts with an empty queue.
  if (type == DISABLE) stored.clear();
  return PSET_CHANGED;
}

void Event::remove() {
  eraseLink(source->links, this);
  eraseLink(receiver->links, this);
  delete this;
}

// Only the opposite end's list is searched. The addresses are compared, so from must be the plain
// EventSource or EventReceiver pointer.
void Event::unlinkAndDelete(const void* from) {
  if (from != source) eraseLink(source->links, this);
  if (from != receiver) eraseLink(receiver->links, this);
  delete this;
}
