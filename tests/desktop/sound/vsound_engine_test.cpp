// tests/desktop/sound/vsound_engine_test.cpp - virtual voices on a recording stand-in for the real engine.
#include "desktop/sound/vsound_engine.h"

#include "desktop/sound/sound_clip_proxy.h"
#include "tests/desktop/sound/fake_sound_engine.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Exercises the virtual engine, which lets many players compete for a limited number of real ones,
// on top of a fake real engine. A player starts without a voice; update() ranks the sounding
// players and hands voices out, so tests set up their sounds, call update() and then look at the
// voices. realOf leads from a virtual player to the fake behind it, where plays and gains are
// recorded.
class VirtualVoices : public ::testing::Test {
 protected:
  void TearDown() override {
    clip->decref();
    delete engine;
  }
  // A player of the virtual engine playing the clip at this volume.
  VSoundPlayer* sounding(float volume, int count = 1) {
    // The engine owns the player, so most tests never delete it.
    VSoundPlayer* player = engine->createPlayer();
    player->setVolume(volume);
    player->play(clip, count);
    return player;
  }
  FakePlayer* realOf(const VSoundPlayer* player) {
    // The cast holds because every real player comes from the fake engine. The result is null
    // without a voice, and dangles once the real player is deleted.
    return player->getVoice() ? static_cast<FakePlayer*>(player->getVoice()->player) : nullptr;
  }

  // The order of these three members matters: the virtual engine is built on the fake one, and the
  // clip is loaded through the virtual engine.
  FakeSoundEngine* real = new FakeSoundEngine;
  VSoundEngine* engine = new VSoundEngine(real);
  SoundClip* clip = engine->loadClip("audio/pyk.wav");
};

TEST_F(VirtualVoices, TheLoudestHoldTheVoicesADroppedOneShotEndsAndALoopWaits) {
  engine->setMaxVoices(10);
  std::vector<VSoundPlayer*> players;
  // Volumes run from 1.0 down to 0.55, all above the 0.4 and 0.3 of the two extra sounds, so these
  // ten fill the limit.
  for (int i = 0; i < 10; i++) players.push_back(sounding(1.0f - 0.05f * float(i)));
  VSoundPlayer* waitingLoop = sounding(0.4f, 0);
  VSoundPlayer* droppedOnce = sounding(0.3f, 1);
  engine->update();
  EXPECT_EQ(engine->getVoiceCount(), 10);
  for (VSoundPlayer* p : players) EXPECT_NE(p->getVoice(), nullptr);
  EXPECT_EQ(waitingLoop->getVoice(), nullptr);
  // A loop without a voice still counts as playing and keeps competing, while a one-shot that gets
  // none is over.
  EXPECT_TRUE(waitingLoop->isPlaying());
  EXPECT_EQ(droppedOnce->getVoice(), nullptr);
  EXPECT_FALSE(droppedOnce->isPlaying());
  engine->update();
  EXPECT_EQ(droppedOnce->getVoice(), nullptr) << "a dropped sound does not come back";

  // A voice frees: the waiting loop takes it and starts from its beginning.
  FakePlayer* freed = realOf(players[3]);
  // The real player was looked up before the stop, because afterwards this player no longer leads
  // to it.
  players[3]->stop();
  engine->update();
  EXPECT_EQ(players[3]->getVoice(), nullptr);
  ASSERT_EQ(realOf(waitingLoop), freed);
  ASSERT_FALSE(freed->plays.empty());
  EXPECT_EQ(freed->plays.back().count, 0);
  // The real player is given the real clip and not the proxy that the virtual player holds.
  EXPECT_EQ(freed->plays.back().clip, static_cast<SoundClipProxy*>(clip)->getRealClip());
  EXPECT_TRUE(waitingLoop->isPlaying());
  EXPECT_FLOAT_EQ(freed->getGain(), 0.4f) << "the voice takes the player's parameters";
}

TEST_F(VirtualVoices, AHolderKeepsItsVoiceAgainstASoundOnlyMarginallyLouder) {
  struct Case { float newcomer; bool holderKeeps; };
  for (Case c : {Case{1.1f, true}, Case{1.2f, false}}) {
    engine->setMaxVoices(1);
    VSoundPlayer* holder = sounding(1.0f, 0);
    engine->update();
    ASSERT_NE(holder->getVoice(), nullptr);
    holder->computePriority();
    // Holding a voice lifts the rank from 1.0 to 1.11. A newcomer at 1.1 stays below that and
    // waits; one at 1.2 takes the voice.
    EXPECT_NEAR(holder->getPriority(), 1.11f, 1e-6) << c.newcomer;
    VSoundPlayer* newcomer = sounding(c.newcomer, 0);
    engine->update();
    EXPECT_EQ(holder->getVoice() != nullptr, c.holderKeeps) << c.newcomer;
    EXPECT_EQ(newcomer->getVoice() == nullptr, c.holderKeeps) << c.newcomer;
    // Both are loops and would go on competing in the next round if they were not deleted.
    delete holder;
    delete newcomer;
  }
}

