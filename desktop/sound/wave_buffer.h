// desktop/sound/wave_buffer.h - turning WAV data and files into OpenAL buffers.
#pragma once

struct WaveData;

// A new OpenAL buffer holding wave's samples, 0 when none can be made. An
// OpenAL error while filling it is logged and the (empty) buffer returned.
unsigned createBufferFromWave(const WaveData& wave);
// Reads the WAV file at path into a new buffer; 0, logged, when it cannot.
unsigned alutCreateBufferFromFile(const char* path);
