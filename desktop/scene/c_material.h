// desktop/scene/c_material.h - CMaterial, how a mesh is coloured, lit and textured: a shared, reference-counted record applied before each mesh draw.
//
// Applying goes through the current MaterialApplicator (material_applicator.h),
// so the 3D view can draw the scene as a flat silhouette for its shadow.
// GUI thread only.
#pragma once

#include "desktop/base/counted_ref.h"
#include "foundation/value/ref_counted.h"
#include <cstdint>
#include <string>
#include <vector>

class CTexture;
class GLCProgram;

class CMaterial : public RefCount {
 public:
  // Part bits of copyFrom and setFromSpec.
  enum Parts {
    COLOR = 1,
    TEXTURES = 2,
    PROGRAM = 4,  // with the shader parameters
    LIGHTING = 8,  // with the shininess
    ALPHA_THRESHOLD = 16,
    ALL = 31
  };
  static constexpr int kTextureSlots = 3;

  CMaterial();
  // Releases the program, then the textures from slot 2 down.
  ~CMaterial() override;

  // A new material with every part of source (the caller holds its one reference).
  static CMaterial* clone(const CMaterial& source);
  // Textures and program are shared: each gains a reference here.
  void copyFrom(const CMaterial& source, int parts);

  // An empty name clears the slot; otherwise the texture cache's texture, queued at priority.
  void setTexture(int slot, const std::string& name, int priority = 0);
  void setTextureObject(int slot, CTexture* texture);
  void clearTextures();
  void setProgram(GLCProgram* newProgram);

  // Words split at spaces: "$program", "#AARRGGBB" with "L<n>" (lighting) and "S<n>" (shininess), or texture names.
  void setFromText(const std::string& text, int parts);
  void setFromCString(const char* text, int parts);
  void setFromSpec(const std::vector<std::string>& words, int parts);

  // Through the current applicator.
  static void apply(CMaterial* material);
  // The material's state into the GL emulation as it is.
  static void applyDefault(CMaterial* material);
  // The last material applyDefault applied (no reference); shader programs read their parameters from it.
  static CMaterial* lastApplied;

  uint8_t color[4] = {255, 255, 255, 255};  // red, green, blue, alpha
  bool lighting = true;
  int32_t shininess = 0;
  float alphaThreshold = 0;
  // Declared before the program, so that the program is released first.
  CountedRef<CTexture> textures[kTextureSlots];
  CountedRef<GLCProgram> program;
  float shaderParams[3] = {};
};