TEST_F(VirtualVoices, ASilentPlayerRanksZeroAndAHolderOnlyByItsBonus) {
  VSoundPlayer* quiet = sounding(0.0f, 0);
  quiet->computePriority();
  EXPECT_EQ(quiet->getPriority(), 0.0f);
  engine->update();
  // Even a silent loop gets a voice while there are enough; rank decides only when they run short.
  ASSERT_NE(quiet->getVoice(), nullptr);
  quiet->computePriority();
  // For a silent holder just the fixed part of the bonus is left, so it ranks above a silent sound
  // without a voice.
  EXPECT_FLOAT_EQ(quiet->getPriority(), 0.01f);
}

TEST_F(VirtualVoices, DistanceFromTheListenerLowersTheRankUnlessRelative) {
  VSoundPlayer* player = sounding(1.0f);
  float orientation[6] = {0, 0, -1, 0, 1, 0};
  // Three numbers for the forward direction, here -z, then three for up, here +y.
  engine->setListener(orientation, 1, 0, 0);
  EXPECT_FLOAT_EQ(real->getListenerPosition()[0], 1.0f);
  player->setPosition(5, 0, 0);
  player->computePriority();
  // The listener is at x = 1 and the player at x = 5, so the distance is 4 and the rank 1 / 4.
  EXPECT_FLOAT_EQ(player->getPriority(), 0.25f);
  player->setRelative(true);
  player->computePriority();
  // A relative position is already an offset from the listener, so the distance is now 5 and the
  // rank 1 / 5.
  EXPECT_FLOAT_EQ(player->getPriority(), 0.2f);
}

TEST_F(VirtualVoices, ANaNVolumeRanksAsSilence) {
  engine->setMaxVoices(3);
  std::vector<VSoundPlayer*> players;
  for (int i = 0; i < 40; i++) {
    // Every odd player gets NaN. NaN compares false with everything and would upset a ranking by
    // comparison, so it has to count as 0; the 20 even players then compete for the three voices.
    players.push_back(sounding(i % 2 ? std::numeric_limits<float>::quiet_NaN() : 0.1f + 0.01f * float(i), 0));
    players.back()->setPosition(float(i), 0, 0);
  }
  engine->update();
  for (VSoundPlayer* p : players) {
    if (std::isnan(p->getGain())) {
      EXPECT_EQ(p->getPriority(), 0.0f);
      EXPECT_EQ(p->getVoice(), nullptr);
    }
  }
  EXPECT_EQ(engine->getVoiceCount(), 3);
}

TEST_F(VirtualVoices, SuspendingDeletesEveryRealPlayerAndResumingRestartsLoops) {
  VSoundPlayer* loop = sounding(1.0f, 0);
  VSoundPlayer* once = sounding(0.5f, 1);
  engine->update();
  ASSERT_EQ(engine->getVoiceCount(), 2);
  engine->setSuspended(true);
  EXPECT_TRUE(engine->isSuspended());
  EXPECT_EQ(engine->getVoiceCount(), 0);
  // The real players are really deleted and not just stopped, so pointers from realOf are invalid
  // from here on.
  EXPECT_TRUE(real->getPlayers().empty());
  EXPECT_EQ(real->suspendCalls, 0) << "the real engine stays open";
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_FALSE(once->isPlaying());
  engine->setMaxVoices(3);
  engine->update();
  // An update while suspended must not create voices, even with a loop waiting.
  EXPECT_EQ(engine->getVoiceCount(), 0);
  // With the first loop this makes five candidates for three voices, so the limit is really
  // tested.
  for (int i = 0; i < 4; i++) sounding(0.1f, 0);
  // Resuming hands out the voices itself; no update() is needed before the checks.
  engine->setSuspended(false);
  EXPECT_EQ(engine->getVoiceCount(), 3) << "the limit set while suspended holds after resuming";
  FakePlayer* restarted = realOf(loop);
  ASSERT_NE(restarted, nullptr);
  // The real player is new, so its only recorded play is the restart of the loop.
  ASSERT_EQ(restarted->plays.size(), 1u);
  EXPECT_EQ(restarted->plays[0].count, 0);
}

