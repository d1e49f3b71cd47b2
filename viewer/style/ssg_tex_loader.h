// viewer/style/ssg_tex_loader.h - SSGTexLoader, the texture cache: one scene-graph texture per path.
//
// The cache holds one library reference on every texture; a texture that
// fails to load is kept too, so it is not tried again until the cache is
// emptied (a restyle).
#pragma once

#include "foundation/containers/cached_factory.h"
#include <plib/ssg.h>

class SSGTexLoader : public CachedFactory<ssgTexture> {
 public:
  SSGTexLoader() : CachedFactory(true) {}
  ~SSGTexLoader() override { clear(); }

  // The texture of the path the current loader options make of name.
  ssgTexture* getByFileName(const char* name);

 protected:
  // Wraps in u and v, with mipmaps.
  ssgTexture* create(const SString& path) override;
  void release(ssgTexture* texture) override;
};
