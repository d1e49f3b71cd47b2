// neuro/signal_param.cpp - the script class Signal: one signal source's value, power, flavor, channel and position.
#include "foundation/param/member_offset.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "neuro/sig_channel.h"
#include "neuro/sig_source.h"
#include "script/classes/xyz_object.h"

namespace {

// Exposes one source to scripts as a Signal. Value, power and flavor are read straight from the
// object by member offset, while channel, pos and remove run the functions here, which get the
// source as an untyped pointer and cast it through self.
SigSource* self(void* object) { return static_cast<SigSource*>(object); }

// Keeps power from going negative: -2.5 is stored as 0, 3 as 3. The result is PSET_CHANGED even
// when the stored number stays the same.
int set_power(void* object, const ExtValue* value) {
  double p = value->getDouble();
  self(object)->power = p < 0 ? 0 : p;
  return PSET_CHANGED;
}

void get_channel(void* object, ExtValue* result) {
  // A source that is in no channel reads as null, not as an empty name.
  SigChannel* channel = self(object)->channel;
  if (channel)
    result->setString(channel->getName());
  else
    result->setNull();
}

void get_pos(void* object, ExtValue* result) {
  SigSource* s = self(object);
  // Moving sources update their position only when asked, so without this call a script could read
  // the place of an earlier step.
  s->refreshIfNeeded();
  // The position is a member of the source, so this pointer is good only while the source lives;
  // the Signal value passed with it expires at the same time.
  result->setObject(Pt3D_Ext::wrapPointOf(&s->position, s->wrapSignal()));
}

void p_remove(void* object, ExtValue*, ExtValue* result) {
  SigSource* s = self(object);
  // Only a source in a channel is deleted. The virtual destructor also takes it out of its set and
  // channel, so s must not be used after this line.
  if (s->channel) delete s;
  result->setNull();
}

constexpr ParamEntry signalTable[] = {
    {"Signal", 1, 6, "Signal",
     "Signals broadcast information in a channel, with no fixed association between senders and receivers. "
     "Receivers can pick signals by their physical neighbourhood and by a one-dimensional attribute, the flavor. "
     "Signals of neurons and creatures follow their owner; world signals stay where they were placed.\n"
     "receive() and receiveFilter() aggregate the power of the signals; receiveSet() and receiveSingle() fetch "
     "the Signal objects themselves.\n"
     "Signals are created with add() in Creature.signals, Neuro.signals or World.signals.",
     0, nullptr, nullptr, nullptr},
    {"value", 0, PARAM_INSTANCEMEMBER, "Value", "x", MEMBER_OFFSET(SigSource, value), nullptr, nullptr,
     "Signal value can be any type. On the receiver side it is only available by accessing the individual Signal "
     "objects, i.e. after calling receiveSet() or receiveSingle(). The aggregating functions receive() and "
     "receiveFilter() ignore this attribute."},
    {"power", 0, PARAM_INSTANCEMEMBER, "Power", "f", MEMBER_OFFSET(SigSource, power), nullptr, set_power, nullptr},
    {"flavor", 0, PARAM_INSTANCEMEMBER, "Flavor", "f", MEMBER_OFFSET(SigSource, flavor), nullptr, nullptr, nullptr},
    {"channel", 0, PARAM_INSTANCEMEMBER | PARAM_READONLY, "Channel name", "s", 0, get_channel, nullptr,
     "Channel name, read-only."},
    {"pos", 0, PARAM_INSTANCEMEMBER | PARAM_READONLY, "Position", "oXYZ", 0, get_pos, nullptr,
     "Signal position, read-only."},
    {"remove", 0, PARAM_INSTANCEMEMBER, "Remove", "p", 0, p_remove, nullptr, "Deletes the signal."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// Ties the 6 in the first row to the six rows from value to remove, so a new row needs that number
// raised too.
static_assert(paramFieldCountMatches(signalTable));

}  // namespace

Param& SigSource::getStaticParam() {
  static Param param(signalTable);
  return param;
}
