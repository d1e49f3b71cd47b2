// tests/desktop/sound/creature_sound_test.cpp - impacts, scrapes, stress and energy transfers of a world driven by hand.
#include "desktop/sound/creature_sound.h"

#include "desktop/sound/sound_clip.h"
#include "sim/energy/energy_transfer.h"
#include "sim/energy/energy_transfer_manager.h"
#include "sim/physics/mech_object.h"
#include "sim/physics/mech_world.h"
#include "tests/desktop/sound/global_fake_engine.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Only its address is used: a body with a creature sounds.
char creatureStandIn;
// Default creature of addBody. Passing nullptr instead makes a body that gets no sound record.
Creature* const someCreature = reinterpret_cast<Creature*>(&creatureStandIn);

// Drives the sounds without a simulation: a test sets contact, speed or joint load by hand, and
// frame raises the step counter and runs one update. The results are read from the fake players,
// which stay sounding until they are stopped or finished.
class CreatureSounds : public GlobalFakeEngine {
 protected:
  void TearDown() override {
    // The sounds go first, as they have callbacks in the world and players in the engine. The
    // world follows, and the base class takes down the engine last.
    sound.reset();
    world.reset();
    GlobalFakeEngine::TearDown();
  }
  // A creature body of parts on the ground line, not touching it.
  MechObject* addBody(int parts, Creature* creature = someCreature) {
    auto* body = new MechObject;
    body->creature = creature;
    // The parts stand at x = 0, 1, 2 and so on at height 1. Clearing contact lets a test decide
    // when a part lands.
    for (int i = 0; i < parts; i++) body->addPart(Pt3D(i, 0, 1))->contact = 0;
    // The world holds the body from here on; a test that removes it has to delete it itself.
    return world->add(body);
  }
  // Kept apart from SetUp so that a test can add bodies, or limit the engine, before the sounds
  // exist.
  void startSounds() { sound = std::make_unique<CreatureSound>(world.get(), &transfers); }
  // One frame after a simulation step.
  void frame(int steps = 1) {
    // steps is how far the simulation moved since the last update. Above 50 the bodies are skipped
    // for that frame.
    world->stepCounter += steps;
    sound->update();
  }
  // The players of a body's pool that were told to play, with the clip of name.
  int sounding(const SoundPlayerPool& pool, const std::string& name) const {
    int n = 0;
    for (int i = 0; i < pool.size(); i++) {
      // The cast holds because the fake engine creates no other kind of player.
      auto* player = static_cast<FakePlayer*>(pool.getPlayer(i));
      if (player->isPlaying() && player->lastPlayed() == "audio/" + name + ".wav") n++;
    }
    return n;
  }
  // Sets a part rubbing on the ground. The scrape intensity comes out as speed * depth * 10000, so
  // a speed of 0.01 at depth 0.1 gives 10. The depth is the distance from the part to its anchor.
  static void slide(MechPart* part, double speed, double depth) {
    part->contact = 1;
    part->v = Pt3D(speed, 0, 0);
    part->anchor = part->pos + Pt3D(0, 0, depth);
  }

  std::unique_ptr<MechWorld> world = std::make_unique<MechWorld>();
  // Must stay ahead of transfers, which is initialized with its address.
  int64_t step = 0;
  EnergyTransferManager transfers{&step};
  std::unique_ptr<CreatureSound> sound;
  void SetUp() override {
    GlobalFakeEngine::SetUp();
    // The prefix has to be set before the sounds load their clips, because sounding compares whole
    // names such as "audio/bum1.wav".
    soundCache().setAudioPrefix("audio/");
  }
};

