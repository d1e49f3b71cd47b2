// tests/desktop/sound/oal_sound_engine_test.cpp - the OpenAL engine on OpenAL Soft's wave-file writer.
#include "desktop/sound/oal_sound_engine.h"

#include "desktop/sound/oal_sound_clip.h"
#include "desktop/sound/oal_sound_player.h"
#include "tests/desktop/sound/openal_capture.h"
#include "tests/desktop/sound/system_files.h"
#include "tests/desktop/sound/wave_bytes.h"
#include "tests/test_support.h"
#include <AL/al.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Plays real clips through OpenAL Soft, with its output going to a file, and checks the state of
// the sources, the gains, the log and the handling of a lost device. Each test writes a short wave
// file, loads it with an engine of its own and asks OpenAL directly about the player's source.
// Whether a device can be opened is switched through the process-wide OpenALCapture, before the
// engine is created or resumed.
class OpenALEngine : public ::testing::Test {
 protected:
  // The first call also puts the OpenAL settings in place before any engine exists. Later calls
  // restore the capture folder, which a test may have removed.
  void SetUp() override { OpenALCapture::get().allowDevice(true); }

  // A mono 16-bit clip of count samples at rate Hz.
  std::string writeClip(int rate, size_t count) {
    // The length follows from count / rate: 800 samples at 8000 Hz last 0.1 s. A second call in
    // the same test overwrites the file.
    return dir.write("clip.wav", mono16Wave(rate, squareWave(count, 8000)));
  }
  int sourceInt(const OALSoundPlayer* player, ALenum what) {
    // Starts at -1 so that a failed query, which leaves the value alone, is not taken for 0 or
    // AL_FALSE.
    ALint value = -1;
    alGetSourcei(player->getSource(), what, &value);
    return value;
  }

  // Makes the operating system's files the virtual file layer for the whole test, so that a clip
  // written to dir can be opened by its path.
  SystemFiles files;
  TempDir dir;
};

TEST_F(OpenALEngine, AClipLastsItsSamplesOverItsRate) {
  OALSoundEngine engine;
  SoundClip* clip = engine.loadClip(writeClip(8000, 16000).c_str());
  EXPECT_FLOAT_EQ(clip->getDuration(), 2.0f);
  EXPECT_NE(static_cast<OALSoundClip*>(clip)->getBuffer(), 0u);
  // The caller of loadClip holds this one reference and gives it back with decref.
  EXPECT_EQ(clip->getRefCount(), 1);
  clip->decref();
}

TEST_F(OpenALEngine, PlayingSeveralTimesQueuesTheBufferAndStopEmptiesTheQueue) {
  OALSoundEngine engine;
  SoundClip* clip = engine.loadClip(writeClip(8000, 800).c_str());
  OALSoundPlayer* player = engine.createPlayer();
  ASSERT_NE(player->getSource(), 0u);
  // A repeat count above 1 is done by queueing the same buffer that many times, with looping left
  // off.
  player->play(clip, 3);
  EXPECT_EQ(sourceInt(player, AL_BUFFERS_QUEUED), 3);
  EXPECT_TRUE(player->isQueued());
  EXPECT_EQ(sourceInt(player, AL_LOOPING), AL_FALSE);
  player->stop();
  EXPECT_EQ(sourceInt(player, AL_BUFFERS_QUEUED), 0);
  // The source must hold no buffer at all after a stop, because the next play may attach one
  // directly and not through the queue.
  EXPECT_EQ(sourceInt(player, AL_BUFFER), 0);
  EXPECT_FALSE(player->isQueued());
  EXPECT_EQ(player->getClip(), nullptr);
  player->play(clip, 1);
  // A single play attaches the buffer to the source itself, so nothing counts as queued.
  EXPECT_EQ(sourceInt(player, AL_BUFFER), int(static_cast<OALSoundClip*>(clip)->getBuffer()));
  EXPECT_FALSE(player->isQueued());
  delete player;
  clip->decref();
}

TEST_F(OpenALEngine, CountZeroLoopsAndCountOnePlaysOnce) {
  OALSoundEngine engine;
  SoundClip* clip = engine.loadClip(writeClip(8000, 800).c_str());
  OALSoundPlayer* player = engine.createPlayer();
  struct Case { int count, looping; };
  // The second 0 comes after a 1 to show that each play sets the looping flag anew and does not
  // inherit it.
  for (Case c : {Case{0, AL_TRUE}, Case{1, AL_FALSE}, Case{0, AL_TRUE}}) {
    player->play(clip, c.count);
    EXPECT_EQ(sourceInt(player, AL_LOOPING), c.looping) << c.count;
    EXPECT_TRUE(player->isPlaying()) << c.count;
  }
  // Playing a null clip acts as a stop, here on a sound that would otherwise loop for good.
  player->play(nullptr, 1);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->getClip(), nullptr);
  clip->decref();
}

