// tests/desktop/render/texture/texture_loaders_test.cpp - PNG, JPEG and cut readers, the reader order and texture paths.
#include "desktop/render/texture/texture_loader.h"

#include "desktop/render/texture/c_texture.h"
#include "desktop/render/texture/cut_texture_loader.h"
#include "desktop/render/texture/jpeg_texture_loader.h"
#include "desktop/render/texture/png_texture_loader.h"
#include "desktop/render/texture/texture_image.h"
#include "tests/desktop/render/texture_files.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Feeds image files held in memory to the texture readers and checks the TextureImage they fill
// in. A TextureFiles object has to exist first, as it installs the file system and sets the
// texture directory. The PNG, JPEG and cut readers are called directly with a path or name, while
// loadImage resolves the name and chooses among the registered readers. A refused image shows as
// null pixels, so tests check that pointer before reading bytes through it. The texture directory,
// the CTexture cache and the reader list are shared state that outlives a single test.
std::vector<int> bytesOf(const TextureImage& image) {
  size_t n = size_t(image.width) * size_t(image.height) * size_t(image.bytesPerPixel);
  return std::vector<int>(image.pixels, image.pixels + n);
}

TEST(TextureReaders, PNGsOfEveryKindBecomeBytesOfOneToFourChannels) {
  TextureFiles fs;
  struct Case {
    const char* file;
    int width, height, bytesPerPixel;
    GLenum format;
    bool alpha;
    std::vector<int> pixels;
  };
  // What the cases pin down: 16-bit grey is cut to its high byte, and its transparent colour
  // becomes an alpha channel with 0 for the matching pixel. A palette without transparency is
  // expanded to RGB, and 1-bit grey is stretched to 0 and 255.
  const Case cases[] = {
      {"four.png", 2, 2, 4, GL_RGBA, true, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}},
      {"grey16_trns.png", 2, 1, 2, GL_LUMINANCE_ALPHA, true, {0x12, 0, 0xFF, 0xFF}},
      {"palette.png", 2, 2, 3, GL_RGB, false, {255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0}},
      {"grey1.png", 8, 1, 1, GL_LUMINANCE, false, {255, 0, 255, 0, 255, 0, 255, 0}},
  };
  for (const Case& c : cases) {
    fs.add(c.file, c.file);
    TextureImage image;
    loadPNGTexture((std::string("data/textures/") + c.file).c_str(), image);
    ASSERT_NE(image.pixels, nullptr) << c.file;
    EXPECT_EQ(image.width, c.width) << c.file;
    EXPECT_EQ(image.height, c.height) << c.file;
    EXPECT_EQ(image.bytesPerPixel, c.bytesPerPixel) << c.file;
    EXPECT_EQ(image.format, c.format) << c.file;
    EXPECT_EQ(image.type, GLenum(GL_UNSIGNED_BYTE)) << c.file;
    EXPECT_EQ(image.hasAlpha, c.alpha) << c.file;
    EXPECT_EQ(bytesOf(image), c.pixels) << c.file;
  }
}

TEST(TextureReaders, JPEGsAreGreyOrRGB) {
  TextureFiles fs;
  fs.add("grey.jpg", "grey.jpg");
  fs.add("both.jpg", "both.jpg");
  TextureImage grey;
  loadJPEGTexture("data/textures/grey.jpg", grey);
  ASSERT_NE(grey.pixels, nullptr);
  EXPECT_EQ(grey.width, 4);
  EXPECT_EQ(grey.bytesPerPixel, 1);
  EXPECT_EQ(grey.format, GLenum(GL_LUMINANCE));
  EXPECT_FALSE(grey.hasAlpha);
  // JPEG is lossy, so the values are compared with a tolerance.
  for (int v : bytesOf(grey)) EXPECT_NEAR(v, 200, 2);
  TextureImage white;
  loadJPEGTexture("data/textures/both.jpg", white);
  ASSERT_NE(white.pixels, nullptr);
  EXPECT_EQ(white.bytesPerPixel, 3);
  EXPECT_EQ(white.format, GLenum(GL_RGB));
  EXPECT_GE(white.pixels[0], 250);
}

