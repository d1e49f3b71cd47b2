// viewer/style/ssg_loader_ext.cpp - SSGLoaderExt, the scene-graph library's loader options as the viewer sets them.
#include "viewer/style/ssg_loader_ext.h"

#include "foundation/files/path_utils.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include "viewer/style/png_texture_format.h"
#include "viewer/style/ssg_tex_loader.h"
#include "viewer/style/texture_color.h"
#include <cstring>
#include <string_view>

namespace {

// The library hands its path callbacks a buffer of this size (its loaders'
// own "char filename[1024]").
constexpr size_t PATH_BUFFER_SIZE = 1024;

// A path that does not fit is not cut short (that would name another file):
// the buffer gets "" and the load fails.
void writePath(char* path, const SString& resolved, const char* method) {
  if (static_cast<size_t>(resolved.len()) >= PATH_BUFFER_SIZE) {
    logPrintf("SSGLoaderExt", method, LOG_ERROR, "path of %d bytes is longer than %d: '%.60s...'", resolved.len(),
              static_cast<int>(PATH_BUFFER_SIZE - 1), resolved.c_str());
    path[0] = 0;
    return;
  }
  std::memcpy(path, resolved.c_str(), resolved.len() + 1);
}

}  // namespace

SSGLoaderExt::~SSGLoaderExt() {
  shared_textures.removeAll();
  shared_states.removeAll();
}

SString SSGLoaderExt::resolvePath(const char* name) const {
  std::string_view text(name ? name : "");
  size_t cut = text.find_last_of("/\\");
  std::string_view file = cut == std::string_view::npos ? text : text.substr(cut + 1);
  if (styleDir.len() > 0) {
    std::string inStyle = joinPath(styleDir.c_str(), file);
    if (Vfexists(inStyle.c_str())) return SString(inStyle.c_str(), static_cast<int>(inStyle.size()));
  }
  std::string inBase = joinPath(baseDir.c_str(), file);
  return SString(inBase.c_str(), static_cast<int>(inBase.size()));
}

void SSGLoaderExt::makeModelPath(char* path, const char* fname) const {
  writePath(path, resolvePath(fname), "makeModelPath");
}

void SSGLoaderExt::makeTexturePath(char* path, const char* fname) const {
  writePath(path, resolvePath(fname), "makeTexturePath");
}

ssgTexture* SSGLoaderExt::createTexture(char* tfname, int wrapu, int wrapv, int mipmap) {
  if (!textureLoader) return ssgLoaderOptions::createTexture(tfname, wrapu, wrapv, mipmap);
  return textureLoader->get(resolvePath(tfname));
}

void SSGLoaderExt::endLoad() {
  bool untexture = texturesMode != TEXTURES_ON;
  if (untexture || !smooth) {
    for (int i = 0; i < shared_states.getNum(); i++) {
      ssgSimpleState* state = shared_states.get(i);
      if (untexture && state->getTexture()) {
        // A texture whose colour cannot be read still goes.
        applyTextureColor(state, state->getTexture());
        state->setTexture(static_cast<ssgTexture*>(nullptr));
        state->disable(GL_TEXTURE_2D);
      }
      if (!smooth) state->setShadeModel(GL_FLAT);
    }
  }
  shared_textures.removeAll();
  shared_states.removeAll();
}

void SSGLoaderExt::initSceneGraph() {
  static bool done = false;
  if (done) return;
  done = true;
  ssgInit();
  PngTextureFormat::registerFormat();
  ssgLight* light = ssgGetLight(0);
  light->setPosition(-1.0f, 0.5f, 0.5f);
  light->setHeadlight(true);
}
