// viewer/style/ssg_loader_ext.h - SSGLoaderExt, the scene-graph library's loader options as the viewer sets them.
//
// One object lives for the whole run as the library's current options. Model
// and texture files are looked for in the current style's directory first,
// then in the base directory; with a texture loader, textures come from its
// cache. After each load the loaded states are fitted to the display
// settings: with textures off (or shadows only) a state takes its texture's
// average colour and loses the texture, with smoothing off it is flat-shaded.
// A texture or state made outside a load (the world cube, the sprites) waits
// in the sharing lists until the next load ends, or until the options go.
#pragma once

#include "foundation/text/sstring.h"
#include <plib/ssg.h>

class SSGTexLoader;

class SSGLoaderExt : public ssgLoaderOptions {
 public:
  enum TexturesMode { TEXTURES_OFF = 0, TEXTURES_ON = 1, TEXTURES_SHADOWS_ONLY = 2 };

  SSGLoaderExt() = default;
  // The library's own options free their sharing lists without releasing what they hold.
  ~SSGLoaderExt() override;
  SSGLoaderExt(const SSGLoaderExt&) = delete;
  SSGLoaderExt& operator=(const SSGLoaderExt&) = delete;

  void makeModelPath(char* path, const char* fname) const override;
  void makeTexturePath(char* path, const char* fname) const override;
  // The texture loader's texture for the resolved path; without a loader the library's own.
  ssgTexture* createTexture(char* tfname, int wrapu, int wrapv, int mipmap) override;
  void endLoad() override;

  // The file part of name (after its last "/" or "\") in the style directory
  // when it exists there (virtual file system), else in the base directory.
  SString resolvePath(const char* name) const;

  // The library's one-time set-up (its own init, the PNG texture format,
  // light 0 as a headlight); later calls do nothing. Needs a current GL context.
  static void initSceneGraph();

  SString styleDir;
  SString baseDir = "3dobj";
  SSGTexLoader* textureLoader = nullptr;  // not owned
  int texturesMode = TEXTURES_ON;
  bool smooth = true;
};
