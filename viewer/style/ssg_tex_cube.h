// viewer/style/ssg_tex_cube.h - SSGTexCube, the textured cube around the world.
//
// Up to six unlit, textured quads on the sides of the cube (+-20, +-20, +-20),
// built from one texture-name text:
//   "sky_.png"          textures sky1.png .. sky6.png, one per face;
//   "a.png/b.png/..."   one name per face in face order, missing ones leave
//                       the face open ("_" in the first name becomes "1");
//   "sky.png"           the same texture on every face.
// Textures come from the library's current loader options. Faces, in order:
// z = +20, y = +20, x = +20, y = -20, x = -20, z = -20.
#pragma once

#include "foundation/text/sstring.h"
#include <plib/ssg.h>

class SSGTexCube : public ssgBranch {
 public:
  static constexpr int FACES = 6;

  // The creator takes the one reference that keeps it alive.
  explicit SSGTexCube(const SString& names);

  // The texture names of the faces, "" where a face has none.
  static void faceTextureNames(const SString& names, SString out[FACES]);
  // Half a texel of the texture's width, which keeps the edge texels from
  // wrapping; 0 for a texture without GL name or width.
  static float texelInset(ssgTexture* texture);

 private:
  void buildFaces(ssgTexture* const textures[FACES]);
};
