// viewer/style/ssg_loader_ext.h - SSGLoaderExt, the scene-graph library's loader options as the viewer sets them.
//
// One object lives for the whole run as the library's current options. Model
// and texture files are looked for in the current style's directory first,
// then in the base directory. After each load the loaded states are fitted to
// the display settings: with textures off (or shadows only) a state loses its
// texture, with smoothing off it is flat-shaded.
#pragma once

#include "foundation/text/sstring.h"
#include <plib/ssg.h>

class SSGLoaderExt : public ssgLoaderOptions {
 public:
  enum TexturesMode { TEXTURES_OFF = 0, TEXTURES_ON = 1, TEXTURES_SHADOWS_ONLY = 2 };

  void makeModelPath(char* path, const char* fname) const override;
  void makeTexturePath(char* path, const char* fname) const override;
  void endLoad() override;

  // The file part of name (after its last "/" or "\") in the style directory
  // when it exists there (virtual file system), else in the base directory.
  SString resolvePath(const char* name) const;

  // The library's one-time set-up (its own init, light 0 as a headlight);
  // later calls do nothing. Needs a current GL context.
  static void initSceneGraph();

  SString styleDir;
  SString baseDir = "3dobj";
  int texturesMode = TEXTURES_ON;
  bool smooth = true;
};
