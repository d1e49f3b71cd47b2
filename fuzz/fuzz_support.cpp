// fuzz/fuzz_support.cpp - the process set-up of the fuzz targets and their input as text.
#include "fuzz/fuzz_support.h"

#include "foundation/platform/platform.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool fuzzSetUp() {
  enableFPExceptions();
  // mkdtemp writes the unique name over the X characters, so this must be a writable array; setenv
  // copies it, so it may be local.
  char home[] = "/tmp/zylo-fuzz-XXXXXX";
  if (!mkdtemp(home)) {
    perror("mkdtemp");
    abort();
  }
  setenv("HOME", home, 1);
  return true;
}

SString fuzzText(const uint8_t* data, size_t size, size_t maxLength) {
  size_t length = size < maxLength ? size : maxLength;
  return SString(reinterpret_cast<const char*>(data), static_cast<int>(length));
}

SString fuzzCText(const uint8_t* data, size_t size, size_t maxLength) {
  size_t length = size < maxLength ? size : maxLength;
  // Only the kept part is searched: 10 bytes with a zero at index 3 become a text of length 3.
  const void* zero = memchr(data, 0, length);
  if (zero) length = static_cast<size_t>(static_cast<const uint8_t*>(zero) - data);
  return fuzzText(data, length);
}
