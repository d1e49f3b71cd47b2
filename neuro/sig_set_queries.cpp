// neuro/sig_set_queries.cpp - the query side shared by the script classes of signal sets.
#include "neuro/sig_set_queries.h"

#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_source.h"
#include "neuro/sig_vector.h"

namespace {
// Turns a channel name into a channel and passes the query on to it, with one lookup helper shared
// by the three queries. The position is checked here because SigChannel takes a null one as no
// distance limit, while for a set it means there is no place to receive at.
SigChannel* lookUp(SigChannels* channels, const SString& name, const Pt3D* at) {
  return channels && at ? channels->get(name, false) : nullptr;
}
}  // namespace

namespace SigSetQueries {

double receive(SigChannels* channels, const SString& name, const Pt3D* at, const void* owner, double maxDistance,
               double flavor, double filter) {
  SigChannel* channel = lookUp(channels, name, at);
  return channel ? channel->receive(at, owner, maxDistance, flavor, filter) : 0.0;
}

void receiveSet(ExtValue* result, SigChannels* channels, const SString& name, const Pt3D* at, const void* owner,
                double maxDistance) {
  SigVector* vector = new SigVector;
  // Wrapped before the lookup, so the script gets a vector whether or not a channel is found.
  ExtObject object = SigVector::makeDynamicObject(vector);
  // Flavor 0 has no effect here: the filter value 1e99 is above kNoFilter (1e90), from where
  // flavors are not compared.
  if (SigChannel* channel = lookUp(channels, name, at))
    channel->receiveSet(*vector, at, owner, maxDistance, 0, SigChannel::kNoFilterValue);
  result->setObject(object);
}

void receiveSingle(ExtValue* result, SigChannels* channels, const SString& name, const Pt3D* at, const void* owner,
                   double maxDistance) {
  SigChannel* channel = lookUp(channels, name, at);
  wrapOrNull(result, channel ? channel->receiveSingle(at, owner, maxDistance, 0, SigChannel::kNoFilterValue)
                             : nullptr);
}

void wrapOrNull(ExtValue* result, SigSource* source) {
  if (source)
    result->setObject(source->wrapSignal());
  else
    result->setNull();
}

}  // namespace SigSetQueries
