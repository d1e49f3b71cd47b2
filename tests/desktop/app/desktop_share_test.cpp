// tests/desktop/app/desktop_share_test.cpp - the desktop share: the printed line, the picture file, service availability.
#include "desktop/app/desktop_share.h"

#include "desktop/gui/core/gui_services.h"
#include "desktop/render/texture/texture_image.h"
#include "desktop/scriptgui/sharing.h"
#include "foundation/math/random_generator.h"
#include "tests/foundation/temp_dir.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// 2 × 2, bottom row first: bottom (1,2,3) (4,5,6), top (7,8,9) (10,11,12); the alpha bytes are 0xEE.
TextureImage* twoByTwo() {
  static const uint8_t rgba[16] = {1, 2, 3, 0xEE, 4, 5, 6, 0xEE, 7, 8, 9, 0xEE, 10, 11, 12, 0xEE};
  auto* image = new TextureImage;
  image->pixels = static_cast<uint8_t*>(std::malloc(sizeof(rgba)));
  std::memcpy(image->pixels, rgba, sizeof(rgba));
  image->width = image->height = 2;
  image->bytesPerPixel = 4;
  return image;
}

// Counts the runs of fakeCapture. It is a global because captureScreen is a plain function pointer
// and cannot carry a reference to the fixture.
int captures = 0;
TextureImage* fakeCapture() {
  captures++;
  return twoByTwo();
}

// Runs in the temporary folder with the fake screen picture.
class DesktopShare : public testing::Test {
 protected:
  // guiShare writes its picture into the current directory, so the test moves into the temporary
  // one. The directory and the capture hook belong to the whole process, so both old values are
  // kept for TearDown.
  void SetUp() override {
    previousDir = std::filesystem::current_path();
    std::filesystem::current_path(tmp.path());
    previousCapture = guiServices().captureScreen;
    guiServices().captureScreen = fakeCapture;
    captures = 0;
  }
  // Runs before the members are destroyed, so the process has left the temporary folder by the
  // time tmp goes.
  void TearDown() override {
    guiServices().captureScreen = previousCapture;
    std::filesystem::current_path(previousDir);
  }
  // Returns the picture file's bytes, or an empty string when it cannot be opened. Binary mode
  // keeps bytes such as 0x0A as they are.
  std::string shared() const {
    std::ifstream in(tmp.path() + "/guishare_test_image.ppm", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Takes the request by reference because guiShare changes it: its hook may edit the fields, and
  // its picture is gone afterwards.
  std::string share(Sharing& request) {
    testing::internal::CaptureStdout();
    guiShare(request);
    return testing::internal::GetCapturedStdout();
  }

  TempDir tmp;
  std::filesystem::path previousDir;
  TextureImage* (*previousCapture)() = nullptr;
};

TEST_F(DesktopShare, TheScreenPictureIsWrittenUprightAndTheRequestPrinted) {
  Sharing request("/home/u");
  request.service = Sharing::EMAIL;
  request.message = "look";
  request.url = "https://x.org/a";
  request.setAttachFile("/tmp/a.gen");
  EXPECT_EQ(share(request), "guiShare service=3 message=look url=https://x.org/a image=+ attach=/tmp/a.gen\n");
  EXPECT_EQ(captures, 1);
  // The file's rows run from the top down, while the image stores the bottom row first, so 7..12
  // come before 1..6. The 0xEE alpha bytes are dropped, which leaves 2 × 2 × 3 = 12 bytes.
  EXPECT_EQ(shared(), std::string("P6\n# CREATOR: Zylotica Animora. mainGLUT guiShare()\n2 2 255\n") +
                          std::string("\x07\x08\x09\x0A\x0B\x0C\x01\x02\x03\x04\x05\x06", 12));
  // The captured picture does not stay in the request once the share is done.
  EXPECT_EQ(request.picture, nullptr);
}

TEST_F(DesktopShare, APictureTheRequestHoldsIsUsedAfterItsPrepareHook) {
  Sharing request("/home/u");
  request.picture.reset(twoByTwo());
  request.prepareHook = [](Sharing& r) { r.message = "prepared"; };
  // The line shows the message the hook set, so the hook runs before the printing. The request's
  // own picture makes a capture needless.
  EXPECT_EQ(share(request), "guiShare service=0 message=prepared url= image=+ attach=\n");
  EXPECT_EQ(captures, 0);
  EXPECT_FALSE(shared().empty());
}

TEST_F(DesktopShare, WithoutAPictureNoFileIsWritten) {
  // With no capture hook and no picture in the request there is nothing to write, and the printed
  // image field stays empty.
  guiServices().captureScreen = nullptr;
  Sharing request("/home/u");
  EXPECT_EQ(share(request), "guiShare service=0 message= url= image= attach=\n");
  EXPECT_FALSE(std::filesystem::exists(tmp.path() + "/guishare_test_image.ppm"));
}

TEST_F(DesktopShare, AFileThatCannotBeOpenedStillPrintsTheLine) {
  // A directory under the picture's name makes opening the file for writing fail.
  std::filesystem::create_directory(tmp.path() + "/guishare_test_image.ppm");
  Sharing request("/home/u");
  request.service = Sharing::SAVE;
  // The plus sign tells that the request had a picture, not that the file was written.
  EXPECT_EQ(share(request), "guiShare service=4 message= url= image=+ attach=\n");
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() + "/guishare_test_image.ppm"));
  EXPECT_EQ(request.picture, nullptr);
}

TEST(ShareServiceAvailability, SavingAlwaysWithoutADrawOthersAboutHalfTheTime) {
  RandomGenerator generator;
  // The availability check draws from the thread's generator, so a seeded one takes its place and
  // the outcome is the same in each run.
  RandomGenerator* previous = setThreadRandomGenerator(&generator);
  generator.setSeed(12345);
  const uint32_t firstWord = generator.nextWord();
  generator.setSeed(12345);
  for (int i = 0; i < 100; i++) EXPECT_TRUE(guiIsShareServiceAvailable(Sharing::SAVE));
  // The generator was seeded again after firstWord was taken. Had one of the hundred SAVE queries
  // drawn a number, the next word would be a later one of the sequence.
  EXPECT_EQ(generator.nextWord(), firstWord);
  for (int service : {Sharing::FACEBOOK, Sharing::TWITTER, Sharing::EMAIL}) {
    int available = 0;
    for (int i = 0; i < 1000; i++) available += guiIsShareServiceAvailable(service);
    // For an even chance the standard deviation over 1000 draws is about 16, so the limits of 400
    // and 600 lie some six deviations from the mean.
    EXPECT_GT(available, 400) << service;
    EXPECT_LT(available, 600) << service;
  }
  // The generator is a local, so the thread must be given its previous one before this scope ends.
  setThreadRandomGenerator(previous);
}

}  // namespace
