// tests/viewer/style/ssg_loader_ext_test.cpp - where the loader options find files, and how a load's states follow the display settings.
#include "viewer/style/ssg_loader_ext.h"

#include "tests/test_support.h"
#include "tests/viewer/ssg_test_files.h"
#include "tests/viewer/style_files_fixture.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Files of a temporary folder seen through the virtual file system.
using LoaderFiles = StyleFiles;

// wood.png exists in both folders and stone.png only in the base, so the result tells which folder
// was tried first. Any folder written in the name is dropped, with either kind of slash:
// "c:\models/textures\stone.png" is looked up as stone.png. A file found in neither folder still
// resolves to a path in the base, an empty style folder is skipped, and a style folder that
// already ends in a slash gets no second one.
TEST_F(LoaderFiles, StyleDirectoryFirstThenBase) {
  dir.write("3dobj/matrix/wood.png", "x");
  dir.write("3dobj/wood.png", "x");
  dir.write("3dobj/stone.png", "x");
  const std::string base = dir / "3dobj", style = dir / "3dobj/matrix";
  const struct { std::string styleDir; const char* name; std::string resolved; } cases[] = {
      {style, "textures/wood.png", style + "/wood.png"},
      {style, "textures\\wood.png", style + "/wood.png"},
      {style, "c:\\models/textures\\stone.png", base + "/stone.png"},
      {style, "missing.png", base + "/missing.png"},
      {"", "textures/wood.png", base + "/wood.png"},
      {style + "/", "wood.png", style + "/wood.png"},
  };
  SSGLoaderExt options;
  options.baseDir = base.c_str();
  for (const auto& c : cases) {
    options.styleDir = c.styleDir.c_str();
    EXPECT_STREQ(options.resolvePath(c.name).c_str(), c.resolved.c_str()) << c.styleDir << " " << c.name;
  }
}

// Neither file exists here, so both names resolve to the base folder. The callbacks write into the
// caller's array, and the "models/" in front of the name is replaced by that folder.
TEST_F(LoaderFiles, PathCallbacksWriteTheResolvedPath) {
  SSGLoaderExt options;
  options.baseDir = "3dobj";
  char path[1024];
  options.makeModelPath(path, "models/fish.ac");
  EXPECT_STREQ(path, "3dobj/fish.ac");
  options.makeTexturePath(path, "fish.bmp");
  EXPECT_STREQ(path, "3dobj/fish.bmp");
}

// The folder alone has 1100 characters, while the array holds 1023 and the terminator. The path
// must come back empty rather than cut short, since a cut path could name another file, and the
// refusal is logged.
TEST_F(LoaderFiles, APathLongerThanTheLibrarysBufferIsRefused) {
  SSGLoaderExt options;
  options.baseDir = std::string(1100, 'd').c_str();
  char path[1024];
  LogCapture log;
  options.makeTexturePath(path, "fish.bmp");
  EXPECT_STREQ(path, "");
  EXPECT_TRUE(log.has("SSGLoaderExt", "makeTexturePath", LOG_ERROR, "longer than 1023"));
}

// The world cube and the sprites make their textures outside any load; the
// options going release the sharing list's reference on them.
TEST_F(LoaderFiles, ATextureMadeOutsideALoadIsReleasedWithTheOptions) {
  const uint8_t grey[3] = {100, 100, 100};
  dir.write("3dobj/wood.bmp", viewertest::bmpFile(4, 4, grey));
  ssgTexture* texture = nullptr;
  {
    SSGLoaderExt options;
    options.baseDir = (dir / "3dobj").c_str();
    // An array and not a literal, because the loader interface takes the name as a non-const char
    // pointer.
    char name[] = "wood.bmp";
    texture = options.createTexture(name, true, true, true);
    ASSERT_NE(texture, nullptr);
    // Keeps the texture alive past the end of the block. Without this reference the options would
    // drop the last one when they go, and the count read below would be in freed memory.
    texture->ref();
    ASSERT_EQ(texture->getRef(), 2) << "the sharing list holds it";
  }
  EXPECT_EQ(texture->getRef(), 1) << "only the test's own reference is left";
  // Drops the test's reference, which is the last, and so deletes the texture.
  ssgDeRefDelete(texture);
}

// Records how many states and textures a load shared before they were emptied.
class CountingOptions : public SSGLoaderExt {
 public:
  void endLoad() override {
    // Both counts have to be taken before the base class runs, because its endLoad empties the two
    // lists.
    statesShared = shared_states.getNum();
    texturesShared = shared_textures.getNum();
    SSGLoaderExt::endLoad();
  }
  // Starting at -1 tells a load that never reached endLoad from one that shared nothing, which
  // would give 0.
  int statesShared = -1, texturesShared = -1;
};

