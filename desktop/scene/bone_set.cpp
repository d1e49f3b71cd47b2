// desktop/scene/bone_set.cpp - keeping animations, playing them in frame time and cloning bone sets.
#include "desktop/scene/bone_set.h"

#include "desktop/scene/render_pass.h"
#include <cmath>

namespace {

// Owns a skeleton's animation entries and plays one of them against the render pass's frame time.
// play selects an entry and poses its start; each update then adds the elapsed time multiplied by
// speed and has the entry pose the bones. Without a current pass the frame time counts as 0.
float currentFrameTime() {
  RenderPass* pass = RenderPass::current();
  return pass ? pass->frameTime : 0;
}

}  // namespace

BoneSet::~BoneSet() {
  while (!animations.empty()) removeAnimation(int(animations.size()) - 1);
}

void BoneSet::addAnimation(BoneAnimEntry* entry) {
  if (!entry) return;
  entry->owner = this;
  animations.push_back(entry);
}

void BoneSet::removeAnimation(int index) {
  BoneAnimEntry* entry = getAnimation(index);
  if (!entry) return;
  if (current == entry) current = nullptr;
  // A later entry could be allocated at the same address and be mistaken for the pose already
  // applied.
  if (lastAppliedEntry == entry) lastAppliedEntry = nullptr;
  animations.erase(animations.begin() + index);
  delete entry;
}

BoneAnimEntry* BoneSet::getAnimation(int index) const {
  return index >= 0 && index < int(animations.size()) ? animations[size_t(index)] : nullptr;
}

BoneAnimEntry* BoneSet::findAnimation(const std::string& name) const {
  for (BoneAnimEntry* entry : animations)
    if (entry->data && entry->data->name == name) return entry;
  return nullptr;
}

INode3D* BoneSet::boneAt(int index) const {
  return index >= 0 && index < int(bones.size()) ? bones[size_t(index)] : nullptr;
}

void BoneSet::play(BoneAnimEntry* entry, float newSpeed) {
  current = entry;
  speed = newSpeed;
  time = 0;
  lastTime = currentFrameTime();
  if (entry) entry->setTime(0);
}

void BoneSet::update() {
  const float now = currentFrameTime();
  const float dt = now - lastTime;
  // If the clock has gone backwards the step is skipped, and lastTime below takes the new base.
  if (dt >= 0 && current && current->data && current->data->frameCount > 0) {
    const float frameCount = float(current->data->frameCount);
    time += dt * speed;
    // With 10 frames, 10.5 wraps to 0.5, while times from 9 to 10 hold the last key, as setTime
    // clamps them.
    if (time > frameCount) time = std::fmod(time, frameCount);
    current->setTime(time);
  }
  lastTime = now;
}

BoneSet* BoneSet::clone() const {
  auto* copy = new BoneSet;
  INode3D::registerClone(this, copy);
  copy->poseCounter = poseCounter;
  copy->szmatex = szmatex;
  copy->time = time;
  copy->speed = speed;
  copy->lastTime = lastTime;
  copy->bones.reserve(bones.size());
  for (INode3D* bone : bones) copy->bones.push_back(static_cast<INode3D*>(INode3D::findClone(bone)));
  for (BoneAnimEntry* entry : animations) {
    auto* own = new BoneAnimEntry;
    own->data = entry->data;
    copy->addAnimation(own);
    // lastAppliedEntry stays null in the copy, so its next pose is not mistaken for a repeat.
    if (entry == current) copy->current = own;
  }
  return copy;
}
