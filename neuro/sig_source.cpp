// neuro/sig_source.cpp - SigSource, SigSourceInSet and SigSourceSet.
#include "neuro/sig_source.h"

#include "neuro/sig_channel.h"
#include "neuro/sig_channels.h"
#include "neuro/sig_source_set.h"

// Ties a source's life to its channel and its set, and brings moving sources up to date on demand.
// Deleting a SigSourceInSet first takes it out of the set, then the base destructor takes it out
// of the channel.
SigSource::SigSource(bool fixedPosition, const void* owner) : fixedPosition(fixedPosition), owner(owner) {}

SigSource::~SigSource() {
  if (channel) channel->remove(this);
}

void SigSource::setLocation(const Pt3D& p) {
  position = p;
  positionValid = true;
}

void SigSource::refreshIfNeeded() {
  if (fixedPosition || !channel) return;
  SigChannels* registry = channel->getRegistry();
  if (registry && refreshStamp == registry->getStamp()) return;
  if (refresh()) channel->updateCellOf(this);
  // Stamped even when refresh() reports no move, so later queries under the same stamp skip the
  // source.
  if (registry) refreshStamp = registry->getStamp();
}

ExtObject SigSource::wrapSignal() { return anchor.get(this, getStaticParam()); }

SigSource* SigSource::fromObject(const ExtValue& value, bool warn) {
  return static_cast<SigSource*>(ScriptHandle::targetOf(value, "Signal", warn));
}

SigSourceInSet::SigSourceInSet(SigSourceSet* set, bool fixedPosition, const void* owner)
    : SigSource(fixedPosition, owner), set(set) {}

SigSourceInSet::~SigSourceInSet() {
  if (set) set->forget(this);
}

void SigSourceSet::forget(SigSource* source) {
  int i = sources.find(source);
  if (i >= 0) sources.remove(i);
}

void SigSourceSet::clear() {
  while (sources.size() > 0) {
    // Unlisted before the delete, so the forget() call from a SigSourceInSet destructor finds
    // nothing left to remove.
    SigSource* first = sources[0];
    sources.remove(0);
    delete first;
  }
}
