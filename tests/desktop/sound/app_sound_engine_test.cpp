// tests/desktop/sound/app_sound_engine_test.cpp - the application's engine end to end: what is played reaches the captured output.
#include "desktop/sound/app_sound_engine.h"

#include "desktop/sound/sound_clip.h"
#include "desktop/sound/vsound_engine.h"
#include "tests/desktop/sound/openal_capture.h"
#include "tests/desktop/sound/system_files.h"
#include "tests/desktop/sound/wave_bytes.h"
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Returns the largest distance from zero, and 0 for no samples at all. Working in int keeps the
// lowest value, -32768, from overflowing when its sign is dropped.
int loudest(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t v : samples) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

TEST(AppSoundEngine, HasTenVoicesOverTheOpenALEngine) {
  OpenALCapture::get();
  VSoundEngine* engine = createAppSoundEngine();
  std::vector<VSoundPlayer*> players;
  SoundClip* clip = engine->loadClip("none.wav");
  // Twelve players are two more than there are voices. All of them may be created and told to
  // play; the limit shows only in the players of the real engine after update.
  for (int i = 0; i < 12; i++) {
    players.push_back(engine->createPlayer());
    players.back()->play(clip, 0);
  }
  engine->update();
  EXPECT_EQ(engine->getVoiceCount(), 10);
  EXPECT_EQ(engine->getRealEngine()->getPlayers().size(), 10u);
  // The test gives up its reference to the clip, then deletes the engine without deleting the
  // twelve players itself.
  clip->decref();
  delete engine;
}

// With one voice, a tone and a silent clip compete; the louder one is heard.
TEST(AppSoundEngine, APlayedClipLeavesSamplesInTheOutputAndADroppedOneNone) {
  OpenALCapture& capture = OpenALCapture::get();
  SystemFiles files;
  // 2205 samples at 22050 per second last a tenth of a second. The silent clip is just as long, so
  // the two cases differ in content and not in duration.
  std::string tone = capture.files().write("tone.wav", mono16Wave(22050, squareWave(2205, 12000)));
  std::string silence = capture.files().write("silence.wav", mono16Wave(22050, squareWave(2205, 0)));
  // heard says whether the tone should win the single voice; it does at 1.0 against 0.5 and loses
  // at 0.5 against 1.0.
  struct Case { float toneVolume, silenceVolume; bool heard; };
  for (Case c : {Case{1.0f, 0.5f, true}, Case{0.5f, 1.0f, false}}) {
    VSoundEngine* engine = createAppSoundEngine();
    engine->setMaxVoices(1);
    SoundClip* toneClip = engine->loadClip(tone.c_str());
    SoundClip* silentClip = engine->loadClip(silence.c_str());
    VSoundPlayer* tonePlayer = engine->createPlayer();
    VSoundPlayer* silentPlayer = engine->createPlayer();
    tonePlayer->setVolume(c.toneVolume);
    silentPlayer->setVolume(c.silenceVolume);
    tonePlayer->play(toneClip, 1);
    silentPlayer->play(silentClip, 1);
    // Both clips have been requested by now, so the voice goes by volume and not to whichever was
    // played first. The loser no longer counts as playing.
    engine->update();
    EXPECT_EQ(tonePlayer->isPlaying(), c.heard);
    // The device mixes in real time; wait until the voice has sounded out.
    for (int frame = 0; frame < 500 && (tonePlayer->isPlaying() || silentPlayer->isPlaying()); frame++) {
      // At most 500 rounds of 10 ms, about five seconds, for clips of a tenth of a second; a voice
      // that never ends fails the check below instead of hanging the test.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine->update();
    }
    EXPECT_FALSE(tonePlayer->isPlaying() || silentPlayer->isPlaying());
    toneClip->decref();
    silentClip->decref();
    delete engine;  // closes the device, which completes the capture
    std::vector<int16_t> samples = capture.capturedSamples();
    // Needed for the silent case above all: loudest also returns 0 for an empty capture, so the
    // samples must be shown to exist before their silence means something.
    EXPECT_GE(samples.size(), 2205u) << c.heard;
    if (c.heard)
      EXPECT_GT(loudest(samples), 1000) << "the tone was heard";
    else
      EXPECT_EQ(loudest(samples), 0) << "the tone was dropped";
  }
}

}  // namespace