TEST_F(OpenALEngine, TheClipGainAndVolumesReachTheSource) {
  OALSoundEngine engine;
  SoundClip* clip = engine.loadClip(writeClip(8000, 800).c_str());
  clip->setGain(0.5f);
  OALSoundPlayer* player = engine.createPlayer();
  player->setVolume(0.5f);
  player->play(clip, 1);
  // Volume and membership change while the sound plays and must still reach the source.
  engine.setGroupVolume(3, 0.5f);
  player->setGroup(3);
  ALfloat gain = 0;
  alGetSourcef(player->getSource(), AL_GAIN, &gain);
  // Clip gain, player volume and group volume multiply: 0.5 * 0.5 * 0.5 = 0.125.
  EXPECT_FLOAT_EQ(gain, 0.125f);
  clip->decref();
}

TEST_F(OpenALEngine, AClipThatCannotBeLoadedIsLoggedAndPlaysNothing) {
  OALSoundEngine engine;
  std::string path = dir / "missing.wav";
  LogCapture log;
  SoundClip* clip = engine.loadClip(path.c_str());
  // A failed load still returns a clip, with its name but no buffer and no duration, so callers
  // can play and release it as usual.
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->getName(), path);
  EXPECT_EQ(clip->getDuration(), 0.0f);
  EXPECT_EQ(static_cast<OALSoundClip*>(clip)->getBuffer(), 0u);
  const auto& lines = log.entries();
  ASSERT_EQ(lines.size(), 3u) << log.text();
  EXPECT_EQ(lines[1].object, "OAL");
  EXPECT_EQ(lines[1].method, "");
  EXPECT_EQ(lines[1].level, LOG_ERROR);
  EXPECT_EQ(lines[1].text, "Audio error (" + path + "): alutGetErrorString - nie zaimplementowane\n");
  EXPECT_EQ(lines[2].text, "Forced continue (PROBLEM_DZWIEKOWY_NIE_KONCZY_PROGRAMU)\n");
  OALSoundPlayer* player = engine.createPlayer();
  player->play(clip, 1);
  EXPECT_FALSE(player->isPlaying());
  clip->decref();
}

// Without a device the engine says once that sound is off, after alutInit's
// reason, and stays quiet: no line a sound file, a player or a click.
TEST_F(OpenALEngine, WithoutADeviceTheEngineSaysOnceThatSoundIsOff) {
  // Comes before the engine is made, because its constructor already tries to open the device.
  OpenALCapture::get().allowDevice(false);
  LogCapture log;
  auto engine = std::make_unique<OALSoundEngine>();
  EXPECT_TRUE(engine->isSoundOff());
  EXPECT_TRUE(log.has("Message", "printf", LOG_INFO, "alutInit(): Could not open a device!")) << log.text();
  EXPECT_TRUE(log.has("OAL", "init", LOG_WARN, "Sound is off")) << log.text();
  // Taken after start-up, so that every line logged later shows up as a difference.
  const size_t startLines = log.entries().size();
  EXPECT_EQ(log.getWarningCount(), 1) << log.text();
  const std::string path = writeClip(8000, 800);
  // Loading, creating a player and both ways of playing, single and queued, must add no line in
  // any round. The players are left to the engine.
  for (int click = 0; click < 3; click++) {
    SoundClip* clip = engine->loadClip(path.c_str());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(static_cast<OALSoundClip*>(clip)->getBuffer(), 0u);
    OALSoundPlayer* player = engine->createPlayer();
    EXPECT_EQ(player->getSource(), 0u);
    player->play(clip, 1);
    player->play(clip, 2);
    EXPECT_FALSE(player->isPlaying());
    clip->decref();
  }
  // Resuming tries the device again. It fails, so alutInit gives its reason once more, but the
  // warning is not repeated: one extra line and still one warning.
  engine->setSuspended(true);
  engine->setSuspended(false);
  EXPECT_EQ(log.getWarningCount(), 1) << log.text();
  EXPECT_EQ(log.entries().size(), startLines + 1) << "only alutInit's reason again: " << log.text();
  // The folder has to be back before resuming, since that is when the device is opened.
  OpenALCapture::get().allowDevice(true);
  engine->setSuspended(true);
  engine->setSuspended(false);
  EXPECT_FALSE(engine->isSoundOff()) << "a device that came back is used";
  engine.reset();
}

TEST_F(OpenALEngine, SuspendingClosesTheDeviceOnceAndResumingOpensAnother) {
  OALSoundEngine engine;
  engine.setSuspended(true);
  // Repeated on purpose: the device is already closed and must not be closed again.
  engine.setSuspended(true);
  EXPECT_TRUE(engine.isSuspended());
  {
    // The inner scope keeps this expected error apart from the second capture, which must stay
    // empty.
    LogCapture log;
    delete engine.createPlayer();
    EXPECT_TRUE(log.has("OAL", "", LOG_ERROR, "Audio error (src gen)")) << "no device while suspended";
  }
  engine.setSuspended(false);
  LogCapture log;
  OALSoundPlayer* player = engine.createPlayer();
  EXPECT_NE(player->getSource(), 0u);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

}  // namespace
