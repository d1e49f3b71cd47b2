// desktop/sound/body_sound.cpp - BodySound.
#include "desktop/sound/body_sound.h"

#include "desktop/base/app_clock.h"
#include "desktop/sound/gh_sound_engine.h"
#include "desktop/sound/process_hooks.h"
#include "desktop/sound/start_sound.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_user_slots.h"
#include <algorithm>

namespace {

// Per pool, so a body has at most three scrapes sounding at once.
constexpr int POOL_PLAYERS = 3;
constexpr uint8_t TOUCHING = 1;  // MechPart::contact: touching a surface now

void toFloats(const Pt3D& p, float out[3]) {
  out[0] = float(p.x);
  out[1] = float(p.y);
  out[2] = float(p.z);
}

// One octave down to one octave up.
float clampPitch(float pitch) { return std::clamp(pitch, 0.5f, 2.0f); }

}  // namespace

int BodySound::bodySlot() {
  // Claimed once, on first use; every body keeps its BodySound under this same index.
  static const int slot = mechUserSlots().claim();
  return slot;
}

BodySound* BodySound::of(const MechObject* body) { return static_cast<BodySound*>(body->userData[bodySlot()]); }

BodySound::BodySound(MechObject* body) : body(body) {
  body->userData[bodySlot()] = this;
  GHSoundEngine* engine = globalSoundEngine();
  for (SoundPlayerPool* pool : {&impactPool, &scrapePool}) {
    pool->setAttenuationEngine(engine);
    pool->resize(POOL_PLAYERS);
  }
  if (engine) stressPlayer = engine->createPlayer();
  buildEntries();
}

BodySound::~BodySound() {
  // Cleared only if it is still ours: a newer BodySound on the same body stays registered.
  if (body->userData[bodySlot()] == this) body->userData[bodySlot()] = nullptr;
  impactPool.resize(0);
  scrapePool.resize(0);
  delete stressPlayer;
}

// Playing scrapes are stopped first, because the assignment forgets which players they use.
// Contact and velocity start from the present state, so a part that already touches makes no
// impact sound.
void BodySound::buildEntries() {
  for (PartSoundEntry& entry : entries)
    if (entry.scrapePlayer) entry.scrapePlayer->stop();
  int n = body->getPartCount();
  entries.assign(n, PartSoundEntry());
  for (int i = 0; i < n; i++) {
    MechPart* part = body->getPart(i);
    entries[i].part = part;
    entries[i].previousVelocity = part->v;
    entries[i].contact = (part->contact & TOUCHING) != 0;
  }
  // Room for every part, so the updates needn't allocate.
  order.reserve(n);
  others.reserve(n);
}

void BodySound::update(const BodySoundSettings& settings) {
  // The entries point at the parts: a body whose parts changed starts afresh.
  bool sameParts = int(entries.size()) == body->getPartCount();
  for (int i = 0; sameParts && i < int(entries.size()); i++) sameParts = entries[i].part == body->getPart(i);
  if (!sameParts) buildEntries();
  // Must come before updateScrapes, which uses the order, volumes and pitches set here.
  updateContacts(settings);
  updateScrapes(settings);
  updateStress(settings);
}

void BodySound::updateContacts(const BodySoundSettings& settings) {
  order.clear();
  others.clear();
  for (int i = 0; i < int(entries.size()); i++) {
    PartSoundEntry& entry = entries[i];
    const MechPart& part = *entry.part;
    bool contact = (part.contact & TOUCHING) != 0;
    // The speed at the previous update, as the contact may already have changed the present one.
    float speed = float(entry.previousVelocity.length());
    bool candidate = false;
    if (contact && entry.contact) {
      // Grows with speed and with the distance from the anchor: speed 0.02 at distance 0.05 gives
      // 10. Up to 1 is silent.
      float intensity = 10000 * speed * float((part.pos - part.anchor).length());
      if (intensity > 1) {
        entry.volume = intensity;
        // The extra 1 favours parts that already sound: a playing scrape of 5 ranks above a new
        // one of 5.5, so players don't change hands over small differences.
        entry.key = entry.scrapePlayer ? intensity + 1 : intensity;
        entry.pitch = 10 * speed + 0.5f;
        candidate = true;
      } else {
        entry.volume = entry.key = 0;
      }
    } else if (contact && !entry.contact) {
      // Quadratic in speed: 0.02 gives 4, and 0.01 or less is silent.
      float impact = 10000 * speed * speed;
      if (impact > 1) {
        float position[3];
        toFloats(part.pos, position);
        impactPool.play(settings.impact, position, impact);
      }
      // A scrape can start at the next update at the earliest, if the contact lasts.
      entry.volume = 0;
    } else {
      entry.volume = entry.key = 0;
    }
    entry.contact = contact;
    entry.previousVelocity = part.v;
    (candidate ? order : others).push_back(i);
  }
  // Equal keys keep part order; std::sort needs no buffer, unlike stable_sort.
  std::sort(order.begin(), order.end(), [this](int a, int b) {
    // The index breaks ties, so the ranking doesn't vary between equal keys.
    return entries[a].key != entries[b].key ? entries[a].key > entries[b].key : a < b;
  });
  // Silent parts follow, so order holds every part once and updateScrapes also reaches those that
  // must stop.
  order.insert(order.end(), others.begin(), others.end());
}

