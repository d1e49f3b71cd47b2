// sim/signals/world_signals_param.cpp - the script class WorldSignals: stationary signals placed anywhere in the world.
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_set_queries.h"
#include "neuro/sig_set_rows.h"
#include "neuro/sig_source.h"
#include "script/classes/xyz_object.h"
#include "sim/world/world.h"

namespace {

// Gives scripts the object WorldSignals, which places stationary signals in the World and measures
// signals at a point of it. Its methods get the World as an untyped pointer and their arguments in
// reverse order, so a[0] is the last one written in the call. A created source joins two places:
// the named channel, which belongs to what the receive methods query, and the world's signal set,
// which get, size and clear work on.
constexpr double kReceiveRange = 9999;

World* self(void* object) { return static_cast<World*>(object); }

// The position argument; false (with the usual warning) when it is not an XYZ.
bool point(const ExtValue& value, Pt3D& at) {
  // On failure `at` keeps its old, possibly unset content, so a caller must look at the result
  // before reading it.
  Pt3D_Ext* xyz = Pt3D_Ext::fromObject(value, true);
  if (!xyz) return false;
  at = xyz->point;
  return true;
}

void p_add(void* o, ExtValue* a, ExtValue* r) {
  Pt3D at;
  SigChannels* channels = self(o)->getSignalChannels();
  // The position is tested first, so a wrong one is reported even when the world has no channels.
  // Either case gives the script null and creates nothing.
  if (!point(a[1], at) || !channels) {
    r->setNull();
    return;
  }
  SigSourceSet& set = self(o)->getSignalSet();
  SigSource* source = new SigSourceInSet(&set, true, nullptr);
  // The location is set before the source joins the channel and the set, so neither holds it
  // without a place.
  source->setLocation(at);
  channels->get(a[0].getString(), true)->add(source);
  set.add(source);
  r->setObject(source->wrapSignal());
}

// Shared by receive and receiveFilter. A position that is not an XYZ goes on as a null pointer
// here, instead of ending the call as in p_add.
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
  // For receiveFilter(pos,"smell",50,1,0.5), a[4] is pos, a[3] is "smell", a[2] the range 50, a[1]
  // the flavor 1 and a[0] the filter 0.5.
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
void p_get(void* o, ExtValue* a, ExtValue* r) {
  SigSetQueries::wrapOrNull(r, self(o)->getSignalSet().get(a[0].getInt()));
}
void get_size(void* o, ExtValue* r) { r->setInt(self(o)->getSignalSet().size()); }
void p_clear(void* o, ExtValue*, ExtValue* r) {
  // Simulator::resetToDefaults clears this same set, so signals added by scripts do not outlast a
  // reset.
  self(o)->getSignalSet().clear();
  r->setNull();
}

constexpr ParamEntry worldSignalsTable[] = {
    {"WorldSignals", 1, 8, "WorldSignals",
     "Creates stationary signals and receives signals at any location of the world. See also: Signal, "
     "CreatureSignals and NeuroSignals, the creature- and neuron-based variants.",
     0, nullptr, nullptr, nullptr},
    SigSetRows::add(p_add, "p oSignal(oXYZ position,s channel)"),
    SigSetRows::receive(p_receive, "p f(oXYZ position,s channel)"),
    SigSetRows::receiveSet(p_receiveSet, "p oVector(oXYZ position,s channel,f max distance)", nullptr),
    SigSetRows::receiveFilter(p_receiveFilter, "p f(oXYZ position,s channel,f max distance,f flavor,f flavorfilter)",
                              nullptr),
    SigSetRows::receiveSingle(p_receiveSingle, "p oSignal(oXYZ position,s channel,f max distance)"),
    SigSetRows::get(p_get),
    SigSetRows::size(get_size, PARAM_READONLY),
    SigSetRows::clear(p_clear),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 8 in the head row counts the rows from add to clear, without the null row that ends the
// table. A new row needs that number raised too.
static_assert(paramFieldCountMatches(worldSignalsTable));

}  // namespace

const ParamEntry* World::getSignalsParamTable() { return worldSignalsTable; }
