// desktop/scene/bone_anim_entry.h - BoneAnimEntry, one animation of a bone set: poses the set's bones from its data's keys.
//
// Keys that do not fit (a list shorter than frames × tracks) pose nothing;
// tracks naming no bone of the set are skipped.
#pragma once

#include "desktop/base/counted_ref.h"
#include "desktop/scene/bone_anim_data.h"

class BoneSet;

struct BoneAnimEntry {
  void setData(BoneAnimData* d) { data = CountedRef<BoneAnimData>::share(d); }
  // Poses the bones at a key frame, clamped into the animation.
  void setFrame(float frame);
  // Poses the bones at a fractional frame, between keys.
  void setTime(float t);

  BoneSet* owner = nullptr;
  CountedRef<BoneAnimData> data;

 private:
  // Whether the keys can be read and this pose is new.
  bool needsPose(float frame) const;
  void posed(float frame);
};
