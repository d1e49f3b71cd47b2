// tests/desktop/sound/openal_capture.h - OpenAL Soft writing what it plays into a file of a temporary folder.
#pragma once

#include "tests/foundation/temp_dir.h"
#include <cstdint>
#include <string>
#include <vector>

// OpenAL Soft reads its settings once per process, so the first use (before
// any OpenAL call) points it at its wave-file writer, never a sound card.
// The device writes the capture file while it is open.
class OpenALCapture {
 public:
  static OpenALCapture& get();

  // Without the capture folder no device can be opened.
  void allowDevice(bool allowed);
  // The 16-bit samples written by the last device, read once it is closed.
  std::vector<int16_t> capturedSamples() const;
  // A folder for the test's own files.
  const TempDir& files() const { return dir; }

 private:
  OpenALCapture();
  std::string capturePath() const { return dir / "capture/out.wav"; }

  TempDir dir;
};
