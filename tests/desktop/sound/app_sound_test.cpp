// tests/desktop/sound/app_sound_test.cpp - the sound start-up and shutdown of the application, in their order.
#include "desktop/sound/app_sound.h"

#include "desktop/sound/app_sound_engine.h"
#include "desktop/sound/gh_sound_player.h"
#include "desktop/sound/vsound_engine.h"
#include "tests/desktop/sound/openal_capture.h"
#include "tests/desktop/sound/system_files.h"
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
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

// Lends its address to the bodies' creature pointer, which has to be non-null for a body to get
// sounds; it is not a real creature.
char creatureStandIn;

using AppSound = FixedAppClock;

TEST_F(AppSound, ShutdownReleasesEveryPlayerAndClipBeforeTheEngine) {
  MechWorld world;
  // Declared before the manager, which is given its address, so that it lives longer.
  int64_t step = 0;
  EnergyTransferManager transfers(&step);
  auto* body = new MechObject;
  body->creature = reinterpret_cast<Creature*>(&creatureStandIn);
  body->addPart();
  // The body is in the world before the sounds start, so watching the world has to pick up bodies
  // that are already there.
  world.add(body);

  auto* engine = new FakeSoundEngine;
  // No count can be -1, so a 0 at the end proves that the engine's destructor ran and found no
  // player left.
  int playersLeft = -1;
  // The destructor writes its count to this variable of the test, because the engine itself can no
  // longer be asked after shutdown.
  engine->playersLeft = &playersLeft;
  // From here on the engine belongs to the sound system, which deletes it at shutdown; the test
  // must not.
  appSoundInit(engine, "res/audio/");
  EXPECT_EQ(globalSoundEngine(), engine);
  EXPECT_EQ(guiServices().soundHook, guiSoundHook);
  EXPECT_EQ(soundCache().getAudioPrefix(), "res/audio/");
  appSoundWatchWorld(&world, &transfers);
  EXPECT_EQ(engine->getPlayers().size(), 2u + 7u);  // the GUI pool, the body's pools and stress player
  EXPECT_EQ(soundCache().size(), 4 + 5);

  const float orientation[6] = {0, 1, 0, 0, 0, 1};
  appSoundAfterCamera(orientation, 1, 2, 3);
  // Index 2 is the z coordinate, the last of the three position arguments.
  EXPECT_FLOAT_EQ(engine->getListenerPosition()[2], 3.0f);

  appSoundShutdown();
  EXPECT_EQ(playersLeft, 0);
  EXPECT_EQ(globalSoundEngine(), nullptr);
  EXPECT_EQ(guiServices().soundHook, nullptr);
  EXPECT_EQ(guiSoundPool(), nullptr);
  EXPECT_EQ(soundCache().size(), 0);
  // The world outlives the sounds here. A callback left behind would run into deleted objects when
  // the next body is added.
  EXPECT_EQ(world.addedCallbacks.size(), 0);
  appSoundAfterCamera(orientation, 0, 0, 0);  // after shutdown: nothing
}

// The program's own engine and sound files: a part hitting the ground is heard.
TEST_F(AppSound, ACreatureDroppedOnTheGroundLeavesSamplesInTheOutput) {
  OpenALCapture& capture = OpenALCapture::get();
  SystemFiles files;
  MechWorld world;
  int64_t step = 0;
  EnergyTransferManager transfers(&step);
  auto* body = new MechObject;
  body->creature = reinterpret_cast<Creature*>(&creatureStandIn);
  MechPart* part = body->addPart(Pt3D(0, 0, 0.5));
  // Contact is cleared so that the part counts as airborne; an impact needs a change from no
  // contact to contact.
  part->contact = 0;
  world.add(body);
  // ZYLO_DATA_DIR has to be a string literal, as it is joined to the path after it by the
  // compiler.
  appSoundInit(createAppSoundEngine(), ZYLO_DATA_DIR "/desktop/audio/");
  appSoundWatchWorld(&world, &transfers);
  const float orientation[6] = {0, 0, -1, 0, 1, 0};

  // An impact takes its strength from the speed seen one frame earlier, so a frame with the part
  // still falling has to come before the landing.
  part->v = Pt3D(0, 0, -0.1);  // falling
  // Without a new simulation step the sound update has nothing to do and would not remember the
  // speed.
  world.stepCounter++;
  appSoundAfterCamera(orientation, 0, 0, 1);
  part->contact = 1;  // landed
  // The landed part is at rest. Its loudness comes from the remembered 0.1 alone.
  part->v = Pt3D();
  world.stepCounter++;
  appSoundAfterCamera(orientation, 0, 0, 1);
  GHSoundEngine* engine = globalSoundEngine();
  engine->update();
  auto anyPlaying = [engine] {
    // The player list is fetched anew at each call, so the lambda stays right when players come or
    // go between updates.
    const auto& players = engine->getPlayers();
    return std::any_of(players.begin(), players.end(), [](GHSoundPlayer* p) { return p->isPlaying(); });
  };
  EXPECT_TRUE(anyPlaying());
  // The device mixes in real time; wait until the impact has sounded out.
  for (int frame = 0; frame < 500 && anyPlaying(); frame++) {
    // The wait ends after about five seconds at the latest, even if a player never stops.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    engine->update();
  }
  // Deletes the engine as well, so neither the engine pointer nor anyPlaying may be used after
  // this.
  appSoundShutdown();  // closes the device, which completes the capture
  std::vector<int16_t> samples = capture.capturedSamples();
  int peak = 0;
  for (int16_t v : samples) peak = std::max(peak, std::abs(int(v)));
  // The bar is low on purpose of the check: it tells an impact from silence and does not measure
  // its loudness.
  EXPECT_GT(peak, 100);
}

}  // namespace
