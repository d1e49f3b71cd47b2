// desktop/sound/gh_sound_player.cpp - GHSoundPlayer, registration, group and gain.
#include "desktop/sound/gh_sound_player.h"

#include "desktop/sound/gh_sound_engine.h"

GHSoundPlayer::GHSoundPlayer(GHSoundEngine* engine) : engine(engine) {
  engine->registerPlayer(this);
  if (engine->getDefaultGroup() != 0) group = engine->findGroup(engine->getDefaultGroup());
  // During construction an override in a derived class is not reached, so a derived player must
  // hand on its gain from its own constructor.
  GHSoundPlayer::updateGain();
}

GHSoundPlayer::~GHSoundPlayer() { engine->unregisterPlayer(this); }

void GHSoundPlayer::setGroup(int id) {
  group = id == 0 ? nullptr : engine->findGroup(id);
  updateGain();
}

void GHSoundPlayer::updateGain() {
  // Rebuilt from the factors each time, so repeated calls do not accumulate: 1 x 0.5 x 0.8 with a
  // group at 0.5 gives 0.2.
  gain = clipGain * extraVolume * volume;
  if (group) gain *= group->volume;
}
