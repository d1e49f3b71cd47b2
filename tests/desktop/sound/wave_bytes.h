// tests/desktop/sound/wave_bytes.h - WAV files built byte by byte, as the tests need them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline std::string le16(int v) { return {char(v & 0xff), char(v >> 8 & 0xff)}; }
inline std::string le32(int64_t v) { return le16(int(v & 0xffff)) + le16(int(v >> 16 & 0xffff)); }

// A chunk whose header gives the body's length.
inline std::string chunk(const char* id, const std::string& body) { return std::string(id, 4) + le32(int64_t(body.size())) + body; }
// A chunk whose header claims size bytes, whatever follows.
inline std::string chunk(const char* id, const std::string& body, int64_t size) { return std::string(id, 4) + le32(size) + body; }

// The body of a "fmt " chunk: 16 bytes, then extra zero bytes.
inline std::string fmtBody(int tag, int channels, int rate, int bits, int extra = 0) {
  int block = channels * bits / 8;
  return le16(tag) + le16(channels) + le32(rate) + le32(int64_t(rate) * block) + le16(block) + le16(bits) +
         std::string(size_t(extra), '\0');
}

// "RIFF", the size of what follows, "WAVE", then the chunks.
inline std::string riff(const std::string& chunks) { return "RIFF" + le32(int64_t(chunks.size()) + 4) + "WAVE" + chunks; }

inline std::string samples16(const std::vector<int16_t>& values) {
  std::string bytes;
  for (int16_t v : values) bytes += le16(uint16_t(v));
  return bytes;
}

// A mono 16-bit PCM file.
inline std::string mono16Wave(int rate, const std::vector<int16_t>& values) {
  return riff(chunk("fmt ", fmtBody(1, 1, rate, 16)) + chunk("data", samples16(values)));
}

// count samples of a square wave of the given amplitude (0: silence).
inline std::vector<int16_t> squareWave(size_t count, int amplitude) {
  std::vector<int16_t> values(count);
  for (size_t i = 0; i < count; i++) values[i] = int16_t(i / 20 % 2 ? amplitude : -amplitude);
  return values;
}
