// tests/desktop/sound/start_sound_test.cpp - startSound: what it leaves of the player's settings.
#include "desktop/sound/start_sound.h"

#include "tests/desktop/sound/fake_sound_engine.h"
#include <gtest/gtest.h>

namespace {

// Checks which of a player's settings startSound replaces and which it leaves, and what it does
// with a null clip or player. Each case prepares a fake player with known settings, starts a clip
// and compares the settings and the recorded play.
TEST(StartSound, NegativeVolumeOrPitchAndAMissingPositionKeepThePlayersOwn) {
  struct Case {
    const float* position;
    bool relative;
    float volume, pitch;
    float wantVolume, wantPitch;
    float wantPosition[3];
    bool wantRelative;
    const char* note;
  };
  const float at[3] = {1, 2, 3};
  // In the second row both -1 values leave the 0.5 and 0.8 set below. Without a position, a
  // relative sound moves to 0, 0, 0, while one that is not relative stays at 9, 9, 9.
  const Case cases[] = {
      {at, false, 0.7f, 1.2f, 0.7f, 1.2f, {1, 2, 3}, false, "all given"},
      {at, true, -1, -1, 0.5f, 0.8f, {1, 2, 3}, true, "volume and pitch kept"},
      {nullptr, true, 2, 1, 2, 1, {0, 0, 0}, true, "at the listener"},
      {nullptr, false, 2, 1, 2, 1, {9, 9, 9}, false, "position untouched"},
  };
  for (const Case& c : cases) {
    // A new engine and player for each case, so no setting carries over and exactly one play is
    // recorded.
    FakeSoundEngine engine;
    SoundClip clip("x.wav", 1);
    FakePlayer* player = engine.createPlayer();
    player->setVolume(0.5f);
    player->setPitch(0.8f);
    player->setPosition(9, 9, 9);
    player->setRelative(false);
    // The player is already sounding, so starting also has to work over a running sound.
    player->sounding = true;
    startSound(player, &clip, 0, c.position, c.relative, c.volume, c.pitch);
    EXPECT_FLOAT_EQ(player->getVolume(), c.wantVolume) << c.note;
    EXPECT_FLOAT_EQ(player->pitch, c.wantPitch) << c.note;
    for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(player->position[i], c.wantPosition[i]) << c.note;
    EXPECT_EQ(player->relative, c.wantRelative) << c.note;
    ASSERT_EQ(player->plays.size(), 1u) << c.note;
    EXPECT_EQ(player->plays[0].clip, &clip);
    // The count is passed on unchanged, 0 included, which the players take as a loop.
    EXPECT_EQ(player->plays[0].count, 0);
  }
}

TEST(StartSound, ANullClipOnlyStopsAndANullPlayerIsLeftAlone) {
  FakeSoundEngine engine;
  FakePlayer* player = engine.createPlayer();
  player->sounding = true;
  // Volume and pitch are valid here, yet no volume call may be recorded: with a null clip the
  // player is stopped and its settings are not touched.
  startSound(player, nullptr, 1, nullptr, true, 3, 3);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(player->plays.empty());
  EXPECT_TRUE(player->volumeCalls.empty());
  SoundClip clip("x.wav", 1);
  // There is nothing to compare; the test passes if the call returns.
  startSound(nullptr, &clip, 1, nullptr, true, 3, 3);
}

}  // namespace
