// desktop/scene/bone_anim_entry.cpp - posing bones at a key frame or between two, by linear positions and slerped rotations.
#include "desktop/scene/bone_anim_entry.h"

#include "desktop/scene/bone_set.h"
#include <algorithm>

// Writes key-frame positions and rotations into the owning set's bones, at whole frames or blended
// between two. The set remembers the last entry and frame applied, so needsPose turns down
// repeats, and posed records each new pose. needsPose must pass before keys are read, since it
// also confirms that the owner, the data and enough keys exist.
bool BoneAnimEntry::needsPose(float frame) const {
  if (!owner || !data || !data->hasCompleteKeys()) return false;
  return !(owner->lastAppliedEntry == this && owner->lastAppliedFrame == frame);
}

void BoneAnimEntry::posed(float frame) {
  owner->poseCounter++;
  owner->lastAppliedEntry = this;
  owner->lastAppliedFrame = frame;
}

void BoneAnimEntry::setFrame(float frame) {
  if (!data) return;
  // With 10 frames, 12.7 becomes 9 and 3.8 becomes 3.
  const int f = frame < 0 ? 0 : int(std::min(frame, float(data->frameCount - 1)));
  if (!needsPose(float(f))) return;
  for (size_t t = 0; t < data->tracks.size(); t++) {
    INode3D* bone = owner->boneAt(data->tracks[t]);
    if (!bone) continue;
    const BoneKey& key = data->key(f, t);
    bone->setPosition(key.position);
    bone->setRotation(key.rotation);
  }
  posed(float(f));
}

void BoneAnimEntry::setTime(float t) {
  if (!data) return;
  if (t < 0) {
    setFrame(0);
    return;
  }
  t = std::min(t, float(data->frameCount - 1));
  if (!needsPose(t)) return;
  const int c = int(t);
  const float f = t - float(c);
  if (f < 0.0001f) {
    setFrame(float(c));
    return;
  }
  for (size_t track = 0; track < data->tracks.size(); track++) {
    INode3D* bone = owner->boneAt(data->tracks[track]);
    if (!bone) continue;
    const BoneKey& a = data->key(c, track);
    // c + 1 stays in range: at the last frame t is whole, so f is 0 and setFrame has already taken
    // over above.
    const BoneKey& b = data->key(c + 1, track);
    bone->setPosition(a.position + (b.position - a.position) * f);
    bone->setRotation(Quaternion::slerp(a.rotation, b.rotation, f));
  }
  posed(t);
}
