// neuro/sig_channels.cpp - SigChannels, the channel registry, and the process-wide channel "dummy".
#include "neuro/sig_channels.h"

#include "neuro/sig_channel.h"

namespace {
// Creates channels on first request, finds them again by name through a hash table and owns them
// in a list whose positions are the indices that listeners are told.
constexpr int kNameBuckets = 11;
constexpr float kNameLoadFactor = 0.75f;
}  // namespace

SigChannels::SigChannels(const double* worldSize) : worldSize(worldSize) { byName.init(kNameBuckets, kNameLoadFactor); }

SigChannels::~SigChannels() {
  // Goes from the last index down, so the indices of the channels still listed stay valid for
  // listeners.
  while (channels.size() > 0) {
    int last = channels.size() - 1;
    SigChannel* channel = channels[last];
    channels.remove(last);
    channelRemoved.action(last);
    // The key is read from the channel itself, so this must come before the delete.
    byName.remove(channel->getName());
    delete channel;
  }
}

SigChannel* SigChannels::get(const SString& name, bool create) {
  SigChannel* channel = static_cast<SigChannel*>(byName.get(name));
  if (channel || !create) return channel;
  channel = new SigChannel(this, name);
  byName.put(name, channel);
  int index = channels.push(channel);
  // Announced last, when the channel can already be found by both index and name.
  channelAdded.action(index);
  return channel;
}

double SigChannels::getWorldSize() const { return worldSize ? *worldSize : 1e99; }

SigChannel* SigChannels::getDummyChannel() {
  static SigChannel dummy(nullptr, SString("dummy"));
  return &dummy;
}
