// tests/desktop/sound/wave_file_test.cpp - the WAV reader on files made here, good and bad.
#include "desktop/sound/wave_file.h"

#include "desktop/sound/wave_buffer.h"
#include "tests/desktop/sound/openal_capture.h"
#include "tests/desktop/sound/system_files.h"
#include "tests/desktop/sound/wave_bytes.h"
#include "tests/test_support.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Builds small WAV files in memory, writes them to a temporary directory and passes them to
// readWaveFile. Good files must come back with the expected format code, rate and sample bytes.
// Each malformed file must be refused twice, first by the reader and then by
// alutCreateBufferFromFile, which answers with buffer 0 and an error line naming the path. SetUp
// obtains the OpenAL capture before any test body runs. The last test puts the reader to work on
// the sound files in the data directory.
class WaveFiles : public ::testing::Test {
 protected:
  void SetUp() override { OpenALCapture::get(); }

  SystemFiles files;
  TempDir dir;
};

const std::string fourBytes = "\x01\x02\x03\x04";
// For one 16-bit channel the block is 1 * 16 / 8 = 2 bytes, so the header states 8000 * 2 = 16000
// bytes a second.
const std::string fmtMono16 = chunk("fmt ", fmtBody(1, 1, 8000, 16));

TEST_F(WaveFiles, PCMFilesLoadWithTheirFormatRateAndSamples) {
  struct Case { std::string bytes; int format, rate; const char* note; };
  // The codes expected here are 0 and 1 for mono with 8 and 16 bits, 2 and 3 for stereo with 8 and
  // 16. chunk() adds no padding byte, so after the one-byte LIST body the next header starts at
  // offset 12 + 8 + 1 = 21, and the reader must find it there.
  const Case cases[] = {
      {riff(fmtMono16 + chunk("data", fourBytes)), 1, 8000, "mono 16-bit"},
      {riff(chunk("fmt ", fmtBody(1, 1, 11025, 8)) + chunk("data", fourBytes)), 0, 11025, "mono 8-bit"},
      {riff(chunk("fmt ", fmtBody(1, 2, 22050, 8)) + chunk("data", fourBytes)), 2, 22050, "stereo 8-bit"},
      {riff(chunk("fmt ", fmtBody(1, 2, 44100, 16, 2)) + chunk("data", fourBytes)), 3, 44100,
       "stereo 16-bit, an 18-byte format chunk"},
      {riff(fmtMono16 + chunk("LIST", "INFOISFT\x03\0\0\0abc") + chunk("data", fourBytes)), 1, 8000,
       "a LIST chunk before the data"},
      {riff(chunk("LIST", "x") + fmtMono16 + chunk("data", fourBytes) + "trailing"), 1, 8000,
       "an odd chunk first, bytes after the data"},
  };
  for (const Case& c : cases) {
    WaveData wave;
    ASSERT_TRUE(readWaveFile(dir.write("ok.wav", c.bytes).c_str(), wave)) << c.note;
    EXPECT_EQ(wave.format, c.format) << c.note;
    EXPECT_EQ(wave.sampleRate, c.rate) << c.note;
    // Equality with the four bytes also shows that nothing of "trailing" is read as sound.
    EXPECT_EQ(std::string(wave.samples.begin(), wave.samples.end()), fourBytes) << c.note;
  }
}

TEST_F(WaveFiles, FilesThatAreNotPlainPCMFailWithTheirPathInTheLog) {
  struct Case { std::string bytes; const char* note; };
  const std::string data = chunk("data", fourBytes);
  // The size -8 exactly cancels the 8-byte chunk header: a reader that added it would land on the
  // same header for ever. The skip of 0x7ffffff0 starts at offset 44, and the sum 2147483676 no
  // longer fits a signed 32-bit int.
  const Case cases[] = {
      {riff(chunk("fmt ", fmtBody(3, 1, 8000, 32)) + data), "format tag 3 (floating point)"},
      {riff(chunk("fmt ", fmtBody(1, 1, 8000, 24)) + data), "24-bit samples"},
      {riff(chunk("fmt ", fmtBody(1, 3, 8000, 16)) + data), "three channels"},
      {riff(chunk("fmt ", fmtBody(1, 1, 8000, 16).substr(0, 14)) + data), "a format chunk of 14 bytes"},
      {riff(fmtMono16 + "dat"), "the file ends inside a chunk header"},
      {riff(fmtMono16 + chunk("data", "")), "a data chunk of size 0"},
      {riff(data + fmtMono16), "data before any format chunk"},
      {riff(fmtMono16), "no data chunk"},
      {"RIFF" + le32(4) + "WAVX", "not WAVE"},
      {"RIFF", "shorter than the file header"},
      {riff(fmtMono16 + chunk("data", fourBytes, 400)), "data shorter than it claims"},
      // A size the file cannot hold fails at once: nothing is allocated for it, nothing walks backwards.
      {riff(fmtMono16 + chunk("LIST", "", -8) + data), "a negative chunk size"},
      {riff(chunk("fmt ", fmtBody(1, 1, 8000, 16), -4) + data), "a negative format chunk size"},
      {riff(fmtMono16 + chunk("data", fourBytes, 0x7fffffff)), "a data size beyond the file"},
      {riff(fmtMono16 + chunk("LIST", "", 0x7ffffff0) + data), "a skipped size beyond the file"},
  };
  for (const Case& c : cases) {
    std::string path = dir.write("bad.wav", c.bytes);
    WaveData wave;
    EXPECT_FALSE(readWaveFile(path.c_str(), wave)) << c.note;
    // Holds also where the data chunk's header was accepted before the failure, as with the 400
    // bytes claimed for four.
    EXPECT_TRUE(wave.samples.empty()) << c.note;
    // Starts after the direct read, so the line found below comes from the alut call.
    LogCapture log;
    EXPECT_EQ(alutCreateBufferFromFile(path.c_str()), 0u) << c.note;
    EXPECT_TRUE(log.has("", "alutCreateBufferFromFile", LOG_ERROR, ("could not load WAV " + path).c_str())) << c.note;
  }
}

TEST_F(WaveFiles, AMissingFileFails) {
  WaveData wave;
  EXPECT_FALSE(readWaveFile((dir / "none.wav").c_str(), wave));
}

TEST_F(WaveFiles, TheProgramsOwnSoundsAreShortPlainWaveFiles) {
  // Guards against an empty directory, for which the loop would pass without reading anything.
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZYLO_DATA_DIR "/desktop/audio")) {
    WaveData wave;
    ASSERT_TRUE(readWaveFile(entry.path().c_str(), wave)) << entry.path();
    EXPECT_GT(wave.sampleRate, 0) << entry.path();
    // The size counts bytes: 64000 of them are 4 s of mono 16-bit sound at 8000 Hz.
    EXPECT_LT(wave.samples.size(), 64000u) << entry.path();
    count++;
  }
  EXPECT_GE(count, 9);
}

}  // namespace
