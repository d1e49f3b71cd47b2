// neuro/sig_source.h - SigSource, one signal source in a channel, and SigSourceInSet, one owned by a set.
//
// A source sits at a position in a channel and carries a power, a flavor and a
// script value. Receivers skip the sources of their own owner (a creature).
// Moving sources recompute their position lazily (refresh), at most once per
// registry stamp. Script values of a source are counted handles that expire
// with it, so a stale Signal reads as null instead of freed memory.
#pragma once

#include "foundation/math/pt3d.h"
#include "foundation/value/ext_value.h"
#include "foundation/value/script_handle.h"
#include <cstdint>

class SigChannel;
class SigSourceSet;
struct SigGridCell;

class SigSource {
 public:
  SigSource(bool fixedPosition, const void* owner);
  SigSource(const SigSource&) = delete;
  SigSource& operator=(const SigSource&) = delete;

  // True when the position may have changed.
  virtual bool refresh() { return false; }
  // Hooks after leaving or joining a channel.
  virtual void detached(SigChannel* from) { (void)from; }
  virtual void attached(SigChannel* to) { (void)to; }
  // Detaches from the channel.
  virtual ~SigSource();

  void setLocation(const Pt3D& p);
  // Refreshes once per registry stamp (every time in a channel without registry).
  void refreshIfNeeded();
  // The script value of class Signal; it does not keep the source alive.
  ExtObject wrapSignal();
  // The source behind a Signal value, or null (also for an expired one).
  static SigSource* fromObject(const ExtValue& value, bool warn = true);
  static Param& getStaticParam();

  bool fixedPosition;
  bool positionValid = false;
  bool powerChanged = false;
  Pt3D position;
  uint32_t refreshStamp = 0;
  const void* owner;
  SigChannel* channel = nullptr;
  SigGridCell* gridCell = nullptr;
  ExtValue value;
  double flavor = 0;
  double power = 0;

 private:
  ScriptAnchor anchor;
};

// A source owned by a SigSourceSet; leaves the set when deleted.
class SigSourceInSet : public SigSource {
 public:
  SigSourceInSet(SigSourceSet* set, bool fixedPosition, const void* owner);
  ~SigSourceInSet() override;

  SigSourceSet* getSet() const { return set; }

 private:
  SigSourceSet* set;
};
