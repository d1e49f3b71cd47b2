// fuzz/desktop/sound/wave_file_fuzz.cpp - the WAV reader on any file.
#include "desktop/sound/wave_file.h"
#include "fuzz/desktop/one_file_system.h"
#include "fuzz/fuzz_support.h"

// Serves the input as whichever file the reader opens, so the name "f.wav" is arbitrary; only
// crashes matter here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzSetUp();
  (void)ready;
  OneFileSystem::serve(data, size);
  WaveData wave;
  readWaveFile("f.wav", wave);
  return 0;
}
