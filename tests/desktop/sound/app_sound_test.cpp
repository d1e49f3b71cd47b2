// tests/desktop/sound/app_sound_test.cpp - the sound start-up and shutdown of the application, in their order.
#include "desktop/sound/app_sound.h"

#include "desktop/gui/core/gui_services.h"
#include "desktop/sound/gui_sound_set.h"
#include "desktop/sound/process_hooks.h"
#include "desktop/sound/sound_cache.h"
#include "desktop/sound/sound_player_pool.h"
#include "sim/energy/energy_transfer_manager.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "tests/desktop/base/app_clock_fixture.h"
#include "tests/desktop/sound/fake_sound_engine.h"
#include <gtest/gtest.h>

namespace {

char creatureStandIn;

using AppSound = FixedAppClock;

TEST_F(AppSound, ShutdownReleasesEveryPlayerAndClipBeforeTheEngine) {
  MechWorld world;
  int64_t step = 0;
  EnergyTransferManager transfers(&step);
  auto* body = new MechObject;
  body->creature = reinterpret_cast<Creature*>(&creatureStandIn);
  body->addPart();
  world.add(body);

  auto* engine = new FakeSoundEngine;
  int playersLeft = -1;
  engine->playersLeft = &playersLeft;
  appSoundInit(engine, "res/audio/");
  EXPECT_EQ(globalSoundEngine(), engine);
  EXPECT_EQ(guiServices().soundHook, guiSoundHook);
  EXPECT_EQ(soundCache().getAudioPrefix(), "res/audio/");
  appSoundWatchWorld(&world, &transfers);
  EXPECT_EQ(engine->getPlayers().size(), 2u + 7u);  // the GUI pool, the body's pools and stress player
  EXPECT_EQ(soundCache().size(), 4 + 5);

  const float orientation[6] = {0, 1, 0, 0, 0, 1};
  appSoundAfterCamera(orientation, 1, 2, 3);
  EXPECT_FLOAT_EQ(engine->getListenerPosition()[2], 3.0f);

  appSoundShutdown();
  EXPECT_EQ(playersLeft, 0);
  EXPECT_EQ(globalSoundEngine(), nullptr);
  EXPECT_EQ(guiServices().soundHook, nullptr);
  EXPECT_EQ(guiSoundPool(), nullptr);
  EXPECT_EQ(soundCache().size(), 0);
  EXPECT_EQ(world.addedCallbacks.size(), 0);
  appSoundAfterCamera(orientation, 0, 0, 0);  // after shutdown: nothing
}

}  // namespace
