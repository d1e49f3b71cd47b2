// desktop/scene/tekst3d.h - Tekst3D, a line of text in the scene: one quad per display character cut from a font's glyph atlas.
//
// The text, placement and alignment are fixed at construction; the mesh is
// built at the first prepare and again whenever the font's glyph layout
// changes (SGFont::layoutVersion), since its texture coordinates point into
// that layout. The font must outlive the node. GUI thread only.
#pragma once

#include "desktop/scene/c_mesh_node3d.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SGFont;

class Tekst3D : public CMeshNode3D {
 public:
  // Six 16-bit indices name four vertices per character.
  static constexpr int MAX_CHARACTERS = 16384;

  // length < 0: up to the NUL. hAlign 1 starts the text at the origin, 0
  // centres it, -1 ends it there; vAlign likewise over one font height. One
  // font size becomes one unit, y up, then transform places it. A text of
  // more than MAX_CHARACTERS display characters is cut there (a warning).
  Tekst3D(SGFont* font, const char* text, int length, const Matrix4& transform, bool withNormals, float hAlign,
          float vAlign);
  ~Tekst3D() override = default;

  // Rebuilds the mesh when the glyph layout changed, else makes sure every
  // glyph exists; always true.
  bool prepare() override;

  int characterCount() const { return int(characters.size()); }

 private:
  struct Character {
    size_t offset, length;  // bytes in text
  };
  void rebuild();

  std::string text;
  std::vector<Character> characters;
  int32_t glyphGeneration;
  SGFont* font;
  float hAlign, vAlign;
  Matrix4 transform;
  bool withNormals;
};
