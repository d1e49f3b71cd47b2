// desktop/scene/pm_input_internal.h - PmInput, the little-endian fields of a .pm file, read with its bytes counted.
//
// The first short read makes the input fail for good; every later read gives
// zeros, so the reader can check once per record.
#pragma once

#include "foundation/files/virt_file.h"
#include <cstdint>
#include <string>

class PmInput {
 public:
  explicit PmInput(VirtFILE& file);

  int32_t i32();
  int16_t i16();
  uint8_t u8();
  float f32();
  // A field of size bytes; the text up to its first 0 byte. terminated: whether the field had one.
  std::string text(size_t size, bool* terminated = nullptr);
  std::string bytes(size_t size);
  // Whether count records of recordBytes each can still be in the file; a negative count cannot.
  bool fits(int64_t count, int64_t recordBytes) const;
  // Marks the input failed (a value found wrong).
  void fail() { good = false; }

  bool ok() const { return good; }
  int64_t size() const { return total; }

 private:
  bool read(void* buffer, size_t size);

  VirtFILE& file;
  int64_t total;
  int64_t left;
  bool good = true;
};
