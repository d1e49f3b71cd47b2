// neuro/sig_channels.h - SigChannels, the signal channel registry of one simulator.
//
// The registry owns its channels; they live until it goes. Its stamp advances
// once per simulation step and on every attach or detach, and moving sources
// refresh at most once per stamp.
#pragma once

#include "foundation/containers/callback_list.h"
#include "foundation/containers/hash_table.h"
#include "foundation/containers/slist.h"
#include <cstdint>

class SigChannel;
class SString;

class SigChannels {
 public:
  // worldSize (not owned, may be null): radius queries above it scan linearly.
  explicit SigChannels(const double* worldSize);
  SigChannels(const SigChannels&) = delete;
  SigChannels& operator=(const SigChannels&) = delete;
  ~SigChannels();

  // The channel of that name; made (and announced) when missing and create is set.
  SigChannel* get(const SString& name, bool create);
  int getCount() const { return channels.size(); }
  SigChannel* getChannel(int i) const { return channels[i]; }

  uint32_t getStamp() const { return stamp; }
  void advanceStamp() { stamp++; }
  double getWorldSize() const;

  // The process-wide channel "dummy" of sources made where no registry exists.
  static SigChannel* getDummyChannel();

  CallbackList channelAdded, channelRemoved;  // called with the channel's index

 private:
  HashTable byName;
  SListTempl<SigChannel*> channels;
  uint32_t stamp = 0;
  const double* worldSize;
};