TEST(TextureReaders, BadFilesGiveNoImage) {
  TextureFiles fs;
  for (const char* f : {"truncated.png", "truncated.jpg", "huge.png", "huge.jpg", "four.png"}) fs.add(f, f);
  fs.files["data/textures/empty.png"] = "";
  fs.files["data/textures/empty.jpg"] = "";
  fs.files["data/textures/notpng.png"] = "GIF89a and more bytes";
  fs.files["data/textures/four_as.jpg"] = testImage("four.png");
  struct Case {
    const char* path;
    void (*reader)(const char*, TextureImage&);
    const char* note;
  };
  const Case cases[] = {
      {"data/textures/truncated.png", loadPNGTexture, "a PNG cut inside its image data"},
      {"data/textures/truncated.jpg", loadJPEGTexture, "a JPEG cut in half"},
      {"data/textures/huge.png", loadPNGTexture, "a PNG 20000 pixels wide"},
      {"data/textures/huge.jpg", loadJPEGTexture, "a JPEG 20000 pixels high"},
      {"data/textures/empty.png", loadPNGTexture, "an empty file"},
      {"data/textures/empty.jpg", loadJPEGTexture, "an empty file"},
      {"data/textures/notpng.png", loadPNGTexture, "another signature"},
      {"data/textures/four_as.jpg", loadJPEGTexture, "a PNG under a JPEG name"},
      {"data/textures/missing.png", loadPNGTexture, "no file"},
      {"data/textures/missing.jpg", loadJPEGTexture, "no file"},
  };
  for (const Case& c : cases) {
    TextureImage image;
    // The reader is called directly, so the extension selects nothing here: the PNG under a .jpg
    // name has to be turned down by its content.
    c.reader(c.path, image);
    EXPECT_EQ(image.pixels, nullptr) << c.note;
    // A truncated file still has a readable header, so this also checks that a size taken from it
    // does not stay behind after the failure.
    EXPECT_EQ(image.width, 0) << c.note;
  }
}

// The files are a few hundred bytes; their headers claim 4096² or 16384² pixels.
TEST(TextureReaders, SizesBeyondTheLimitsAreRefusedFromTheHeader) {
  TextureFiles fs;
  for (const char* f : {"claims16k.png", "claims16k.jpg", "claims4k.png", "claims4k.jpg", "four.png", "odd3x3.png"})
    fs.add(f, f);
  using Reader = void (*)(const char*, TextureImage&);
  struct Case {
    const char* file;
    Reader reader;
    const char* method;
    int maxSide;
    uint64_t maxBytes;
    const char* message;  // empty: loads
    bool pads = false;    // the upload pads to powers of two: the budget counts the padded pixels
  };
  const int S = TextureImage::MAX_SIDE;
  const uint64_t B = TextureImage::MAX_BYTES;
  // The bytes are width * height * channels: 16384 * 16384 * 4 = 1073741824 for the PNG and * 3 =
  // 805306368 for the JPEG. Both limits are inclusive: four.png (2 * 2 * 4 = 16 bytes) loads with
  // 16 and with side 2, but not with 15 or side 1. Padding turns 3x3 into 4x4, so 36 bytes become
  // 64, while the message still gives the real 3x3. A 2x2 image is already a power of two and
  // costs the same either way.
  const Case cases[] = {
      {"claims16k.png", loadPNGTexture, "loadPNGTexture", S, B, "needs 1073741824 bytes"},
      {"claims16k.jpg", loadJPEGTexture, "loadJPEGTexture", S, B, "needs 805306368 bytes"},
      {"claims4k.png", loadPNGTexture, "loadPNGTexture", 2048, B, "1 to 2048 on a side"},
      {"claims4k.jpg", loadJPEGTexture, "loadJPEGTexture", 2048, B, "1 to 2048 on a side"},
      {"claims4k.png", loadPNGTexture, "loadPNGTexture", S, 1 << 20, "the texture memory left is 1048576 bytes"},
      {"claims4k.jpg", loadJPEGTexture, "loadJPEGTexture", S, 1 << 20, "needs 50331648 bytes"},
      {"four.png", loadPNGTexture, "loadPNGTexture", 1, B, "is 2x2 pixels"},
      {"four.png", loadPNGTexture, "loadPNGTexture", S, 15, "needs 16 bytes"},
      {"four.png", loadPNGTexture, "loadPNGTexture", 2, 16, ""},
      {"four.png", loadPNGTexture, "loadPNGTexture", 2, 16, "", true},
      {"odd3x3.png", loadPNGTexture, "loadPNGTexture", S, 36, ""},
      {"odd3x3.png", loadPNGTexture, "loadPNGTexture", S, 63, "(3x3 pixels) needs 64 bytes", true},
      {"odd3x3.png", loadPNGTexture, "loadPNGTexture", S, 64, "", true},
  };
  for (const Case& c : cases) {
    const std::string note = std::string(c.file) + " within " + std::to_string(c.maxSide) + " and " +
                             std::to_string(c.maxBytes) + (c.pads ? " padded" : "");
    LogCapture log;
    TextureImage image;
    // The limits travel in the image itself, so they must be set before the reader runs.
    image.maxSide = c.maxSide;
    image.maxBytes = c.maxBytes;
    image.padsToPowerOfTwo = c.pads;
    c.reader((std::string("data/textures/") + c.file).c_str(), image);
    // An empty message marks a case that must load, and it must do so without logging anything.
    if (!*c.message) {
      EXPECT_NE(image.pixels, nullptr) << note;
      EXPECT_TRUE(log.entries().empty()) << note;
      continue;
    }
    EXPECT_EQ(image.pixels, nullptr) << note;
    EXPECT_TRUE(log.has("TextureLoader", c.method, LOG_ERROR, c.message)) << note << "\n" << log.text();
    // Checked apart from the reason, so that a refusal can be traced to its file.
    EXPECT_TRUE(log.has("TextureLoader", c.method, LOG_ERROR, c.file)) << note;
  }
}