TEST_F(CreatureSounds, ALandingPartSoundsAnImpactByTheSquareOfItsSpeed) {
  struct Case { double speed; int impacts; float volume; };
  // The volume is the square of the speed times 10000: 0.02 gives 4 and 0.1 gives 100. At 0.005 it
  // would be 0.25, which is too faint to start an impact.
  const Case cases[] = {{0.02, 1, 4.0f}, {0.005, 0, 0}, {0.1, 1, 100.0f}};
  for (const Case& c : cases) {
    MechObject* body = addBody(1);
    // Only the first body is there when the sounds start. Those of the later cases get their
    // record when they are added to the world.
    if (!sound) startSounds();
    BodySound* record = BodySound::of(body);
    ASSERT_NE(record, nullptr);
    MechPart* part = body->getPart(0);
    part->v = Pt3D(0, 0, -c.speed);
    frame();  // falling: the speed is remembered
    part->contact = 1;
    part->v = Pt3D();
    frame();
    EXPECT_EQ(sounding(record->getImpactPool(), "bum1"), c.impacts) << c.speed;
    if (c.impacts) {
      auto* player = static_cast<FakePlayer*>(record->getImpactPool().getPlayer(0));
      EXPECT_FLOAT_EQ(player->getVolume(), c.volume) << c.speed;
      // The sound is placed at the part, whose height is 1 in addBody, and in world coordinates
      // instead of relative to the listener.
      EXPECT_FLOAT_EQ(player->position[2], 1.0f);
      EXPECT_FALSE(player->relative);
    }
  }
}

TEST_F(CreatureSounds, OfFourSlidingPartsTheThreeLoudestScrapeAndALouderOneWaitsForAFreePlayer) {
  MechObject* body = addBody(4);
  startSounds();
  for (int i = 0; i < 4; i++) slide(body->getPart(i), 0.01 * (i + 1), 0.1);  // intensities 10 20 30 40
  frame();  // contact begins, no impact is loud enough to matter here
  frame();
  const BodySound& record = *BodySound::of(body);
  // The pool has three players for four sliding parts, so the weakest, part 0 with 10, goes
  // without.
  EXPECT_EQ(sounding(record.getScrapePool(), "szuranie"), 3);
  const auto& entries = record.getEntries();
  EXPECT_EQ(entries[0].scrapePlayer, nullptr);
  for (int i = 1; i < 4; i++) ASSERT_NE(entries[i].scrapePlayer, nullptr) << i;
  auto* loudest = static_cast<FakePlayer*>(entries[3].scrapePlayer);
  EXPECT_EQ(loudest->plays.back().count, 0);  // looping
  EXPECT_FLOAT_EQ(loudest->getVolume(), 40.0f);
  // The pitch rises with the speed: 10 * 0.04 + 0.5 = 0.9.
  EXPECT_FLOAT_EQ(loudest->pitch, 10 * 0.04f + 0.5f);

  // Part 0 becomes the loudest: ranked first, but that rank's player still
  // sounds for part 3, so it waits; part 1, ranked fourth, stops.
  slide(body->getPart(0), 0.1, 0.1);  // intensity 100 from the next frame on
  // The first frame still works with the old speed and remembers the new one; the second ranks the
  // parts by it.
  frame();
  frame();
  // The order is now part 0 with 100, part 3 with 40, part 2 with 30 and part 1 with 20. Part 1
  // has stopped and part 0 is still waiting, which leaves parts 2 and 3.
  EXPECT_EQ(sounding(record.getScrapePool(), "szuranie"), 2);
  EXPECT_EQ(entries[0].scrapePlayer, nullptr);
  EXPECT_EQ(entries[1].scrapePlayer, nullptr);
  // Part 3 lifts off: its player stops and goes to part 0 in the same frame.
  body->getPart(3)->contact = 0;
  frame();
  EXPECT_EQ(entries[3].scrapePlayer, nullptr);
  // Player 0 belongs to the first rank. Part 3 held it as the loudest until it lifted off.
  EXPECT_EQ(entries[0].scrapePlayer, record.getScrapePool().getPlayer(0));
  EXPECT_FLOAT_EQ(static_cast<FakePlayer*>(entries[0].scrapePlayer)->getVolume(), 100.0f);
  EXPECT_EQ(sounding(record.getScrapePool(), "szuranie"), 3);
}

