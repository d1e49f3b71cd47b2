// desktop/sound/oal_log.cpp - the OpenAL engine's error lines.
#include "desktop/sound/oal_log_internal.h"

#include "desktop/sound/audio_device.h"
#include "foundation/log/log.h"
#include <AL/al.h>

namespace {
// Sound is never worth stopping the program for.
void logGoingOn() { logPrintf("OAL", "", LOG_ERROR, "Forced continue (PROBLEM_DZWIEKOWY_NIE_KONCZY_PROGRAMU)\n"); }
}  // namespace

void logOALError(const char* tag, int code) {
  // Lets callers pass on a result without testing it first.
  if (code == AL_NO_ERROR) return;
  if (tag)
    logPrintf("OAL", "", LOG_ERROR, "Audio error (%s): %x\n", tag, unsigned(code));
  else
    logPrintf("OAL", "", LOG_ERROR, "Audio error: %x\n", unsigned(code));
  logGoingOn();
}

// alGetError also resets the error it returns, so each error is logged by the first check that
// follows it.
void checkOALError(const char* tag) { logOALError(tag, alGetError()); }

void logALUTError(const char* tag) {
  // There is no test for success here, so call this only once a step is known to have failed;
  // otherwise it still writes an error line.
  const char* text = alutGetErrorString(alutGetError());
  if (tag)
    logPrintf("OAL", "", LOG_ERROR, "Audio error (%s): %s\n", tag, text);
  else
    logPrintf("OAL", "", LOG_ERROR, "Audio error: %s\n", text);
  logGoingOn();
}
