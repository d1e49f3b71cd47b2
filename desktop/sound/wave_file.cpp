// desktop/sound/wave_file.cpp - readWaveFile, chunk by chunk.
#include "desktop/sound/wave_file.h"

#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include <cstring>
#include <memory>
#include <new>

namespace {

// Parses a RIFF/WAVE file front to back, skipping unknown chunks until the sample data is found. A
// read succeeds only at a data chunk that follows a format chunk; running out of chunks first is a
// failure. The samples are stored as the last step, so a failed read leaves them empty, though
// format and rate may already be set.
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more does not
// overflow a signed int.
int32_t i32(const uint8_t* p) { return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24); }

// A chunk size is trusted only when the file still holds that many bytes.
bool fits(VirtFILE* file, long fileSize, int32_t size) { return size >= 0 && size <= fileSize - ftell(file); }

bool readChunks(VirtFILE* file, WaveData& wave) {
  uint8_t header[12];
  if (fread(header, 1, 12, file) != 12) return false;
  if (memcmp(header, "RIFF", 4) != 0 || memcmp(header + 8, "WAVE", 4) != 0) return false;
  long fileSize = file->getSize();
  int64_t remaining = i32(header + 4);
  bool haveFormat = false;
  while (remaining > 0) {
    uint8_t chunk[8];
    if (fread(chunk, 1, 8, file) != 8) return false;
    int32_t size = i32(chunk + 4);
    if (!fits(file, fileSize, size)) return false;
    if (memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t format[16];
      if (size < 16 || fread(format, 1, 16, file) != 16) return false;
      int channels = u16(format + 2), bits = u16(format + 14);
      // Only uncompressed PCM (tag 1) in mono or stereo passes, matching the four format numbers
      // below; 16-bit stereo becomes 3.
      if (u16(format) != 1 || (channels != 1 && channels != 2)) return false;
      if (bits == 8)
        wave.format = channels == 1 ? 0 : 2;
      else if (bits == 16)
        wave.format = channels == 1 ? 1 : 3;
      else
        return false;
      wave.sampleRate = i32(format + 4);
      haveFormat = true;
      // Steps over any extension of the format chunk: a size of 18 leaves 2 bytes to skip.
      int32_t extra = size - 16;
      remaining -= 16 + 8;
      if (fseek(file, extra, SEEK_CUR) != 0) return false;
      remaining -= extra;
    } else if (memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat || size == 0) return false;
      std::vector<uint8_t> samples;
      try {
        samples.resize(size_t(size));
      } catch (const std::bad_alloc&) {
        // Running out of memory counts as an unreadable file, not an exception for the caller.
        return false;
      }
      if (fread(samples.data(), 1, samples.size(), file) != samples.size()) return false;
      wave.samples = std::move(samples);
      return true;
    } else {
      remaining -= 8;
      if (fseek(file, size, SEEK_CUR) != 0) return false;
      remaining -= size;
    }
  }
  return false;
}

}  // namespace

bool readWaveFile(const char* path, WaveData& wave) {
  wave.samples.clear();
  std::unique_ptr<VirtFILE> file(Vfopen(path, "rb"));
  if (!file) return false;
  return readChunks(file.get(), wave);
}
