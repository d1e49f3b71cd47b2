// desktop/sound/gui_sound_set.cpp - the GUI sound set.
#include "desktop/sound/gui_sound_set.h"

#include "desktop/gui/core/gui_services.h"
#include "desktop/sound/sound_cache.h"
#include "desktop/sound/sound_clip.h"
#include "desktop/sound/sound_player_pool.h"

namespace {

enum GuiClip { CLICK, DOUBLE_CLICK, PICK, BUZZ, GUI_CLIP_COUNT };
// ORDER GuiClip
const char* const clipNames[GUI_CLIP_COUNT] = {"pyk", "pyk-podw", "pyk-pik", "bzzt"};

struct GuiSoundSet {
  SoundPlayerPool* pool = nullptr;
  SoundClip* clips[GUI_CLIP_COUNT] = {};  // one reference each
};

GuiSoundSet& guiSet() {
  static GuiSoundSet set;
  return set;
}

void play(SoundClip* clip) {
  if (guiSet().pool && clip) guiSet().pool->play(clip, nullptr, 1.0f);
}

}  // namespace

void setupGuiSounds() {
  GuiSoundSet& set = guiSet();
  // A second set-up keeps the existing pool and only replaces the clips.
  if (!set.pool) set.pool = new SoundPlayerPool;
  set.pool->resize(2);
  for (int i = 0; i < GUI_CLIP_COUNT; i++) {
    SoundClip* clip = soundCache().get(clipNames[i]);
    // The new reference is taken before the old one is dropped, so when the cache returns the same
    // clip its count cannot reach zero in between.
    if (clip) clip->incref();
    if (set.clips[i]) set.clips[i]->decref();
    set.clips[i] = clip;
  }
  guiServices().soundHook = guiSoundHook;
}

void releaseGuiSounds() {
  GuiSoundSet& set = guiSet();
  // A hook that someone else installed in the meantime is left in place.
  if (guiServices().soundHook == guiSoundHook) guiServices().soundHook = nullptr;
  // Taken by reference so that the slot itself becomes null; a repeated release then has nothing
  // to drop.
  for (SoundClip*& clip : set.clips) {
    if (clip) clip->decref();
    clip = nullptr;
  }
  delete set.pool;  // resizes to 0, deleting its players
  set.pool = nullptr;
}

void guiSoundHook(int kind) {
  GuiClip which;
  if (kind == 3)
    which = CLICK;
  else if (kind >= 4 && kind <= 6)
    which = DOUBLE_CLICK;
  else if (kind >= 7 && kind <= 9)
    which = PICK;
  else if (kind == 10)
    which = BUZZ;
  else
    return;
  // play() ignores a null clip or a missing pool, so a kind whose sound was not found stays
  // silent.
  play(guiSet().clips[which]);
}

// The clip is only borrowed from the cache; no reference is taken here.
void playGuiSound(const std::string& name) { play(soundCache().get(name)); }

SoundPlayerPool* guiSoundPool() { return guiSet().pool; }
