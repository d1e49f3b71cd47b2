// sim/signals/world_signals_param.cpp - the script class WorldSignals: stationary signals placed anywhere in the world.
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_set_queries.h"
#include "neuro/sig_source.h"
#include "script/classes/xyz_object.h"
#include "sim/world/world.h"

namespace {

constexpr double kReceiveRange = 9999;

World* self(void* object) { return static_cast<World*>(object); }

// The position argument; false (with the usual warning) when it is not an XYZ.
bool point(const ExtValue& value, Pt3D& at) {
  Pt3D_Ext* xyz = Pt3D_Ext::fromObject(value, true);
  if (!xyz) return false;
  at = xyz->point;
  return true;
}

void p_add(void* o, ExtValue* a, ExtValue* r) {
  Pt3D at;
  SigChannels* channels = self(o)->getSignalChannels();
  if (!point(a[1], at) || !channels) {
    r->setNull();
    return;
  }
  SigSourceSet& set = self(o)->getSignalSet();
  SigSource* source = new SigSourceInSet(&set, true, nullptr);
  source->setLocation(at);
  channels->get(a[0].getString(), true)->add(source);
  set.add(source);
  r->setObject(source->wrapSignal());
}

double receiveAt(void* o, const ExtValue& position, const ExtValue& name, double range, double flavor,
                 double filter) {
  Pt3D at;
  bool placed = point(position, at);
  return SigSetQueries::receive(self(o)->getSignalChannels(), name.getString(), placed ? &at : nullptr, nullptr,
                                range, flavor, filter);
}

void p_receive(void* o, ExtValue* a, ExtValue* r) {
  r->setDouble(receiveAt(o, a[1], a[0], kReceiveRange, 0, SigChannel::kNoFilterValue));
}
void p_receiveFilter(void* o, ExtValue* a, ExtValue* r) {
  r->setDouble(receiveAt(o, a[4], a[3], a[2].getDouble(), a[1].getDouble(), a[0].getDouble()));
}
void p_receiveSet(void* o, ExtValue* a, ExtValue* r) {
  Pt3D at;
  bool placed = point(a[2], at);
  SigSetQueries::receiveSet(r, self(o)->getSignalChannels(), a[1].getString(), placed ? &at : nullptr, nullptr,
                            a[0].getDouble());
}
void p_receiveSingle(void* o, ExtValue* a, ExtValue* r) {
  Pt3D at;
  bool placed = point(a[2], at);
  SigSetQueries::receiveSingle(r, self(o)->getSignalChannels(), a[1].getString(), placed ? &at : nullptr, nullptr,
                               a[0].getDouble());
}
void p_get(void* o, ExtValue* a, ExtValue* r) { SigSetQueries::wrapOrNull(r, self(o)->getSignalSet().get(a[0].getInt())); }
void get_size(void* o, ExtValue* r) { r->setInt(self(o)->getSignalSet().size()); }
void p_clear(void* o, ExtValue*, ExtValue* r) {
  self(o)->getSignalSet().clear();
  r->setNull();
}

constexpr ParamEntry worldSignalsTable[] = {
    {"WorldSignals", 1, 8, "WorldSignals",
     "Creates stationary signals and receives signals at any location of the world. See also: Signal, "
     "CreatureSignals and NeuroSignals, the creature- and neuron-based variants.",
     0, nullptr, nullptr, nullptr},
    {"add", 0, 0, "Create a new signal", "p oSignal(oXYZ position,s channel)", 0, p_add, nullptr, nullptr},
    {"receive", 0, 0, "Receive signal in channel", "p f(oXYZ position,s channel)", 0, p_receive, nullptr,
     "Receive the aggregated signal power in a given channel."},
    {"receiveSet", 0, 0, "Receive signals in range", "p oVector(oXYZ position,s channel,f max distance)", 0,
     p_receiveSet, nullptr, nullptr},
    {"receiveFilter", 0, 0, "Receive filtered signal",
     "p f(oXYZ position,s channel,f max distance,f flavor,f flavorfilter)", 0, p_receiveFilter, nullptr, nullptr},
    {"receiveSingle", 0, 0, "Receive strongest", "p oSignal(oXYZ position,s channel,f max distance)", 0,
     p_receiveSingle, nullptr,
     "Find the signal source that has the highest signal power (taking into account distance)."},
    {"get", 0, 0, "Access individual signals (index = 0 .. size-1)", "p oSignal(d index)", 0, p_get, nullptr,
     nullptr},
    {"size", 0, PARAM_READONLY, "Number of signals in this set", "d", 0, get_size, nullptr, nullptr},
    {"clear", 0, 0, "Delete all signals", "p()", 0, p_clear, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(worldSignalsTable));

}  // namespace

const ParamEntry* World::getSignalsParamTable() { return worldSignalsTable; }
