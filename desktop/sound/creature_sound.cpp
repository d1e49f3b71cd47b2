// desktop/sound/creature_sound.cpp - CreatureSound.
#include "desktop/sound/creature_sound.h"

#include "desktop/sound/gh_sound_engine.h"
#include "desktop/sound/process_hooks.h"
#include "desktop/sound/sound_cache.h"
#include "desktop/sound/sound_clip.h"
#include "desktop/sound/start_sound.h"
#include "foundation/containers/function_callback_node.h"
#include "foundation/math/random_generator.h"
#include "sim/energy/energy_transfer.h"
#include "sim/energy/energy_transfer_manager.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include <algorithm>

namespace {

// The clip of name with a reference of the caller's, or null.
SoundClip* takeClip(const char* name) {
  // Only looked up here; the incref below gives the caller a reference that dropClip must later
  // return. A null clip passes through both helpers, so a missing sound needs no test at the call
  // sites.
  SoundClip* clip = soundCache().get(name);
  if (clip) clip->incref();
  return clip;
}

void dropClip(SoundClip* clip) {
  if (clip) clip->decref();
}

}  // namespace

// lastStep starts at the world's present counter, so update() leaves the bodies alone until the
// world has stepped once more.
CreatureSound::CreatureSound(MechWorld* world, EnergyTransferManager* transfers)
    : world(world), transfers(transfers), lastStep(world->stepCounter) {
  settings.impact = takeClip("bum1");
  settings.scrape = takeClip("szuranie");
  transferClip = takeClip("wsys");
  settings.stressIn = takeClip("stress_in");
  settings.stressOut = takeClip("stress_out");
  settings.stressWeights[0] = settings.stressWeights[1] = 1.0f;
  // Bodies already in the world are added by hand, since the callbacks registered below only
  // report later arrivals.
  for (int i = 0; i < world->getObjectCount(); i++) addBody(world->getObject(i));
  addedNode = world->addedCallbacks.add(new FunctionCallbackNode(onBodyAdded, this));
  removedNode = world->removedCallbacks.add(new FunctionCallbackNode(onBodyRemoved, this));
  notifyCreatureLevel = true;
  needsPositions = true;
  stopDelay = 20;
  // Comes after the clips are taken, so transferClip is settled before a transferStarted can
  // arrive.
  if (transfers) transfers->addMonitor(this);
}

CreatureSound::~CreatureSound() {
  if (transfers) transfers->removeMonitor(this);  // stops the transfer sounds
  world->addedCallbacks.remove(addedNode);
  world->removedCallbacks.remove(removedNode);
  // The body records, and with them their players, go while the clips are still referenced; the
  // loop below then drops those references.
  bodies.clear();
  for (SoundClip* clip : {settings.impact, settings.scrape, transferClip, settings.stressIn, settings.stressOut})
    dropClip(clip);
}

void CreatureSound::onBodyAdded(void* self, intptr_t body) {
  static_cast<CreatureSound*>(self)->addBody(reinterpret_cast<MechObject*>(body));
}

void CreatureSound::onBodyRemoved(void* self, intptr_t body) {
  static_cast<CreatureSound*>(self)->removeBody(reinterpret_cast<MechObject*>(body));
}

void CreatureSound::addBody(MechObject* body) {
  if (!body || !body->creature) return;  // only creatures sound
  bodies.push_back(std::make_unique<BodySound>(body));
}

// The record is found through the body's slot, then matched by address in the list. A body that
// never got a record, such as one without a creature, changes nothing. Erasing the entry destroys
// the BodySound.
void CreatureSound::removeBody(MechObject* body) {
  if (!body) return;
  BodySound* record = BodySound::of(body);
  auto found = std::find_if(bodies.begin(), bodies.end(), [record](const auto& b) { return b.get() == record; });
  if (record && found != bodies.end()) bodies.erase(found);
}

void CreatureSound::transferStarted(EnergyTransferWatch& watch) {
  GHSoundEngine* engine = globalSoundEngine();
  GHSoundPlayer* player = engine ? engine->createPlayer() : nullptr;
  if (!player) return;  // the engine has no player to give
  const EnergyTransfer& transfer = *watch.transfer;
  // Computed once at the start: ends at x 2 and x 6 give a sound at x 4, which is not moved
  // afterwards.
  Pt3D middle = (transfer.sourcePosition + transfer.recipientPosition) * 0.5;
  float position[3] = {float(middle.x), float(middle.y), float(middle.z)};
  // A draw of 0.25 gives pitch 0.95 and one of 0.5 gives 1.0, so transfers differ slightly in
  // pitch.
  float pitch = 0.9f + 0.2f * float(getRandomGenerator().nextUnit());
  startSound(player, transferClip, 0, position, false, 10.0f, pitch);
  // The watch carries the player to transferStopped; when no player was made this is not written.
  watch.monitorData = player;
}

void CreatureSound::transferStopped(EnergyTransferWatch& watch) {
  auto* player = static_cast<GHSoundPlayer*>(watch.monitorData);
  if (!player) return;
  player->stop();
  // The player's destructor takes it off the engine's list, so the engine will not delete it a
  // second time.
  delete player;
  watch.monitorData = nullptr;
}

void CreatureSound::update() {
  int current = world->stepCounter;
  if (current == lastStep) return;
  int stepsElapsed = current - lastStep;
  // A gap of 50 steps still updates the bodies, 51 does not. lastStep moves on either way, so the
  // next frame is measured from here and not from before the burst.
  if (stepLimit >= stepsElapsed)
    for (auto& body : bodies) body->update(settings);
  lastStep = current;
}
