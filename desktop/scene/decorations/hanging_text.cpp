// desktop/scene/decorations/hanging_text.cpp - addHangingText: one hanging node per display character.
#include "desktop/scene/decorations/hanging_text.h"

#include "desktop/render/font/utf8_text.h"
#include "desktop/scene/decorations/zwisajacy.h"
#include "desktop/scene/tekst3d.h"
#include <string>
#include <vector>

// Splits the text into display characters first, because the spacing depends on their count, and
// then gives each one its own Tekst3D under a Zwisajacy at its own place on the rope.
void addHangingText(INode3D* parent, SGFont* font, const char* text, Linka* rope, const Matrix4& transform,
                    CMaterial* material, float tFrom, float tTo) {
  if (!parent || !text) return;
  std::vector<std::string> characters;
  for (const char* cursor = text;;) {
    const char* start = cursor;
    if (nextCluster(cursor, nullptr) == 0) break;
    characters.emplace_back(start, size_t(cursor - start));
  }
  const size_t count = characters.size();
  for (size_t i = 0; i < count; i++) {
    auto* letter = new Tekst3D(font, characters[i].c_str(), -1, transform, false, 0, 1);
    letter->getMesh()->twoSided = true;
    letter->setMaterial(material);
    // Three characters from 0.2 to 0.8 hang at 0.2, 0.5 and 0.8. A single one needs its own case,
    // as count - 1 would be 0.
    const float t = count == 1 ? (tFrom + tTo) / 2 : tFrom + (tTo - tFrom) * float(i) / float(count - 1);
    auto* hanger = new Zwisajacy(rope, t);
    hanger->addChild(letter);
    parent->addChild(hanger);
  }
}