TEST_F(CreatureSounds, ASoundingScrapeKeepsItsRankAgainstAMarginallyLouderOne) {
  MechObject* body = addBody(4);
  startSounds();
  for (int i = 0; i < 4; i++) slide(body->getPart(i), 0.01 * (i + 1), 0.1);  // intensities 10 20 30 40
  frame();
  frame();
  // A reference, so the checks below see the entries as they are after each further frame.
  const auto& entries = BodySound::of(body)->getEntries();
  ASSERT_NE(entries[1].scrapePlayer, nullptr);
  // A part that already scrapes is ranked with 5 percent added, 20 * 1.05 = 21. This keeps two
  // nearly equal parts from taking the player from each other in turn.
  slide(body->getPart(0), 0.0205, 0.1);  // 20.5: above part 1's 20, below its 21 with the bonus
  frame();
  frame();
  EXPECT_NE(entries[1].scrapePlayer, nullptr);
  EXPECT_EQ(entries[0].scrapePlayer, nullptr);
  slide(body->getPart(0), 0.0215, 0.1);  // 21.5 outranks it: part 1 stops
  frame();
  frame();
  EXPECT_EQ(entries[1].scrapePlayer, nullptr);
}

TEST_F(CreatureSounds, StressRisingAndFallingSoundsAndASecondRiseOnlyAdjusts) {
  MechObject* body = addBody(2);
  MechJoint* joint = body->addJoint(body->getPart(0), body->getPart(1));
  startSounds();
  // A first frame without load gives the stress a total of 0 to compare with, so nothing sounds
  // yet.
  frame();
  auto* player = static_cast<FakePlayer*>(BodySound::of(body)->getStressPlayer());
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->plays.empty());

  // The total adds the lengths of the position error and the load. It rises from 0 to 1.7, and a
  // rise is played at ten times its size, here 17.
  joint->positionError = Pt3D(1.0, 0, 0);
  joint->load = Pt3D(0, 0, 0.7);  // total 1.7
  frame();
  ASSERT_EQ(player->plays.size(), 1u);
  EXPECT_EQ(player->lastPlayed(), "audio/stress_in.wav");
  EXPECT_EQ(player->plays[0].count, 1);
  EXPECT_FLOAT_EQ(player->getVolume(), 17.0f);
  EXPECT_FLOAT_EQ(player->pitch, 1.5f);

  setAppTime(100.5);
  joint->positionError = Pt3D(2.0, 0, 0);  // total 2.7: rises by 1.0
  frame();
  // The rising sound is still playing, so it is not started again; its volume drops to 10 * 1.0
  // and its pitch is set anew.
  EXPECT_EQ(player->plays.size(), 1u);
  EXPECT_NEAR(player->getVolume(), 10.0f, 1e-4);
  EXPECT_NEAR(player->pitch, 1.15f, 1e-5);

  // The load of 0.7 is still there, so the total is 1.1 + 0.7 = 1.8. A change of direction starts
  // the other clip even while the first one sounds, and a fall counts five times its size: 5 * 0.9
  // = 4.5.
  joint->positionError = Pt3D(1.1, 0, 0);  // total 1.8: falls by 0.9
  frame();
  ASSERT_EQ(player->plays.size(), 2u);
  EXPECT_EQ(player->lastPlayed(), "audio/stress_out.wav");
  EXPECT_NEAR(player->getVolume(), 4.5f, 1e-4);
  EXPECT_NEAR(player->pitch, 1.3f, 1e-5);

  // The total goes from 1.8 to 0.3 + 0.7 = 1.0, which gives 5 * 0.8 = 4.
  joint->positionError = Pt3D(0.3, 0, 0);  // falls by 0.8: only adjusts the playing sound
  frame();
  EXPECT_EQ(player->plays.size(), 2u);
  EXPECT_NEAR(player->getVolume(), 4.0f, 1e-4);
  player->finish();
  joint->positionError = Pt3D();  // falls by 1.0 with nothing playing: silence
  joint->load = Pt3D();
  frame();
  EXPECT_EQ(player->plays.size(), 2u);
  // A fall of 1.0 would set the volume to 5. That it is still 4 shows that the finished player was
  // left alone.
  EXPECT_NEAR(player->getVolume(), 4.0f, 1e-4);
}

