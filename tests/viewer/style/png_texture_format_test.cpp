// tests/viewer/style/png_texture_format_test.cpp - PNG textures: sprite textures read back with the file's texels, bad files logged.
#include "viewer/style/png_texture_format.h"

#include "tests/foundation/memory_files.h"
#include "tests/test_support.h"
#include "tests/viewer/ssg_test_files.h"
#include "tests/viewer/style_files_fixture.h"
#include "viewer/style/sprite_states.h"
#include <gtest/gtest.h>
#include <plib/ssg.h>
#include <string>
#include <vector>

namespace {

using PngTextures = StyleFiles;

// Top row red, green; bottom row blue, half-transparent white.
constexpr uint8_t TOP_FIRST[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

// Level 0 of the state's texture, bottom row first; empty when it has none.
std::vector<uint8_t> texels(ssgSimpleState* state, int& width, int& height) {
  width = height = 0;
  if (!state || !state->getTexture()) return {};
  glBindTexture(GL_TEXTURE_2D, state->getTexture()->getHandle());
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (!out.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  return out;
}

void expectFileTexels(ssgSimpleState* state) {
  int width = 0, height = 0;
  std::vector<uint8_t> got = texels(state, width, height);
  ASSERT_EQ(width, 2);
  ASSERT_EQ(height, 2);
  const std::vector<uint8_t> bottomFirst = {0, 0, 255, 255, 255, 255, 255, 128,
                                            255, 0, 0, 255, 0, 255, 0, 255};
  EXPECT_EQ(got, bottomFirst);
}

TEST_F(PngTextures, SpriteTextureHasTheFilesTexels) {
  dir.write("softshadow.png", viewertest::pngFileOf(2, 2, TOP_FIRST));
  SpriteStates states;
  LogCapture log;
  expectFileTexels(states.getShadowState());
  EXPECT_FALSE(log.has("PngTextureFormat", "load", LOG_ERROR)) << log.text();
}

// The resources folder given on the command line is known only to the
// virtual file system: a relative base directory must be found through it.
TEST(PngTexturesInVirtualFiles, RelativeBaseDirectoryIsReadThroughTheFileSystem) {
  SSGLoaderExt::initSceneGraph();
  MemoryFileSystem files;
  files.files["3dobj/dustparticle.png"] = viewertest::pngFileOf(2, 2, TOP_FIRST);
  SSGLoaderExt options;
  ssgLoaderOptions* saved = ssgGetCurrentOptions();
  ssgSetCurrentOptions(&options);
  {
    SpriteStates states;
    LogCapture log;
    expectFileTexels(states.getDustState());
    EXPECT_FALSE(log.has("PngTextureFormat", "load", LOG_ERROR)) << log.text();
  }
  ssgSetCurrentOptions(saved);
}

TEST_F(PngTextures, BadFileIsLogged) {
  const std::string good = viewertest::pngFileOf(2, 2, TOP_FIRST);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"not a PNG", "this is no picture"},
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"only the signature", good.substr(0, 8)},
  };
  int folder = 0;
  for (const auto& c : cases) {
    // A folder of its own for each case: the library keeps textures by path.
    const std::string sub = "case" + std::to_string(folder++);
    dir.write(sub + "/energyparticle.png", c.bytes);
    options.baseDir = (dir / sub).c_str();
    SpriteStates states;
    LogCapture log;
    // The library puts its own placeholder texels in place of the file's.
    EXPECT_NE(states.getEnergyState(), nullptr);
    EXPECT_TRUE(log.has("PngTextureFormat", "load", LOG_ERROR, "energyparticle.png")) << c.what << "\n" << log.text();
  }
}

TEST(PngTextureDecode, RefusesWhatItCannotShow) {
  std::vector<uint8_t> wide(size_t(PngTextureFormat::MAX_SIDE + 1) * 4, 200);
  const std::string tooWide = viewertest::pngFileOf(PngTextureFormat::MAX_SIDE + 1, 1, wide.data());
  ASSERT_FALSE(tooWide.empty());
  PngTextureFormat::Image image;
  std::string error;
  EXPECT_FALSE(PngTextureFormat::decode(reinterpret_cast<const uint8_t*>(tooWide.data()), tooWide.size(), image,
                                        error));
  EXPECT_NE(error.find("size"), std::string::npos) << error;
  EXPECT_TRUE(image.rgba.empty());

  const std::string good = viewertest::pngFileOf(2, 2, TOP_FIRST);
  ASSERT_TRUE(PngTextureFormat::decode(reinterpret_cast<const uint8_t*>(good.data()), good.size(), image, error))
      << error;
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.rgba[0], 0) << "bottom row first";
  EXPECT_EQ(image.rgba[2], 255);
}

}  // namespace
