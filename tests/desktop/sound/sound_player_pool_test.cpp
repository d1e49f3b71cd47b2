// tests/desktop/sound/sound_player_pool_test.cpp - which player a new sound takes, and when it is dropped.
#include "desktop/sound/sound_player_pool.h"

#include "desktop/sound/sound_clip.h"
#include "tests/desktop/sound/global_fake_engine.h"
#include <gtest/gtest.h>

namespace {

class PlayerPool : public GlobalFakeEngine {
 protected:
  void TearDown() override {
    pool.resize(0);
    GlobalFakeEngine::TearDown();
  }
  // How many sounds the pool's players were given.
  int plays(int i) const { return int(static_cast<FakePlayer*>(pool.getPlayer(i))->plays.size()); }

  SoundPlayerPool pool;
  SoundClip clip{"x.wav", 1.0f};
};

TEST_F(PlayerPool, ANewSoundTakesTheQuietestQuieterEntryOrIsDropped) {
  pool.resize(2);
  pool.play(&clip, nullptr, 0.5f);
  pool.play(&clip, nullptr, 0.3f);
  ASSERT_EQ(plays(0), 1);
  ASSERT_EQ(plays(1), 1);
  pool.play(&clip, nullptr, 0.4f);
  EXPECT_EQ(plays(0), 1);
  EXPECT_EQ(plays(1), 2);
  EXPECT_FLOAT_EQ(pool.getEntry(1).volume, 0.4f);
  pool.play(&clip, nullptr, 0.2f);
  EXPECT_EQ(plays(0) + plays(1), 3);
  // Equal to the quietest is not quieter: dropped too.
  pool.play(&clip, nullptr, 0.4f);
  EXPECT_EQ(plays(0) + plays(1), 3);
}

TEST_F(PlayerPool, AnEndedEntryIsReusedBeforeAQuieterPlayingOne) {
  pool.resize(2);
  pool.play(&clip, nullptr, 0.1f);  // entry 0, ends at 101
  setAppTime(100.5);
  pool.play(&clip, nullptr, 0.9f);  // entry 1, ends at 101.5
  setAppTime(101.2);
  pool.play(&clip, nullptr, 0.05f);
  EXPECT_EQ(plays(0), 2);
  EXPECT_EQ(plays(1), 1);
  setAppTime(101.6);
  pool.play(&clip, nullptr, 0.5f);  // entry 0 plays quieter, but entry 1 has ended
  EXPECT_EQ(plays(0), 2);
  EXPECT_EQ(plays(1), 2);
}

TEST_F(PlayerPool, SoundsGoToTheListenerOrTheirPositionAttenuatedAndScaledByThePoolVolume) {
  pool.resize(1);
  pool.setVolume(0.5f);
  pool.setAttenuationEngine(engine);
  pool.play(&clip, nullptr, 0.8f);
  auto* player = static_cast<FakePlayer*>(pool.getPlayer(0));
  EXPECT_TRUE(player->relative);
  EXPECT_FLOAT_EQ(player->getVolume(), 0.4f);
  EXPECT_FLOAT_EQ(pool.getEntry(0).volume, 0.8f);
  setAppTime(102);
  const float far[3] = {0, 4, 0};
  pool.play(&clip, far, 0.8f);
  EXPECT_FALSE(player->relative);
  EXPECT_FLOAT_EQ(player->position[1], 4.0f);
  EXPECT_FLOAT_EQ(player->getVolume(), 0.4f);  // the player's own volume is not attenuated
  EXPECT_FLOAT_EQ(pool.getEntry(0).volume, 0.2f);
}

TEST_F(PlayerPool, ResizeGrowsWhileTheEngineGivesPlayersAndDeletesFromTheEnd) {
  engine->capacity = 3;
  pool.setGroup(7);
  pool.resize(5);
  EXPECT_EQ(pool.size(), 3);
  EXPECT_EQ(pool.getPlayer(2)->getGroup(), engine->findGroup(7));
  GHSoundPlayer* first = pool.getPlayer(0);
  pool.resize(1);
  EXPECT_EQ(pool.size(), 1);
  EXPECT_EQ(pool.getPlayer(0), first);
  EXPECT_EQ(engine->getPlayers().size(), 1u);
  pool.resize(-4);
  EXPECT_EQ(pool.size(), 0);
  EXPECT_TRUE(engine->getPlayers().empty());
  pool.play(&clip, nullptr, 1);  // an empty pool does nothing
}

TEST_F(PlayerPool, WithoutAGlobalEngineThePoolStaysEmpty) {
  setGlobalSoundEngine(nullptr);
  pool.resize(2);
  EXPECT_EQ(pool.size(), 0);
}

}  // namespace
