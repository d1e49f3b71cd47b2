// neuro/sig_source_set.h - SigSourceSet, the signal sources of one creature, neuron or world.
//
// The set owns its sources; deleting one (by a script or the set) takes it out
// of the set and of its channel.
#pragma once

#include "foundation/containers/slist.h"

class SigSource;

class SigSourceSet {
 public:
  explicit SigSourceSet(void* owner = nullptr) : owner(owner) {}
  SigSourceSet(const SigSourceSet&) = delete;
  SigSourceSet& operator=(const SigSourceSet&) = delete;
  ~SigSourceSet() { clear(); }

  void add(SigSource* source) { sources.push(source); }
  // Takes the source out without deleting it; nothing when it is not here.
  void forget(SigSource* source);
  int size() const { return sources.size(); }
  // Null outside 0..size-1.
  SigSource* get(int index) const { return index >= 0 && index < sources.size() ? sources[index] : nullptr; }
  // Deletes every source.
  void clear();

  void* getOwner() const { return owner; }
  void setOwner(void* o) { owner = o; }

 private:
  SListTempl<SigSource*> sources;
  void* owner;
};
