// desktop/sound/wave_buffer.cpp - createBufferFromWave and alutCreateBufferFromFile.
#include "desktop/sound/wave_buffer.h"

#include "desktop/sound/wave_file.h"
#include "foundation/log/log.h"
#include <AL/al.h>

// Turns WAV samples into an OpenAL buffer; the file variant parses the file first and then takes
// the same path.
unsigned createBufferFromWave(const WaveData& wave) {
  if (wave.format < 0 || wave.format > 3) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (buffer == 0) return 0;
  // Clears an error left by earlier calls, so the check below reports alBufferData alone.
  alGetError();
  // Formats 0 to 3 follow the consecutive OpenAL constants, 8 and 16 bit mono, then stereo; 3
  // gives AL_FORMAT_STEREO16.
  alBufferData(buffer, AL_FORMAT_MONO8 + wave.format, wave.samples.data(), ALsizei(wave.samples.size()),
               wave.sampleRate);
  ALenum error = alGetError();
  if (error != AL_NO_ERROR) logPrintf("", "createBufferFromWave", LOG_ERROR, "alBufferData error %x", unsigned(error));
  return buffer;
}

unsigned alutCreateBufferFromFile(const char* path) {
  WaveData wave;
  if (!readWaveFile(path, wave)) {
    logPrintf("", "alutCreateBufferFromFile", LOG_ERROR, "could not load WAV %s", path);
    return 0;
  }
  unsigned buffer = createBufferFromWave(wave);
  if (buffer == 0) logPrintf("", "alutCreateBufferFromFile", LOG_ERROR, "could not create OAL buffer from %s", path);
  return buffer;
}
