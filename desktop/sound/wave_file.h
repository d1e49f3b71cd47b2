// desktop/sound/wave_file.h - WaveData and readWaveFile, the PCM WAV reader.
//
// Accepted: "RIFF" size "WAVE", then chunks (4-byte id, signed 32-bit size,
// the bytes; no padding after odd sizes). "fmt " (>= 16 bytes, PCM, 1 or 2
// channels, 8 or 16 bits) must come before "data", which ends the read; other
// chunks are skipped. Numbers are little-endian.
#pragma once

#include <cstdint>
#include <vector>

struct WaveData {
  // 0 mono 8-bit, 1 mono 16-bit, 2 stereo 8-bit, 3 stereo 16-bit (OpenAL format 0x1100 + index).
  int format = 0;
  std::vector<uint8_t> samples;
  int sampleRate = 0;  // Hz
};

// Reads path through the virtual file layer. False, with wave emptied, when
// the file is missing, not such a WAV file, or claims more bytes than it holds.
bool readWaveFile(const char* path, WaveData& wave);
