// tests/desktop/sound/gui_sound_set_test.cpp - the GUI toolkit's sound hook and the clips behind it.
#include "desktop/sound/gui_sound_set.h"

#include "desktop/gui/core/gui_services.h"
#include "desktop/sound/sound_clip.h"
#include "desktop/sound/sound_player_pool.h"
#include "tests/desktop/sound/global_fake_engine.h"
#include <gtest/gtest.h>

namespace {

// Drives the GUI's sound hook and named sounds against a recording engine and reads back which
// file was played. Set-up installs the global engine, then the audio prefix, then the GUI sounds;
// tear-down goes the other way. Sounds travel from the hook through the cache to the GUI pool,
// whose players are fakes that takePlayed inspects and resets between cases.
class GuiSounds : public GlobalFakeEngine {
 protected:
  void SetUp() override {
    GlobalFakeEngine::SetUp();
    // The prefix becomes part of a clip's file name when it is loaded, and setupGuiSounds already
    // loads clips, so it has to be set first.
    soundCache().setAudioPrefix("audio/");
    setupGuiSounds();
  }
  void TearDown() override {
    // Runs while the engine and the cache still exist, because it gives back clip references and
    // deletes the pool's players.
    releaseGuiSounds();
    GlobalFakeEngine::TearDown();
  }
  // What the GUI pool played last ("" for nothing), forgetting it.
  std::string takePlayed() {
    std::string name;
    // If several players have recorded a sound, the one with the highest index wins, so call this
    // after each sound.
    for (int i = 0; i < guiSoundPool()->size(); i++) {
      auto* player = static_cast<FakePlayer*>(guiSoundPool()->getPlayer(i));
      if (!player->plays.empty()) name = player->lastPlayed();
      player->plays.clear();
      // Finishing the fake is not enough: the pool goes by the application clock to tell whether
      // an entry has ended, hence the step of 2 s below.
      player->finish();
    }
    setAppTime(appTime() + 2);  // every sound has ended
    return name;
  }
};

TEST_F(GuiSounds, TheHookPlaysTheClipOfTheEventKind) {
  struct Case { int kind; const char* played; };
  // Kinds 4 to 6 share one clip and so do 7 to 9; kinds below 3 or above 10, negative ones
  // included, play nothing.
  const Case cases[] = {
      {0, ""}, {1, ""}, {2, ""}, {3, "audio/pyk.wav"},
      {4, "audio/pyk-podw.wav"}, {5, "audio/pyk-podw.wav"}, {6, "audio/pyk-podw.wav"},
      {7, "audio/pyk-pik.wav"}, {8, "audio/pyk-pik.wav"}, {9, "audio/pyk-pik.wav"},
      {10, "audio/bzzt.wav"}, {11, ""}, {-1, ""}, {1000, ""},
  };
  ASSERT_EQ(guiServices().soundHook, guiSoundHook);
  for (const Case& c : cases) {
    guiPlaySound(c.kind);
    EXPECT_EQ(takePlayed(), c.played) << c.kind;
  }
}

TEST_F(GuiSounds, ThePoolHasTwoPlayersAndASoundAtTheListenerAtVolumeOne) {
  ASSERT_EQ(guiSoundPool()->size(), 2);
  guiPlaySound(3);
  auto* player = static_cast<FakePlayer*>(guiSoundPool()->getPlayer(0));
  EXPECT_TRUE(player->relative);
  EXPECT_FLOAT_EQ(player->getVolume(), 1.0f);
}

TEST_F(GuiSounds, ANamedSoundIsLoadedOnFirstUseAndAMissingOneIsSilent) {
  playGuiSound("alarm");
  EXPECT_EQ(takePlayed(), "audio/alarm.wav");
  engine->failLoads = true;
  playGuiSound("nothing");
  EXPECT_EQ(takePlayed(), "");
}

TEST_F(GuiSounds, ReleaseRemovesTheHookDropsTheClipsAndThePlayers) {
  // The true asks for cached clips only, so a non-null result shows that set-up has loaded it. Of
  // its two references one is the cache's and one the GUI's.
  SoundClip* click = soundCache().get("pyk", true);
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->getRefCount(), 2);
  setupGuiSounds();  // a second set-up keeps one reference per clip
  EXPECT_EQ(click->getRefCount(), 2);
  // TearDown releases once more after this, so a repeated release has to be harmless.
  releaseGuiSounds();
  EXPECT_EQ(guiServices().soundHook, nullptr);
  EXPECT_EQ(click->getRefCount(), 1);
  EXPECT_EQ(guiSoundPool(), nullptr);
  EXPECT_TRUE(engine->getPlayers().empty());
  guiSoundHook(3);  // after release: nothing
}

}  // namespace
