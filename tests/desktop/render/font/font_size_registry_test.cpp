// tests/desktop/render/font/font_size_registry_test.cpp - GUI fonts made at their centimetre sizes and re-made in place when the resolution changes.
#include "desktop/render/font/font_size_registry.h"

#include "desktop/render/font/gui_font.h"
#include "desktop/render/process_hooks.h"
#include <gtest/gtest.h>

namespace {

// Follows GUI fonts through creation, a change of resolution and release. Each registry entry
// holds the address of a font pointer, its slot, with a size in centimetres; recreateAll()
// converts that size through the function it is given and fills or refreshes the slot. Here the
// conversion reads this variable, so a test changes the resolution by assigning it and calling
// recreateAll() again.
float dotsPerCm = 20;
float cmToPixels(float cm) { return cm * dotsPerCm; }

class FontSizes : public ::testing::Test {
 public:
  void SetUp() override {
    guiFontFamilies = "DejaVu Sans";
    dotsPerCm = 20;
    FontSizeRegistry::entries().clear();
    FontSizeRegistry::entries().push_back({&defaultGuiFont, 0.5f, 0, false, false});
    // The 2 is added in pixels after the conversion and does not scale: 1 cm gives 20 + 2 = 22 at
    // 20 dots per cm and 40 + 2 = 42 at 40.
    FontSizeRegistry::entries().push_back({&bigBold, 1.0f, 2, true, true});
  }
  // freeAll() reaches the fonts through the entries, so it has to run before they are cleared. No
  // entry may stay behind either, because one points into this fixture.
  void TearDown() override {
    FontSizeRegistry::freeAll();
    FontSizeRegistry::entries().clear();
    guiFontFamilies.clear();
  }
  SGFont* bigBold = nullptr;
};

TEST_F(FontSizes, FontsAreMadeOnceAndRemadeInPlace) {
  FontSizeRegistry::recreateAll(cmToPixels);
  ASSERT_NE(defaultGuiFont, nullptr);
  ASSERT_NE(bigBold, nullptr);
  EXPECT_EQ(defaultGuiFont->pixelSize, 10);
  EXPECT_EQ(bigBold->pixelSize, 22);
  EXPECT_EQ(bigBold->margin, 2) << "outlined GUI fonts get a margin of 2";
  EXPECT_EQ(defaultGuiFont->margin, 1);
  // The fixed range holds the space alone; other characters, such as the preloaded Z, are kept in
  // glyphsByCode.
  EXPECT_EQ(defaultGuiFont->firstCode, ' ');
  EXPECT_EQ(defaultGuiFont->lastCode, ' ');
  EXPECT_EQ(defaultGuiFont->glyphsByCode.count('Z'), 1u) << "the GUI preload";
  SGFont* const kept = defaultGuiFont;
  const GLuint texture = kept->atlasTexture;

  FontSizeRegistry::recreateAll(cmToPixels);
  EXPECT_EQ(defaultGuiFont, kept);
  EXPECT_EQ(kept->layoutVersion, 0) << "an unchanged resolution makes no font";
  EXPECT_EQ(kept->atlasTexture, texture);

  // Code that holds the font pointer must survive a change of resolution, so the same object takes
  // on the new contents and layoutVersion rises to mark the new layout.
  dotsPerCm = 40;
  FontSizeRegistry::recreateAll(cmToPixels);
  EXPECT_EQ(defaultGuiFont, kept) << "the slot keeps its object";
  EXPECT_EQ(kept->pixelSize, 20);
  EXPECT_EQ(kept->layoutVersion, 1);
  EXPECT_EQ(bigBold->pixelSize, 42);
}

TEST_F(FontSizes, FindAndFree) {
  // Both slots are still null here, so the match can only be made on the slot's address, not on
  // the font it points to.
  EXPECT_EQ(FontSizeRegistry::find(&bigBold), &FontSizeRegistry::entries()[1]);
  SGFont* never = nullptr;
  EXPECT_EQ(FontSizeRegistry::find(&never), nullptr);
  FontSizeRegistry::recreateAll(cmToPixels);
  FontSizeRegistry::freeAll();
  EXPECT_EQ(defaultGuiFont, nullptr);
  EXPECT_EQ(bigBold, nullptr);
  EXPECT_EQ(FontSizeRegistry::entries().size(), 2u);
}

}  // namespace