TEST(TextureReaders, NamesAreTriedAsSubImagesThenJPEGThenPNG) {
  TextureFiles fs;
  fs.add("both.jpg", "both.jpg");
  fs.add("both.png", "both.png");
  fs.add("four.png", "four.png");
  TextureImage both;
  // With true the name needs no extension: the readers are tried in turn, each with its own, until
  // one delivers an image.
  loadImage("both", both, true);
  ASSERT_NE(both.pixels, nullptr);
  EXPECT_EQ(both.bytesPerPixel, 3) << "the JPEG, not the PNG";
  TextureImage four;
  loadImage("four", four, true);
  EXPECT_EQ(four.bytesPerPixel, 4);
  TextureImage byExtension;
  loadImage("data/textures/four.png", byExtension, false);
  EXPECT_EQ(byExtension.width, 2) << "without try-all: the reader of the name's extension";
  TextureImage noExtension;
  // Without try-all the extension alone picks the reader, so a name lacking one loads nothing even
  // though four.png exists.
  loadImage("data/textures/four", noExtension, false);
  EXPECT_EQ(noExtension.pixels, nullptr);

  EXPECT_TRUE(textureFileExists("data/textures/both"));
  EXPECT_TRUE(textureFileExists("data/textures/four.bmp")) << "the extension given is replaced";
  EXPECT_FALSE(textureFileExists("data/textures/nothere"));
  // The dot belongs to a directory, not to an extension of the file name.
  EXPECT_FALSE(textureFileExists("data/tex.tures/nothere"));
}

TEST(TextureReaders, RelativeNamesGoUnderTheTextureDirectory) {
  TextureFiles fs;
  struct Case {
    const char* name;
    const char* path;
  };
  // A leading slash or backslash, or a colon as the second character, marks a path that is left
  // alone; the rest get the directory in front. The one-letter name has no second character to
  // look at.
  const Case cases[] = {{"wood", "data/textures/wood"}, {"/x", "/x"},   {"\\x", "\\x"},
                        {"C:x", "C:x"},                  {"x", "data/textures/x"}, {"", "data/textures/"}};
  for (const Case& c : cases) EXPECT_EQ(resolveTexturePath(c.name), c.path) << c.name;
  // The function returns a reference to the shared setting, so this change stays until the next
  // TextureFiles is constructed and sets it again.
  textureDirectory() = "res/textures/";
  EXPECT_EQ(resolveTexturePath("wood"), "res/textures/wood");
}

