// sim/signals/creature_signals_param.cpp - the script class CreatureSignals: the signal sources of one creature.
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_set_queries.h"
#include "neuro/sig_set_rows.h"
#include "neuro/sig_source_set.h"
#include "sim/population/creature.h"
#include "sim/signals/creature_sig_source_internal.h"
#include "sim/physics/mech_object.h"

namespace {

// Lets scripts add, query and clear the signals of one creature. The object behind each call is a
// SigSourceSet, and the creature is reached as that set's owner. Adding puts one new source into
// both a named channel and the set, while the receive calls pass the creature's channels, its
// centre and the creature itself to SigSetQueries. Script arguments arrive last first, so the
// channel, written first in a script, has the highest index. This constant is the range for the
// plain receive, which takes none from the script.
constexpr double kReceiveRange = 9999;

SigSourceSet* set(void* object) { return static_cast<SigSourceSet*>(object); }
// The cast is unchecked, so this table may only be used with sets whose owner is a Creature.
Creature* owner(void* object) { return static_cast<Creature*>(set(object)->getOwner()); }

// The centre of the creature's bounding box; false without a body.
bool centre(void* object, Pt3D& at) {
  MechObject* body = owner(object)->getBody();
  if (!body) return false;
  // The box is brought up to date first, as the midpoint is computed from its stored corners.
  body->updateBoundingBox();
  at = (body->boxLow + body->boxHigh) * 0.5;
  return true;
}

// Attaches a new source to the named channel (the process-wide "dummy" without a registry).
void attach(void* object, SigSource* source, const ExtValue& name, ExtValue* result) {
  SigChannels* channels = owner(object)->getSignalChannels();
  SigChannel* channel = channels ? channels->get(name.getString(), true) : SigChannels::getDummyChannel();
  // The same pointer goes to the channel and to the set, so both refer to one source, not to
  // copies.
  channel->add(source);
  set(object)->add(source);
  result->setObject(source->wrapSignal());
}

void p_add(void* o, ExtValue* a, ExtValue* r) { attach(o, new CreatureSigSource(set(o), owner(o)), a[0], r); }
void p_addProperty(void* o, ExtValue* a, ExtValue* r) {
  // For addProperty(channel, property), a[0] is the property index and a[1] the channel.
  attach(o, new CreaturePropSigSource(set(o), owner(o), a[0].getInt()), a[1], r);
}

void p_receive(void* o, ExtValue* a, ExtValue* r) {
  Pt3D at;
  bool placed = centre(o, at);
  // Without a body, at was never filled in by centre, so a null position is passed instead of it.
  r->setDouble(SigSetQueries::receive(owner(o)->getSignalChannels(), a[0].getString(), placed ? &at : nullptr,
                                      owner(o), kReceiveRange, 0, SigChannel::kNoFilterValue));
}
void p_receiveFilter(void* o, ExtValue* a, ExtValue* r) {
  Pt3D at;
  bool placed = centre(o, at);
  // Here the script supplies what p_receive fixes: a[2] stands in for kReceiveRange, a[1] for the
  // 0 and a[0] for kNoFilterValue.
  r->setDouble(SigSetQueries::receive(owner(o)->getSignalChannels(), a[3].getString(), placed ? &at : nullptr,
                                      owner(o), a[2].getDouble(), a[1].getDouble(), a[0].getDouble()));
}
void p_receiveSet(void* o, ExtValue* a, ExtValue* r) {
  Pt3D at;
  bool placed = centre(o, at);
  SigSetQueries::receiveSet(r, owner(o)->getSignalChannels(), a[1].getString(), placed ? &at : nullptr, owner(o),
                            a[0].getDouble());
}
void p_receiveSingle(void* o, ExtValue* a, ExtValue* r) {
  Pt3D at;
  bool placed = centre(o, at);
  SigSetQueries::receiveSingle(r, owner(o)->getSignalChannels(), a[1].getString(), placed ? &at : nullptr,
                               owner(o), a[0].getDouble());
}
void p_get(void* o, ExtValue* a, ExtValue* r) { SigSetQueries::wrapOrNull(r, set(o)->get(a[0].getInt())); }
void get_size(void* o, ExtValue* r) { r->setInt(set(o)->size()); }
void p_clear(void* o, ExtValue*, ExtValue* r) {
  set(o)->clear();
  r->setNull();
}

// The 9 in the heading row is the number of rows between it and the closing null row, so adding or
// removing a row means changing it too.
constexpr ParamEntry creatureSignalsTable[] = {
    {"CreatureSignals", 1, 9, "CreatureSignals",
     "Signal sources associated with a creature. See also: Signal, WorldSignals, NeuroSignals.", 0, nullptr, nullptr,
     nullptr},
    SigSetRows::add(p_add),
    {"addProperty", 0, PARAM_INSTANCEMEMBER, "Create property-based signal", "p oSignal(s channel,x property)", 0,
     p_addProperty, nullptr,
     "Create a signal that automatically reflects one of the creature's properties (i.e. its power is equal to the "
     "property value).\nExample: Creature.signals.addProperty(\"energy\", Creature.*energy);"},
    SigSetRows::receive(p_receive),
    SigSetRows::receiveSet(p_receiveSet),
    SigSetRows::receiveFilter(p_receiveFilter),
    SigSetRows::receiveSingle(p_receiveSingle),
    SigSetRows::get(p_get),
    SigSetRows::size(get_size, PARAM_READONLY),
    SigSetRows::clear(p_clear),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(creatureSignalsTable));

}  // namespace

Param& Creature::getSignalsParam() {
  // Built on the first call and then shared by all creatures. No object is bound here, so a caller
  // has to select a signal set before using rows that read one.
  static Param param(creatureSignalsTable);
  return param;
}
