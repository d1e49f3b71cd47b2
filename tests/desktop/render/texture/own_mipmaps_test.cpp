// tests/desktop/render/texture/own_mipmaps_test.cpp - halving images of bytes and 5-6-5 pixels.
#include "desktop/render/texture/own_mipmaps.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Exercises the two CPU mipmap functions. downsampleHalf works in place: it averages 2 × 2 boxes,
// packs the smaller image at the start of the same buffer and changes w and h through its
// references, so each call here starts from freshly set sizes. buildOwnMipmaps takes an image
// whose level 0 the caller has already uploaded to the bound texture, and adds the levels below
// it. That last test needs a current GL context, since it asks GL for the resulting levels.
TEST(OwnMipmaps, HalvingAveragesTwoByTwoBoxesWithRounding) {
  // 4 × 2 RGB: the boxes (x 0..1) and (x 2..3).
  std::vector<uint8_t> rgb = {0, 10, 255, 1, 10, 255, 100, 0, 0, 200, 0, 0,
                              0, 10, 255, 2, 11, 255, 100, 0, 0, 201, 0, 0};
  int w = 4, h = 2;
  ASSERT_TRUE(downsampleHalf(w, h, rgb.data(), GL_RGB, GL_UNSIGNED_BYTE));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
  // Only the first byte depends on the rounding: its sum is 3, and 3 >> 2 would be 0, while (3 +
  // 2) >> 2 is 1.
  const uint8_t expected[6] = {1, 10, 255, 150, 0, 0};  // (0+1+0+2+2)>>2, (10+10+10+11+2)>>2, ...
  for (int i = 0; i < 6; i++) EXPECT_EQ(rgb[size_t(i)], expected[i]) << i;
}

TEST(OwnMipmaps, SizesAndEdges) {
  struct Case {
    int w, h, nw, nh;
  };
  // Each side is halved rounding down but stops at 1: 5 × 3 becomes 2 × 1, and 1 × 4 becomes 1 ×
  // 2.
  const Case cases[] = {{4, 1, 2, 1}, {1, 1, 1, 1}, {1, 4, 1, 2}, {5, 3, 2, 1}, {7, 7, 3, 3}};
  for (const Case& c : cases) {
    // One extra pixel of guard past the image: never read, never written.
    std::vector<uint8_t> rgba(size_t(c.w * c.h + 1) * 4, 40);
    // The guard differs from the image so that reading it shows: one guard byte among three of 40
    // would give (120 + 255 + 2) >> 2 = 94.
    for (size_t i = size_t(c.w * c.h) * 4; i < rgba.size(); i++) rgba[i] = 255;
    int w = c.w, h = c.h;
    ASSERT_TRUE(downsampleHalf(w, h, rgba.data(), GL_RGBA, GL_UNSIGNED_BYTE));
    EXPECT_EQ(w, c.nw) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.nh) << c.w << "x" << c.h;
    for (int i = 0; i < c.nw * c.nh * 4; i++)
      EXPECT_EQ(rgba[size_t(i)], 40) << c.w << "x" << c.h << " byte " << i << ": only the image was averaged";
    EXPECT_EQ(rgba.back(), 255);
  }
}

TEST(OwnMipmaps, FiveSixFiveFieldsAreAveragedApart) {
  const uint16_t green = 0x07E0, red = 0xF800, blue = 0x001F;
  std::vector<uint16_t> pairs = {green, green, green, green};
  int w = 2, h = 2;
  ASSERT_TRUE(downsampleHalf(w, h, pairs.data(), GL_RGB, GL_UNSIGNED_SHORT_5_6_5));
  EXPECT_EQ(pairs[0], green);
  // Averaging the packed values as whole numbers would give (0xF800 + 0x001F + 2) >> 2 = 0x3E08,
  // with red bits slid into green. Field by field the result is 0x4008.
  std::vector<uint16_t> mixed = {red, blue, 0, 0};
  w = 2;
  h = 2;
  ASSERT_TRUE(downsampleHalf(w, h, mixed.data(), GL_RGB, GL_UNSIGNED_SHORT_5_6_5));
  // (31 + 2) >> 2 = 8 in red and in blue, no green.
  EXPECT_EQ(mixed[0], uint16_t((8 << 11) | 8));
}

TEST(OwnMipmaps, OtherFormatsAreRefusedUntouched) {
  std::vector<uint8_t> grey = {1, 2, 3, 4};
  int w = 2, h = 2;
  EXPECT_FALSE(downsampleHalf(w, h, grey.data(), GL_LUMINANCE, GL_UNSIGNED_BYTE));
  // As RGBA floats a 2 × 2 image would take 64 bytes and the buffer has 4, so the refusal has to
  // come before any pixel is read.
  EXPECT_FALSE(downsampleHalf(w, h, grey.data(), GL_RGBA, GL_FLOAT));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(grey, (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_TRUE(buildOwnMipmaps(0, 4, grey.data(), GL_LUMINANCE, GL_UNSIGNED_BYTE)) << "no width: nothing to do";
  EXPECT_FALSE(buildOwnMipmaps(2, 2, grey.data(), GL_LUMINANCE, GL_UNSIGNED_BYTE));
}

TEST(OwnMipmaps, EveryLevelDownToOnePixelIsUploaded) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  std::vector<uint8_t> rgba(8 * 2 * 4, 200);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  ASSERT_TRUE(buildOwnMipmaps(8, 2, rgba.data(), GL_RGBA, GL_UNSIGNED_BYTE));
  // The height reaches 1 first and stays there while the width goes on halving.
  const int sizes[][2] = {{4, 1}, {2, 1}, {1, 1}};
  for (int level = 1; level <= 3; level++) {
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, sizes[level - 1][0]) << level;
    EXPECT_EQ(h, sizes[level - 1][1]) << level;
  }
  // Starts at -1 so that the 0 must have come from GL, which reports width 0 for a level that was
  // never defined.
  GLint beyond = -1;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 4, GL_TEXTURE_WIDTH, &beyond);
  EXPECT_EQ(beyond, 0) << "stops at 1 × 1";
  uint8_t last[4] = {};
  glGetTexImage(GL_TEXTURE_2D, 3, GL_RGBA, GL_UNSIGNED_BYTE, last);
  EXPECT_EQ(last[0], 200);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &texture);
}

}  // namespace