class CutNames : public ::testing::Test {
 protected:
  void SetUp() override { fs.add("four.png", "four.png"); }
  // Loading a cut name leaves its parent in the cache, where a later test would find it instead of
  // loading afresh. The fixture's files are still installed at this point, as members are
  // destroyed after TearDown.
  void TearDown() override { CTexture::clearCache(); }
  TextureFiles fs;
};

TEST_F(CutNames, ACellOfTheGridOverALoadedParent) {
  TextureImage image;
  // Letters count from a = 0. The first two give the grid, one more than their index: d and c make
  // 4 by 3. The last two choose the cell: b is 1 and a is 0. So the offsets are 1/4 and 0/3, and
  // the cell's size is 1/4 by 1/3.
  loadCutTexture("cut(dcba)four", image);
  ASSERT_TRUE(image.isSubImage());
  CTexture* parent = CTexture::get("four", false, 0, true);
  ASSERT_NE(parent, nullptr) << "the parent was loaded into the cache";
  // The sub-image refers to the cached texture object itself, not to a second load of the same
  // file.
  EXPECT_EQ(image.parent, parent);
  EXPECT_TRUE(parent->loaded);
  EXPECT_FLOAT_EQ(image.texRect[0], 0.25f);
  EXPECT_FLOAT_EQ(image.texRect[1], 0);
  EXPECT_FLOAT_EQ(image.texRect[2], 0.25f);
  EXPECT_FLOAT_EQ(image.texRect[3], 1.0f / 3);

  TextureImage last;
  loadCutTexture("cut(bb{z)four", last);
  ASSERT_TRUE(last.isSubImage());
  // The character { follows z in ASCII and would be index 26, giving 13; capped at 25 and divided
  // by the 2 from b it gives 12.5.
  EXPECT_FLOAT_EQ(last.texRect[0], 25.0f / 2) << "z and above are index 25";
}

TEST_F(CutNames, NamesThatAreNoSubImage) {
  // In order: no parent name, three letters instead of four, another character where the closing
  // bracket belongs, characters below a in the first or second place, and a different prefix. The
  // backquote is the character just before a, so it tests the lower bound exactly.
  const char* names[] = {"cut(dcba)", "cut(dcb)four", "cut(dcbaXfour", "cut(`cba)four", "cut(d`ba)four",
                         "cut(!cba)four", "cux(dcba)four"};
  for (const char* n : names) {
    TextureImage image;
    loadCutTexture(n, image);
    EXPECT_EQ(image.pixels, nullptr) << n;
  }
}

}  // namespace

namespace {

// Null except while the test below is loading. The registered reader stays in the list afterwards,
// so recordTry can be called by other loads and must then do nothing.
std::vector<std::string>* tried = nullptr;
// Leaves the image unfilled, which the loader takes as a miss and moves on to the next reader.
void recordTry(const char* name, TextureImage&) {
  if (tried) tried->push_back(name);
}

TEST(TextureReaders, AReaderRegisteredLaterGoesFirstAmongItsPriority) {
  TextureFiles fs;
  fs.add("both.jpg", "both.jpg");
  // A static initialiser runs once per process, so repeating the test does not register the reader
  // a second time.
  static bool registered = [] {
    ::testing::internal::CaptureStdout();
    TextureLoader::Register("tst", recordTry, 10, "test reader");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "TextureLoader::Register (pri 10) test reader\n");
    return true;
  }();
  ASSERT_TRUE(registered);
  std::vector<std::string> names;
  tried = &names;
  TextureImage image;
  loadImage("both", image, true);
  // names is local, so the pointer must be cleared before the vector goes out of scope.
  tried = nullptr;
  // The reader receives the complete path, with the directory in front and its registered
  // extension added.
  EXPECT_EQ(names, (std::vector<std::string>{"data/textures/both.tst"})) << "asked before the JPEG of equal priority";
  EXPECT_EQ(image.bytesPerPixel, 3) << "which then loads";
}

}  // namespace
