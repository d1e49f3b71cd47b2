// viewer/style/ssg_tex_loader.cpp - SSGTexLoader, the texture cache: one scene-graph texture per path.
#include "viewer/style/ssg_tex_loader.h"

ssgTexture* SSGTexLoader::getByFileName(const char* name) {
  // The library's path buffers are this size.
  char path[1024] = "";
  ssgGetCurrentOptions()->makeTexturePath(path, name ? name : "");
  return get(SString(path));
}

ssgTexture* SSGTexLoader::create(const SString& path) {
  ssgTexture* texture = new ssgTexture(path.c_str(), true, true, true);
  texture->ref();
  return texture;
}

void SSGTexLoader::release(ssgTexture* texture) {
  ssgDeRefDelete(texture);
}
