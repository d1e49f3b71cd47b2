// tests/desktop/scene/decorations/hanging_text_test.cpp - a text hung on a rope: one hanging node per display character, spread from t to t.
#include "desktop/scene/decorations/hanging_text.h"

#include "desktop/scene/c_material.h"
#include "desktop/scene/decorations/linka.h"
#include "desktop/scene/decorations/zwisajacy.h"
#include "desktop/scene/tekst3d.h"
#include "tests/desktop/scene/decorations/wind_frames.h"
#include <vector>

namespace {

// Letters are spaced evenly with the first at 0.2 and the last at 0.8, so three are 0.3 apart. A
// single letter has no spacing to divide and goes to the middle, 0.5; an empty text adds nothing.
TEST(HangingText, OneHangingLetterPerDisplayCharacter) {
  struct Case {
    const char* text;
    std::vector<float> at;
  };
  const Case cases[] = {
      {"ab\xc4\x87", {0.2f, 0.5f, 0.8f}},  // "abć": three characters in four bytes
      {"x", {0.5f}},
      {"", {}},
  };
  CountedRef<CMaterial> material = CountedRef<CMaterial>::adopt(new CMaterial);
  Linka rope(nullptr, {0, 0, 0}, nullptr, {10, 0, 0}, 5, 1);
  for (const Case& c : cases) {
    INode3D parent;
    // Shifts the letters' child indices by one, hence the + 1 below.
    parent.addChild(new INode3D);  // appended after what is there
    addHangingText(&parent, nullptr, c.text, &rope, Matrix4(), material.get(), 0.2f, 0.8f);
    ASSERT_EQ(parent.childCount(), int(c.at.size()) + 1) << c.text;
    for (size_t i = 0; i < c.at.size(); i++) {
      auto* hanging = dynamic_cast<Zwisajacy*>(parent.getChild(int(i) + 1));
      ASSERT_TRUE(hanging) << c.text;
      EXPECT_EQ(hanging->rope, &rope);
      EXPECT_FLOAT_EQ(hanging->ropeT, c.at[i]) << c.text << " letter " << i;
      ASSERT_EQ(hanging->childCount(), 1);
      auto* letter = dynamic_cast<Tekst3D*>(hanging->getChild(0));
      ASSERT_TRUE(letter);
      // Each letter is a text node of its own, so it can hang from its own point of the rope.
      EXPECT_EQ(letter->characterCount(), 1);
      EXPECT_TRUE(letter->getMesh()->twoSided);
      // The letters use the caller's material itself, not copies of it.
      EXPECT_EQ(letter->getMaterial(), material.get());
    }
  }
}

}  // namespace