// Walks the tree depth first and gathers the states of the leaves. A leaf without a state, or with
// one that is not a simple state, is passed over, and a state used by several leaves is listed
// once for each of them.
void collectStates(ssgEntity* e, std::vector<ssgSimpleState*>& out) {
  if (e->isAKindOf(ssgTypeLeaf())) {
    ssgState* s = static_cast<ssgLeaf*>(e)->getState();
    if (s && s->isAKindOf(ssgTypeSimpleState())) out.push_back(static_cast<ssgSimpleState*>(s));
  } else if (e->isAKindOf(ssgTypeBranch())) {
    ssgBranch* b = static_cast<ssgBranch*>(e);
    for (int i = 0; i < b->getNumKids(); i++) collectStates(b->getKid(i), out);
  }
}

// Applies the state and then asks OpenGL which shade model is in force, so it checks the effect
// and not a stored setting. It needs a current GL context and leaves the state applied.
GLint appliedShadeModel(ssgSimpleState* state) {
  state->force();
  GLint model = 0;
  glGetIntegerv(GL_SHADE_MODEL, &model);
  return model;
}

TEST_F(LoaderFiles, LoadedStatesFollowTexturesModeAndSmoothing) {
  const uint8_t grey[3] = {100, 100, 100};
  dir.write("3dobj/wood.bmp", viewertest::bmpFile(4, 4, grey));
  const float white[3] = {1, 1, 1};
  dir.write("3dobj/square.ac", viewertest::acSquare(0, white, "textures/wood.bmp"));
  // For a loaded model the shadows-only mode counts as textures off. Smoothing is varied
  // separately, with and without textures, to show that neither setting changes the other.
  const struct { int mode; bool smooth; bool textured; GLint shade; } cases[] = {
      {SSGLoaderExt::TEXTURES_ON, true, true, GL_SMOOTH},
      {SSGLoaderExt::TEXTURES_OFF, true, false, GL_SMOOTH},
      {SSGLoaderExt::TEXTURES_SHADOWS_ONLY, true, false, GL_SMOOTH},
      {SSGLoaderExt::TEXTURES_ON, false, true, GL_FLAT},
      {SSGLoaderExt::TEXTURES_OFF, false, false, GL_FLAT},
  };
  for (const auto& c : cases) {
    // New options for each case, so that no state or texture shared under one setting can reach
    // the next load.
    CountingOptions options;
    options.baseDir = (dir / "3dobj").c_str();
    options.texturesMode = c.mode;
    options.smooth = c.smooth;
    ssgEntity* model = ssgLoad("models/square.ac", &options);
    ASSERT_TRUE(model) << c.mode;
    // A loaded model starts without references. Taking one here lets ssgDeRefDelete at the end of
    // the case bring the count to zero and free the whole tree.
    model->ref();
    EXPECT_GT(options.statesShared, 0) << "the load shares its states";
    EXPECT_EQ(options.shared_states.getNum(), 0);
    EXPECT_EQ(options.shared_textures.getNum(), 0);
    std::vector<ssgSimpleState*> states;
    collectStates(model, states);
    ASSERT_FALSE(states.empty());
    for (ssgSimpleState* s : states) {
      EXPECT_EQ(s->getTexture() != nullptr, c.textured) << "mode " << c.mode << " smooth " << c.smooth;
      EXPECT_EQ(s->isEnabled(GL_TEXTURE_2D) != 0, c.textured) << "mode " << c.mode << " smooth " << c.smooth;
      if (!c.textured) {
        // The bitmap is grey 100 in every pixel and the square's own material is white, so the red
        // part of the average is 100 / 255, about 0.392.
        EXPECT_NEAR(s->getMaterial(GL_DIFFUSE)[0], 100.0f / 255.0f, 1e-6) << "the texture's average colour";
      }
      EXPECT_EQ(appliedShadeModel(s) == GL_FLAT, !c.smooth) << "mode " << c.mode;
    }
    ssgDeRefDelete(model);
  }
}

TEST(SceneGraphSetUp, RunsOncePerProcess) {
  SSGLoaderExt::initSceneGraph();
  // Light 0 belongs to the scene graph library and is shared by the whole process, so what is
  // changed here is seen by later tests too.
  ssgLight* light = ssgGetLight(0);
  sgVec3 position;
  light->getPosition(position);
  EXPECT_FLOAT_EQ(position[0], -1.0f);
  EXPECT_FLOAT_EQ(position[1], 0.5f);
  EXPECT_FLOAT_EQ(position[2], 0.5f);
  EXPECT_TRUE(light->isHeadlight());
  // Moves the light to a place the set-up would not choose. If the second call did its work again,
  // x would be back at -1 instead of 3.
  light->setPosition(3, 3, 3);
  SSGLoaderExt::initSceneGraph();
  light->getPosition(position);
  EXPECT_FLOAT_EQ(position[0], 3.0f) << "a second set-up leaves the light alone";
  // Puts back the position checked above, for the tests that run after this one in the same
  // process.
  light->setPosition(-1.0f, 0.5f, 0.5f);
}

}  // namespace
