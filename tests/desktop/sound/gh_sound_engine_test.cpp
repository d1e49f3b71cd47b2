// tests/desktop/sound/gh_sound_engine_test.cpp - groups, gains, attenuation and player ownership of the common engine.
#include "desktop/sound/gh_sound_engine.h"

#include "desktop/sound/gh_sound_player.h"
#include <gtest/gtest.h>

namespace {

// Counts its gain computations and tells when it is deleted.
class CountingPlayer : public GHSoundPlayer {
 public:
  // The engine pointer goes to the base class, which registers the player with that engine;
  // deleted may stay null when a test does not watch the deletion.
  CountingPlayer(GHSoundEngine* engine, bool* deleted = nullptr) : GHSoundPlayer(engine), deleted(deleted) {}
  ~CountingPlayer() override {
    // Written from the destructor, so the flag has to outlive the player, also when the engine is
    // the one that deletes it.
    if (deleted) *deleted = true;
  }
  void updateGain() override {
    // The base computes the gain first. A call made while the base constructor runs does not reach
    // this override, so updates counts only computations after construction.
    GHSoundPlayer::updateGain();
    updates++;
  }
  int updates = 0;

 private:
  bool* deleted;
};

TEST(GHSoundEngine, ANewPlayerWithoutADefaultGroupHasNoGroupAndFullGain) {
  GHSoundEngine engine;
  // Declared after the engine so that it is destroyed first. An engine deletes the players it
  // still lists, which must not happen to one on the stack.
  CountingPlayer player(&engine);
  EXPECT_EQ(player.getGroup(), nullptr);
  EXPECT_FLOAT_EQ(player.getGain(), 1.0f);
  ASSERT_EQ(engine.getPlayers().size(), 1u);
}

TEST(GHSoundEngine, ANewPlayerJoinsTheDefaultGroupWithItsVolume) {
  GHSoundEngine engine;
  // The volume is stored for a group without members, so the player created below starts at 0.25
  // and not at 1.
  engine.setGroupVolume(7, 0.25f);
  engine.setDefaultGroup(7);
  CountingPlayer player(&engine);
  ASSERT_NE(player.getGroup(), nullptr);
  EXPECT_EQ(player.getGroup()->id, 7);
  EXPECT_FLOAT_EQ(player.getGain(), 0.25f);
}

TEST(GHSoundEngine, AGroupVolumeScalesOnlyItsPlayersAndOnlyWhenItChanges) {
  GHSoundEngine engine;
  CountingPlayer inGroup(&engine), other(&engine), elsewhere(&engine);
  inGroup.setGroup(5);
  elsewhere.setGroup(6);
  // The baselines are read after the groups are joined, so that only the work caused by the volume
  // change is counted.
  int before = inGroup.updates, otherBefore = other.updates + elsewhere.updates;
  engine.setGroupVolume(5, 0.5f);
  EXPECT_FLOAT_EQ(inGroup.getGain(), 0.5f);
  EXPECT_FLOAT_EQ(other.getGain(), 1.0f);
  EXPECT_FLOAT_EQ(elsewhere.getGain(), 1.0f);
  EXPECT_EQ(inGroup.updates, before + 1);
  EXPECT_EQ(other.updates + elsewhere.updates, otherBefore);
  // Setting the same volume again must not trigger another computation.
  engine.setGroupVolume(5, 0.5f);
  EXPECT_EQ(inGroup.updates, before + 1);
  engine.setGroupVolume(0, 0.1f);  // no group: ignored
  EXPECT_FLOAT_EQ(other.getGain(), 1.0f);
  // Group 0 stands for no group: leaving group 5 takes its factor away and the gain returns from
  // 0.5 to 1.
  inGroup.setGroup(0);
  EXPECT_FLOAT_EQ(inGroup.getGain(), 1.0f);
}

TEST(GHSoundEngine, AVolumeSetBeforeAnyPlayerJoinsHoldsForLaterMembers) {
  GHSoundEngine engine;
  engine.setGroupVolume(9, 0.2f);
  CountingPlayer player(&engine);
  player.setGroup(9);
  EXPECT_FLOAT_EQ(player.getGain(), 0.2f);
}

TEST(GHSoundEngine, DeletingTheEngineDeletesItsLivePlayers) {
  bool firstDeleted = false, secondDeleted = false, goneDeleted = false;
  auto* engine = new GHSoundEngine;
  new CountingPlayer(engine, &firstDeleted);
  // A player deleted early must leave the engine's list; otherwise the engine would delete it a
  // second time. Two of the three remain.
  delete new CountingPlayer(engine, &goneDeleted);
  new CountingPlayer(engine, &secondDeleted);
  EXPECT_EQ(engine->getPlayers().size(), 2u);
  delete engine;
  EXPECT_TRUE(firstDeleted);
  EXPECT_TRUE(secondDeleted);
}

TEST(GHSoundEngine, AttenuationIsFullWithinOneUnitThenFallsAsTheDistance) {
  struct Case { float distance, expected; };
  // Up to distance 1 the result stays at 1, so 0.5 does not amplify; beyond it is 1 / distance, as
  // in 1 / 4 = 0.25 and 1 / 100 = 0.01.
  const Case cases[] = {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {4.0f, 0.25f}, {100.0f, 0.01f}};
  GHSoundEngine engine;
  for (const Case& c : cases) EXPECT_FLOAT_EQ(engine.attenuation(c.distance), c.expected) << c.distance;
}

}  // namespace
