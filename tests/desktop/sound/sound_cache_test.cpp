// tests/desktop/sound/sound_cache_test.cpp - sounds by name: loaded once, cached under the name, dumped in order.
#include "desktop/sound/sound_cache.h"

#include "desktop/sound/sound_clip.h"
#include "desktop/sound/vsound_engine.h"
#include "tests/desktop/sound/global_fake_engine.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

namespace {

using SoundCacheTest = GlobalFakeEngine;

TEST_F(SoundCacheTest, ASecondRequestLoadsNothingAndTheFileIsPrefixNameWav) {
  // The file name is prefix, name and ".wav" simply joined, so the prefix has to bring its own
  // slash.
  soundCache().setAudioPrefix("res/audio/");
  SoundClip* first = soundCache().get("pyk");
  // A hit returns the same pointer and adds no reference for the caller. Whoever keeps a clip
  // beyond clear() has to take a reference.
  SoundClip* second = soundCache().get("pyk");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(engine->loads, 1);
  EXPECT_EQ(first->getName(), "res/audio/pyk.wav");
  EXPECT_EQ(first->getRefCount(), 1);  // the cache's own
}

TEST_F(SoundCacheTest, OnlyCachedAsksTheEngineNothing) {
  // With true, a miss gives null and leaves the engine alone; after a normal get the same call
  // finds the clip.
  EXPECT_EQ(soundCache().get("pyk", true), nullptr);
  EXPECT_EQ(engine->loads, 0);
  SoundClip* clip = soundCache().get("pyk");
  EXPECT_EQ(soundCache().get("pyk", true), clip);
}

TEST_F(SoundCacheTest, AClipTheEngineCannotGiveIsNotCached) {
  engine->failLoads = true;
  EXPECT_EQ(soundCache().get("pyk"), nullptr);
  // A failure is not remembered: the second request reaches the engine again, which makes two
  // loads, and the cache stays empty.
  EXPECT_EQ(soundCache().get("pyk"), nullptr);
  EXPECT_EQ(engine->loads, 2);
  EXPECT_EQ(soundCache().size(), 0);
}

TEST_F(SoundCacheTest, WithoutAGlobalEngineThereIsNoClip) {
  // Only the global pointer goes. The fixture still has the engine in its member and deletes it in
  // TearDown.
  setGlobalSoundEngine(nullptr);
  EXPECT_EQ(soundCache().get("pyk"), nullptr);
  EXPECT_EQ(soundCache().size(), 0);
}

TEST_F(SoundCacheTest, AMissingFileUnderTheVirtualEngineIsAnEmptyClipCachedLikeAnyOther) {
  auto* virtualEngine = new VSoundEngine(new FakeSoundEngine);
  setGlobalSoundEngine(virtualEngine);
  soundCache().setAudioPrefix("/nonexistent/");
  SoundClip* clip = soundCache().get("bum1");
  // Unlike the failing fake engine above, the virtual engine returns a clip for a missing file, so
  // the cache keeps it.
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(soundCache().get("bum1", true), clip);
  // Emptied while the virtual engine is alive, so that the clear in TearDown finds none of its
  // clips.
  soundCache().clear();
  EXPECT_EQ(soundCache().size(), 0);
  delete virtualEngine;
}

TEST_F(SoundCacheTest, ClearDropsTheCachesReferenceOnly) {
  SoundClip* clip = soundCache().get("pyk");
  clip->incref();  // a holder that keeps it
  soundCache().clear();
  // The count went from 2 to 1: clear gave back the cache's reference and left the holder's.
  EXPECT_EQ(clip->getRefCount(), 1);
  EXPECT_EQ(soundCache().get("pyk", true), nullptr);
  clip->decref();
}

TEST_F(SoundCacheTest, DumpListsTheNamesInByteOrder) {
  // Requested out of order on purpose. In byte order the capital Z comes before the small letters,
  // and "pyk" before the longer "pyk-podw".
  for (const char* name : {"pyk", "bzzt", "Zed", "pyk-podw"}) soundCache().get(name);
  LogCapture log;
  soundCache().dump();
  ASSERT_EQ(log.entries().size(), 5u);
  // One heading, then each name right-aligned to 20 characters and followed by a space: 17 spaces
  // before "Zed", 12 before "pyk-podw".
  const char* expected[] = {"sound cache:", "                 Zed ", "                bzzt ",
                            "                 pyk ", "            pyk-podw "};
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(log.entries()[i].text, expected[i]) << i;
    EXPECT_EQ(log.entries()[i].object, "");
    EXPECT_EQ(log.entries()[i].method, "");
    EXPECT_EQ(log.entries()[i].level, 0);
  }
}

}  // namespace
