// desktop/scene/pm_input.cpp - reading the fields of a .pm file, counting what is left.
#include "desktop/scene/pm_input_internal.h"

#include <cstring>
#include <vector>

// Reads a file front to back against a count of the bytes left after its current position. Every
// field reader goes through read, which alone lowers that count and turns the first failure into a
// lasting one. A position outside the file leaves nothing to read.
PmInput::PmInput(VirtFILE& f) : file(f) {
  const long size = file.getSize();
  const long at = file.Vtell();
  total = size > 0 ? size : 0;
  left = at >= 0 && at <= size ? size - at : 0;
}

bool PmInput::read(void* buffer, size_t size) {
  if (good && int64_t(size) <= left && file.Vread(buffer, 1, size) == size) {
    left -= int64_t(size);
    return true;
  }
  // Zeroes the whole buffer, even after a partial read, so callers never see uninitialised or
  // half-filled fields.
  good = false;
  std::memset(buffer, 0, size);
  return false;
}

int32_t PmInput::i32() {
  uint8_t b[4];
  read(b, 4);
  // Assembled byte by byte, so the host's byte order does not matter: 2C 01 00 00 gives 300.
  return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

int16_t PmInput::i16() {
  uint8_t b[2];
  read(b, 2);
  return int16_t(uint16_t(b[0] | b[1] << 8));
}

uint8_t PmInput::u8() {
  uint8_t b;
  read(&b, 1);
  return b;
}

float PmInput::f32() {
  const uint32_t bits = uint32_t(i32());
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

std::string PmInput::text(size_t size, bool* terminated) {
  // The whole field is consumed even when the text ends early, which keeps the next field aligned.
  std::string field = bytes(size);
  const size_t end = field.find('\0');
  if (terminated) *terminated = end != std::string::npos;
  if (end != std::string::npos) field.resize(end);
  return field;
}

std::string PmInput::bytes(size_t size) {
  // Checked before the string is allocated, so a damaged length cannot ask for more memory than
  // the file has bytes left.
  if (!good || int64_t(size) > left) {
    good = false;
    return std::string();
  }
  std::string field(size, '\0');
  read(field.data(), size);
  return good ? field : std::string();
}

bool PmInput::fits(int64_t count, int64_t recordBytes) const { return count >= 0 && count * recordBytes <= left; }
