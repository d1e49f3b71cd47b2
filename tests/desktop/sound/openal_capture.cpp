// tests/desktop/sound/openal_capture.cpp - OpenALCapture, the settings file and reading the capture back.
#include "tests/desktop/sound/openal_capture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

// Points OpenAL Soft at a wave file in a temporary folder and reads the samples back from it. The
// single instance is built on the first call of get(), which writes the settings, sets the
// environment and creates the capture folder. Reading walks the chunks of the wave file up to its
// data.
OpenALCapture& OpenALCapture::get() {
  static OpenALCapture capture;
  return capture;
}

OpenALCapture::OpenALCapture() {
  std::string settings = dir.write("alsoft.conf",
                                   "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                                   "frequency = 22050\nhrtf = false\ndither = false\n[wave]\nfile = " +
                                       capturePath() + "\n");
  setenv("ALSOFT_CONF", settings.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  allowDevice(true);
}

void OpenALCapture::allowDevice(bool allowed) {
  // Collects the error so that a folder that is already there or already gone does not throw.
  std::error_code ignored;
  if (allowed)
    std::filesystem::create_directories(dir / "capture", ignored);
  else
    std::filesystem::remove_all(dir / "capture", ignored);
}

std::vector<int16_t> OpenALCapture::capturedSamples() const {
  std::string bytes = readFile(capturePath());
  std::vector<int16_t> values;
  // The chunks start after the 12-byte RIFF header; each has a 4-byte name, a 4-byte size and then
  // its content.
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    uint32_t size;
    memcpy(&size, bytes.data() + at + 4, 4);
    if (bytes.compare(at, 4, "data") == 0) {
      // The stated size is cut to what the file holds. With 50 bytes and a data chunk at 36 that
      // claims 100, end is 50 and three samples are read, from 44, 46 and 48. An odd last byte is
      // dropped.
      size_t end = std::min(bytes.size(), at + 8 + size_t(size));
      for (size_t i = at + 8; i + 1 < end; i += 2) {
        int16_t v;
        memcpy(&v, bytes.data() + i, 2);
        values.push_back(v);
      }
      break;
    }
    at += 8 + size_t(size);
  }
  return values;
}
