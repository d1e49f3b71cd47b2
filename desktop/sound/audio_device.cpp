// desktop/sound/audio_device.cpp - the process's audio device and context.
#include "desktop/sound/audio_device.h"

#include "foundation/log/log.h"
#include <AL/alc.h>

namespace {
// Both are set together, only once every opening step has succeeded, so a non-null device implies
// a current context.
ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
}  // namespace

bool alutInit(int*, char**) {
  if (device) return true;
  // Null asks for the default device.
  ALCdevice* opened = alcOpenDevice(nullptr);
  if (!opened) {
    printToLog("alutInit(): Could not open a device!");
    return false;
  }
  ALCcontext* made = alcCreateContext(opened, nullptr);
  if (!made || !alcMakeContextCurrent(made)) {
    // Undone in reverse order: a device can't be closed while it still has a context.
    if (made) alcDestroyContext(made);
    alcCloseDevice(opened);
    printToLog("alutInit(): Could not set a context!");
    return false;
  }
  device = opened;
  context = made;
  return true;
}

bool alutDone() {
  if (context) {
    // Released first, because a current context must not be destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device) alcCloseDevice(device);
  context = nullptr;
  device = nullptr;
  return true;
}

int alutGetError() { return 0; }

const char* alutGetErrorString(int) { return "alutGetErrorString - nie zaimplementowane"; }