TEST_F(VirtualVoices, IdleVoicesAreKeptUntilTheLimitDropsBelowThem) {
  VSoundPlayer* a = sounding(1.0f);
  VSoundPlayer* b = sounding(0.5f);
  engine->update();
  EXPECT_EQ(engine->getVoiceCount(), 2);
  // Only the real players end here; the update below carries that over to the virtual ones.
  realOf(a)->finish();
  realOf(b)->finish();
  engine->update();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_EQ(engine->getVoiceCount(), 2);
  engine->setMaxVoices(1);
  engine->update();
  // Once the limit falls below the number of voices, both idle ones go, not just the one above the
  // limit.
  EXPECT_EQ(engine->getVoiceCount(), 0);
}

TEST_F(VirtualVoices, OnlyAsManySoundsPlayAsTheRealEngineHasPlayers) {
  // The real engine gives no third player, so the count stops at 2 although five equally loud
  // loops want a voice.
  real->capacity = 2;
  for (int i = 0; i < 5; i++) sounding(1.0f, 0);
  engine->update();
  EXPECT_EQ(engine->getVoiceCount(), 2);
}

TEST_F(VirtualVoices, AHeldVoiceFollowsTheVirtualPlayersSettings) {
  VSoundPlayer* player = sounding(1.0f, 0);
  engine->update();
  FakePlayer* voice = realOf(player);
  ASSERT_NE(voice, nullptr);
  // No update() follows these changes: a player that holds a voice passes its settings on at once.
  player->setPitch(1.5f);
  player->setExtraVolume(0.5f);
  engine->setGroupVolume(4, 0.5f);
  player->setGroup(4);
  EXPECT_FLOAT_EQ(voice->pitch, 1.5f);
  // Volume 1.0, extra volume 0.5 and group volume 0.5 multiply to 0.25, the same on both players.
  EXPECT_FLOAT_EQ(voice->getGain(), 0.25f);
  EXPECT_FLOAT_EQ(player->getGain(), 0.25f);
  player->play(nullptr, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_FALSE(voice->sounding);
}

TEST_F(VirtualVoices, ProxiesLoadOnNeedAndKeepTheirGainThroughARelease) {
  EXPECT_EQ(real->loads, 1) << "loaded at once";
  auto* proxy = static_cast<SoundClipProxy*>(clip);
  EXPECT_FLOAT_EQ(proxy->getDuration(), 1.0f);
  engine->releaseClips(2);
  EXPECT_FALSE(proxy->isLoaded());
  // Set while no real clip is loaded; the proxy remembers the gain and applies it when the clip is
  // loaded again.
  proxy->setGain(0.3f);
  VSoundPlayer* player = sounding(1.0f);
  engine->update();
  // The second load happens because a player needs the clip again.
  EXPECT_EQ(real->loads, 2);
  EXPECT_FLOAT_EQ(proxy->getRealClip()->getGain(), 0.3f);
  // Releasing unused clips keeps the one a player has.
  SoundClip* unused = engine->loadClip("audio/bzzt.wav");
  engine->releaseClips(0);
  EXPECT_TRUE(proxy->isLoaded());
  EXPECT_FALSE(static_cast<SoundClipProxy*>(unused)->isLoaded());
  player->dump();
  unused->decref();
}

TEST_F(VirtualVoices, ASuspendedEngineDefersLoadingAndProxiesOutliveTheEngine) {
  engine->setSuspended(true);
  auto* later = static_cast<SoundClipProxy*>(engine->loadClip("audio/bum1.wav"));
  // The duration can be asked for without loading the real clip.
  EXPECT_FLOAT_EQ(later->getDuration(), 0.5f);
  EXPECT_FALSE(later->isLoaded());
  delete engine;
  // Keeps TearDown from deleting the engine twice. The fixture's own clip is then also released
  // after its engine is gone.
  engine = nullptr;
  // Without its engine the proxy has no real clip, but setting the gain and releasing it must
  // still work.
  EXPECT_EQ(later->getRealClip(), nullptr);
  later->setGain(0.5f);
  later->decref();
}

TEST_F(VirtualVoices, DumpDescribesAPlayingLoop) {
  VSoundPlayer* player = sounding(1.0f, 0);
  LogCapture log;
  player->dump();
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LOG_INFO);
  // No update() has run, so the loop has no voice and is still reported as playing.
  EXPECT_NE(log.entries()[0].text.find(" PLAYING:audio/pyk.wav LOOPING 0"), std::string::npos) << log.text();
}

}  // namespace
