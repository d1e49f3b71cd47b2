// tests/viewer/style/sprite_states_test.cpp - the shared sprite states: the textured variants whenever textures are not off, each made once.
#include "viewer/style/sprite_states.h"

#include "tests/viewer/style_files_fixture.h"
#include <gtest/gtest.h>
#include <plib/ssg.h>
#include <string>

namespace {

using SpriteStatesFiles = StyleFiles;

// A null text counts as empty. The size test must come first: the sizes are unsigned, so for a
// text shorter than the tail the subtraction would wrap and compare would throw out_of_range.
bool endsWith(const char* text, const std::string& tail) {
  std::string s = text ? text : "";
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(SpriteStatesFiles, TexturedUnlessTexturesAreOff) {
  const struct {
    int mode;
    bool textured;
  } cases[] = {{1, true}, {2, true}, {0, false}};
  const struct {
    SpriteStates::Sprite sprite;
    const char* file;
  } sprites[] = {{SpriteStates::SHADOW, "softshadow.png"},
                 {SpriteStates::DUST, "dustparticle.png"},
                 {SpriteStates::ENERGY, "energyparticle.png"}};
  // One object lives through all three modes, so mode 0 asks for its plain states while the
  // textured ones already exist. The two kinds therefore have to be kept apart inside it.
  SpriteStates states;
  for (const auto& c : cases) {
    states.texturesMode = c.mode;
    for (const auto& s : sprites) {
      ssgSimpleState* state = states.get(s.sprite);
      ASSERT_NE(state, nullptr);
      EXPECT_EQ(state->isEnabled(GL_TEXTURE_2D) != 0, c.textured) << c.mode << " " << s.file;
      EXPECT_TRUE(state->isEnabled(GL_BLEND));
      EXPECT_TRUE(state->isEnabled(GL_CULL_FACE));
      EXPECT_FALSE(state->isEnabled(GL_LIGHTING));
      EXPECT_FALSE(state->isEnabled(GL_ALPHA_TEST));
      if (c.textured) {
        // Stops the test here on null, because the next line reads the file name through this
        // pointer. The tail is compared since the name may carry a folder in front.
        ASSERT_NE(state->getTexture(), nullptr) << s.file;
        EXPECT_TRUE(endsWith(state->getTexture()->getFilename(), s.file)) << state->getTexture()->getFilename();
      }
      EXPECT_EQ(states.get(s.sprite), state) << "made once";
    }
  }
  EXPECT_EQ(states.getShadowState(), states.get(SpriteStates::SHADOW));
  // The loop ended with mode 0, so the textures are off up to here. Going back to 2 has to select
  // the textured states again, although the last ones handed out were the plain ones.
  states.texturesMode = 2;
  EXPECT_NE(states.getShadowState(), states.get(SpriteStates::DUST));
  EXPECT_TRUE(states.getEnergyState()->isEnabled(GL_TEXTURE_2D)) << "the variant made before is returned again";
}

}  // namespace
