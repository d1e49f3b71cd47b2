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
#include "neuro/sig_source_set.h"

namespace {

constexpr double kReceiveRange = 9999;

SigSourceSet* set(void* object) { return static_cast<SigSourceSet*>(object); }
NeuroImpl* neuron(void* object) { return static_cast<NeuroImpl*>(set(object)->getOwner()); }
SigChannels* channels(void* object) {
  NeuroNetImpl* network = neuron(object)->network;
  return network ? network->getSignalChannels() : nullptr;
}
const void* owner(void* object) { return NeuroSigSource::ownerOf(neuron(object)); }

// Where the neuron receives: its world position, or none.
struct Place {
  explicit Place(void* object) : valid(neuron(object)->getAttachmentPosition(at)) {}
  const Pt3D* get() const { return valid ? &at : nullptr; }
  Pt3D at;
  bool valid;
};

// Arguments come last first: a[0] is the last one.
void p_add(void* o, ExtValue* a, ExtValue* r) {
  SigChannels* registry = channels(o);
  SigChannel* channel = registry ? registry->get(a[0].getString(), true) : SigChannels::getDummyChannel();
  auto* source = new NeuroSigSource(neuron(o));
  channel->add(source);
  set(o)->add(source);
  r->setObject(source->wrapSignal());
}
void p_receive(void* o, ExtValue* a, ExtValue* r) {
  Place place(o);
  r->setDouble(SigSetQueries::receive(channels(o), a[0].getString(), place.get(), owner(o), kReceiveRange, 0,
                                      SigChannel::kNoFilterValue));
}
void p_receiveSet(void* o, ExtValue* a, ExtValue* r) {
  Place place(o);
  SigSetQueries::receiveSet(r, channels(o), a[1].getString(), place.get(), owner(o), a[0].getDouble());
}
void p_receiveFilter(void* o, ExtValue* a, ExtValue* r) {
  Place place(o);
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

constexpr ParamEntry neuroSignalsTable[] = {
    {"NeuroSignals", 1, 8, "NeuroSignals", "Signals attached to a neuron.\nSee also: Signal, WorldSignals, "
     "CreatureSignals.", 0, nullptr, nullptr, nullptr},
    {"add", 0, 0, "Create a new signal", "p oSignal(s channel)", 0, p_add, nullptr, nullptr},
    {"receive", 0, 0, "Receive signal in channel", "p f(s channel)", 0, p_receive, nullptr,
     "Receive the aggregated signal power in a given channel."},
    {"receiveSet", 0, 0, "Receive signals in range", "p oVector(s channel,f max distance)", 0, p_receiveSet, nullptr,
     "Get all signals in the specified range. Returns a read-only vector object containing Signal objects - "
     "individual signals can be accessed as result[0], .., result[result.size-1]."},
    {"receiveFilter", 0, 0, "Receive filtered signal", "p f(s channel,f max distance,f flavor,f flavorfilter)", 0,
     p_receiveFilter, nullptr,
     "Receive the aggregated signal power in a given channel.\nSignals farther than max distance are ignored; the "
     "power of a signal drops linearly with its flavor difference: signals differing by (filter/2) in flavor will "
     "be reduced to 50%."},
    {"receiveSingle", 0, 0, "Receive strongest", "p oSignal(s channel,f max distance)", 0, p_receiveSingle, nullptr,
     "Find the signal source that has the highest signal power (taking into account distance)."},
    {"get", 0, 0, "Access individual signals (index = 0 .. size-1)", "p oSignal(d index)", 0, p_get, nullptr,
     nullptr},
    {"size", 0, PARAM_READONLY | PARAM_NOTSAVED, "Number of signals in this set", "d", 0, get_size, nullptr, nullptr},
    {"clear", 0, 0, "Delete all signals", "p()", 0, p_clear, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(neuroSignalsTable));

}  // namespace

Param& NeuroSignalsObject::getStaticParam() {
  static Param param(neuroSignalsTable);
  return param;
}