TEST_F(CreatureSounds, ARiseWhileTheLastRisingSoundEndedWaitsOneSecond) {
  MechObject* body = addBody(2);
  MechJoint* joint = body->addJoint(body->getPart(0), body->getPart(1));
  startSounds();
  auto* player = static_cast<FakePlayer*>(BodySound::of(body)->getStressPlayer());
  joint->positionError = Pt3D(1.0, 0, 0);
  frame();
  ASSERT_EQ(player->plays.size(), 1u);
  // The clip has to end first; while it played, a new rise would just adjust it.
  player->finish();
  setAppTime(100.8);
  // This rise and the next are both 1.0 in size, so the time passed is what decides: nothing
  // starts at 100.8, a new sound does at 101.2.
  joint->positionError = Pt3D(2.0, 0, 0);
  frame();
  EXPECT_EQ(player->plays.size(), 1u);
  setAppTime(101.2);
  joint->positionError = Pt3D(3.0, 0, 0);
  frame();
  EXPECT_EQ(player->plays.size(), 2u);
}

TEST_F(CreatureSounds, AFrameAfterABurstOfStepsUpdatesNoBodyButTakesTheStepCount) {
  MechObject* body = addBody(1);
  startSounds();
  MechPart* part = body->getPart(0);
  part->v = Pt3D(0, 0, -0.1);
  frame();
  part->contact = 1;
  // After 60 steps at once the body is not looked at, so its landing makes no sound. The step
  // count is still taken over, or the next frame would see the burst again.
  frame(60);
  EXPECT_EQ(sounding(BodySound::of(body)->getImpactPool(), "bum1"), 0);
  EXPECT_EQ(sound->getLastStep(), world->stepCounter);
  // The skipped frame did not record the contact either, so the part still counts as falling and
  // the landing is noticed now.
  frame(50);  // at the limit: updated
  EXPECT_EQ(sounding(BodySound::of(body)->getImpactPool(), "bum1"), 1);
  int plays = int(static_cast<FakePlayer*>(BodySound::of(body)->getImpactPool().getPlayer(0))->plays.size());
  // The step counter has not moved since the last update, so the impact must not be played a
  // second time.
  sound->update();  // no step since: nothing
  EXPECT_EQ(int(static_cast<FakePlayer*>(BodySound::of(body)->getImpactPool().getPlayer(0))->plays.size()), plays);
}

TEST_F(CreatureSounds, RecordsFollowTheCreatureBodiesOfTheWorld) {
  MechObject* before = addBody(1);
  addBody(1, nullptr);
  startSounds();
  EXPECT_EQ(sound->getBodyCount(), 1);
  MechObject* after = addBody(2);
  MechObject* plain = addBody(2, nullptr);
  EXPECT_EQ(sound->getBodyCount(), 2);
  EXPECT_EQ(BodySound::of(plain), nullptr);
  // Counted with both creature bodies present, to see below how many players leave with one of
  // them.
  size_t players = engine->getPlayers().size();
  // Removal tells the sounds to drop the body's record. It has to come before the delete, while
  // the body can still be reached.
  world->remove(before);
  delete before;
  EXPECT_EQ(sound->getBodyCount(), 1);
  EXPECT_EQ(sound->getBody(0)->getBody(), after);
  EXPECT_EQ(engine->getPlayers().size(), players - 7);  // two pools of three and the stress player
  // A body without a record can leave too, and the count of records stays as it was.
  world->remove(plain);
  delete plain;
  EXPECT_EQ(sound->getBodyCount(), 1);
  // Destroying the sounds returns their players and also clears the link from the surviving body
  // to its record.
  sound.reset();
  EXPECT_TRUE(engine->getPlayers().empty());
  EXPECT_EQ(BodySound::of(after), nullptr);
  addBody(1);  // no callback is left in the world
}

