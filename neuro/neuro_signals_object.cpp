// neuro/neuro_signals_object.cpp - NeuroSignalsObject, the script class NeuroSignals: the signals of one neuron.
#include "neuro/neuro_signals_object.h"

#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"
#include "foundation/value/ext_value.h"
#include "neuro/neuro_impl.h"
#include "neuro/neuro_net_impl.h"
#include "neuro/neuro_sig_source.h"
#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_set_queries.h"
#include "neuro/sig_set_rows.h"
#include "neuro/sig_source_set.h"

namespace {

// Range that p_receive passes on, since its script call has no range argument.
constexpr double kReceiveRange = 9999;

// The script object's pointer is the signal set itself; the neuron is reached through the set's
// owner.
SigSourceSet* set(void* object) { return static_cast<SigSourceSet*>(object); }
// Precondition: the set's owner is a NeuroImpl, as the cast does no check at run time.
NeuroImpl* neuron(void* object) { return static_cast<NeuroImpl*>(set(object)->getOwner()); }
// Null for a neuron outside a network or a network without a registry. p_add tests for this; the
// receive methods hand the null on to SigSetQueries.
SigChannels* channels(void* object) {
  NeuroNetImpl* network = neuron(object)->network;
  return network ? network->getSignalChannels() : nullptr;
}
const void* owner(void* object) { return NeuroSigSource::ownerOf(neuron(object)); }

// Where the neuron receives: its world position, or none.
struct Place {
  // Members are initialised in declaration order, so at must stay declared before valid: the
  // initialiser of valid is what fills it.
  explicit Place(void* object) : valid(neuron(object)->getAttachmentPosition(at)) {}
  // Points into this Place, so the Place has to outlive the query that uses the pointer.
  const Pt3D* get() const { return valid ? &at : nullptr; }
  Pt3D at;
  bool valid;
};

// Arguments come last first: a[0] is the last one.
void p_add(void* o, ExtValue* a, ExtValue* r) {
  SigChannels* registry = channels(o);
  // Passes true along with the name, unlike the receive methods, which leave the lookup to
  // SigSetQueries.
  SigChannel* channel = registry ? registry->get(a[0].getString(), true) : SigChannels::getDummyChannel();
  auto* source = new NeuroSigSource(neuron(o));
  // The source joins two collections: the channel, and the neuron's set that get, size and clear
  // work on.
  channel->add(source);
  set(o)->add(source);
  r->setObject(source->wrapSignal());
}
void p_receive(void* o, ExtValue* a, ExtValue* r) {
  Place place(o);
  // The same query as receiveFilter, with the last three arguments fixed: kReceiveRange, 0 and
  // kNoFilterValue.
  r->setDouble(SigSetQueries::receive(channels(o), a[0].getString(), place.get(), owner(o), kReceiveRange, 0,
                                      SigChannel::kNoFilterValue));
}
void p_receiveSet(void* o, ExtValue* a, ExtValue* r) {
  Place place(o);
  // With two script arguments the name is a[1] and the number after it a[0].
  SigSetQueries::receiveSet(r, channels(o), a[1].getString(), place.get(), owner(o), a[0].getDouble());
}
void p_receiveFilter(void* o, ExtValue* a, ExtValue* r) {
  Place place(o);
  // Four script arguments arrive reversed: a[3] is the first, the channel name, and a[0] the last,
  // the filter value.
  r->setDouble(SigSetQueries::receive(channels(o), a[3].getString(), place.get(), owner(o), a[2].getDouble(),
                                      a[1].getDouble(), a[0].getDouble()));
}
void p_receiveSingle(void* o, ExtValue* a, ExtValue* r) {
  Place place(o);
  SigSetQueries::receiveSingle(r, channels(o), a[1].getString(), place.get(), owner(o), a[0].getDouble());
}
void p_get(void* o, ExtValue* a, ExtValue* r) { SigSetQueries::wrapOrNull(r, set(o)->get(a[0].getInt())); }
void get_size(void* o, ExtValue* r) { r->setInt(set(o)->size()); }
void p_clear(void* o, ExtValue*, ExtValue* r) {
  set(o)->clear();
  r->setNull();
}

// The 8 in the first row is the number of member rows between it and the null row that ends the
// table; change both together.
constexpr ParamEntry neuroSignalsTable[] = {
    {"NeuroSignals", 1, 8, "NeuroSignals", "Signals attached to a neuron.\nSee also: Signal, WorldSignals, "
     "CreatureSignals.", 0, nullptr, nullptr, nullptr},
    SigSetRows::add(p_add),
    SigSetRows::receive(p_receive),
    SigSetRows::receiveSet(p_receiveSet),
    SigSetRows::receiveFilter(p_receiveFilter),
    SigSetRows::receiveSingle(p_receiveSingle),
    SigSetRows::get(p_get),
    SigSetRows::size(get_size, PARAM_READONLY | PARAM_NOTSAVED),
    SigSetRows::clear(p_clear),
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(neuroSignalsTable));

}  // namespace

Param& NeuroSignalsObject::getStaticParam() {
  // A function-local static is built once, on the first call, and each later call returns the same
  // Param.
  static Param param(neuroSignalsTable);
  return param;
}