void BodySound::updateScrapes(const BodySoundSettings& settings) {
  int m = std::min(int(entries.size()), scrapePool.size());
  // Parts ranked below the available players give theirs up first, so that the next loop can hand
  // them out again.
  for (int i = m; i < int(order.size()); i++) {
    PartSoundEntry& entry = entries[order[i]];
    if (!entry.scrapePlayer) continue;
    entry.scrapePlayer->stop();
    entry.scrapePlayer = nullptr;
  }
  for (int i = 0; i < m; i++) {
    PartSoundEntry& entry = entries[order[i]];
    if (entry.scrapePlayer) {
      if (entry.volume == 0) {
        entry.scrapePlayer->stop();
        entry.scrapePlayer = nullptr;
      } else {
        entry.scrapePlayer->setVolume(entry.volume);
        entry.scrapePlayer->setPitch(entry.pitch);
      }
    } else if (entry.volume != 0) {
      // Chosen by rank, not by part, so it may still belong to a part that had this rank before.
      // The newcomer then stays silent and tries again at the next update.
      GHSoundPlayer* player = scrapePool.getPlayer(i);
      if (player->isPlaying()) continue;  // another part keeps it this frame
      float position[3];
      toFloats(entry.part->pos, position);
      startSound(player, settings.scrape, 0, position, false, entry.volume, entry.pitch);
      entry.scrapePlayer = player;
    }
  }
}

void BodySound::updateStress(const BodySoundSettings& settings) {
  float total = 0;
  for (int i = 0; i < body->getJointCount(); i++) {
    const MechJoint& joint = *body->getJoint(i);
    total += float(joint.positionError.length()) * settings.stressWeights[0] +
             float(joint.load.length()) * settings.stressWeights[1];
  }
  // The sounds follow the change since the last update, not the stress itself; a constant load is
  // silent. Changes from -0.3 to 0.7 start nothing.
  float delta = total - lastTotalStress;
  lastTotalStress = total;
  if (!stressPlayer) return;  // the engine had no player to give
  if (delta > 0.7f) {
    // A rise of 1.7 gives pitch 1.5 and volume 17.
    float pitch = clampPitch(1 + 0.5f * (delta - 0.7f));
    float volume = 10 * delta;
    // While the sound plays, a further rise only adjusts it. Once it has ended, it restarts only
    // if more than a second has passed since its last start, unless a release came between.
    if (rising && stressPlayer->isPlaying()) {
      stressPlayer->setPitch(pitch);
      stressPlayer->setVolume(volume);
    } else if (!rising || appElapsedTime() > lastRisingTime + 1.0f) {
      startStress(settings.stressIn, volume, pitch);
      rising = true;
      lastRisingTime = appElapsedTime();
    }
  } else if (delta < -0.3f) {
    float x = -delta;
    // A drop of 0.5 gives pitch 1.1 and volume 2.5.
    float pitch = clampPitch(1 + 0.5f * (x - 0.3f));
    float volume = 5 * x;
    // The release sound starts once per rise; further drops only adjust whatever is still playing.
    if (rising) {
      startStress(settings.stressOut, volume, pitch);
      rising = false;
    } else if (stressPlayer->isPlaying()) {
      stressPlayer->setPitch(pitch);
      stressPlayer->setVolume(volume);
    }
  }
}

void BodySound::startStress(SoundClip* clip, float volume, float pitch) {
  // Brought up to date first, since the sound is placed at the centre of the box.
  body->updateBoundingBox();
  float centre[3];
  toFloats((body->boxLow + body->boxHigh) * 0.5, centre);
  startSound(stressPlayer, clip, 1, centre, false, volume, pitch);
}