TEST_F(CreatureSounds, ABodyWhosePartsChangedStartsAfresh) {
  MechObject* body = addBody(3);
  startSounds();
  frame();
  MechPart* gone = body->getPart(1);
  // After removal the part belongs to the test, which deletes it. The old record still names that
  // part, so the next frame has to notice the change before it uses the entries.
  body->removePart(gone);
  delete gone;
  frame();
  ASSERT_EQ(BodySound::of(body)->getEntries().size(), 2u);
  // The former third part has moved up to index 1, and the rebuilt entries follow the new order.
  EXPECT_EQ(BodySound::of(body)->getEntries()[1].part, body->getPart(1));
}

TEST_F(CreatureSounds, AnEnergyTransferLoopsOneSoundAtItsMidpointUntilItStops) {
  startSounds();
  EXPECT_EQ(sound->stopDelay, 20);
  EXPECT_TRUE(sound->needsPositions);
  EnergyTransfer transfer;
  transfer.sourcePosition = Pt3D(0, 0, 0);
  // With the source at the origin the midpoint is half of this, (1, 2, 3).
  transfer.recipientPosition = Pt3D(2, 4, 6);
  EnergyTransferWatch watch;
  watch.transfer = &transfer;
  size_t before = engine->getPlayers().size();
  // Called directly, without the transfer manager. The player is kept in the watch's monitorData,
  // where transferStopped finds it again.
  sound->transferStarted(watch);
  auto* player = static_cast<FakePlayer*>(watch.monitorData);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->lastPlayed(), "audio/wsys.wav");
  // A count of 0 loops the clip, so the sound lasts until the transfer stops.
  EXPECT_EQ(player->plays.back().count, 0);
  EXPECT_FLOAT_EQ(player->getVolume(), 10.0f);
  EXPECT_GE(player->pitch, 0.9f);
  EXPECT_LT(player->pitch, 1.1f);
  const float middle[3] = {1, 2, 3};
  for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(player->position[i], middle[i]);
  EXPECT_FALSE(player->relative);
  sound->transferStopped(watch);
  EXPECT_EQ(watch.monitorData, nullptr);
  // Stopping gives the player back to the engine; silencing it alone would leave one more
  // registered for each transfer.
  EXPECT_EQ(engine->getPlayers().size(), before);
}

TEST_F(CreatureSounds, WithoutPlayersToGiveNothingIsStartedAndNothingBreaks) {
  // With no capacity createPlayer returns null. It is set before the sounds start, because the
  // players of a body are requested at that time.
  engine->capacity = 0;
  MechObject* body = addBody(2);
  MechJoint* joint = body->addJoint(body->getPart(0), body->getPart(1));
  startSounds();
  EXPECT_EQ(BodySound::of(body)->getStressPlayer(), nullptr);
  // Load and sliding would normally start a stress sound and a scrape, so the frames below go
  // through both cases without a player.
  joint->positionError = Pt3D(3, 0, 0);
  slide(body->getPart(0), 0.1, 0.1);
  frame();
  frame();
  EnergyTransfer transfer;
  EnergyTransferWatch watch;
  watch.transfer = &transfer;
  sound->transferStarted(watch);
  EXPECT_EQ(watch.monitorData, nullptr);
  // Stopping has to accept a watch whose monitorData is null, since the start found no player to
  // store there.
  sound->transferStopped(watch);
}

}  // namespace
