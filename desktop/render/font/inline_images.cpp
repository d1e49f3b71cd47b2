// desktop/render/font/inline_images.cpp - the cache of images named in text escapes, one reference each, and their quads.
#include "desktop/render/font/inline_images.h"

#include "desktop/base/callback_base.h"
#include "desktop/base/transform2d.h"
#include "desktop/render/process_hooks.h"
#include "desktop/render/texture/c_texture.h"
#include <cmath>
#include <map>
#include <string>

// Resolves image escapes in text to a texture, a quad and an advance width. Names go through a map
// that holds one counted reference per loaded texture, so repeated text does not search the
// texture cache again. Two listeners on the texture cache empty that map, one of stale images and
// one completely.
float inlineImageTime = 0;

namespace {

// Null entries stay for names the cache could not give.
std::map<std::string, CTexture*>& images() {
  static std::map<std::string, CTexture*> m;
  return m;
}

CTexture* image(const std::string& name) {
  auto& m = images();
  auto it = m.find(name);
  if (it != m.end()) return it->second;
  CTexture* t = CTexture::get(name, true);
  // A file that did not load has no width: the name stays cached as null.
  if (t && (!t->loaded || t->glName == 0)) t = nullptr;
  if (t) {
    t->setWrap(GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    t->incref();
  }
  m[name] = t;
  return t;
}

struct Prune : tasks::CallbackBaseNoArg {
  void call() override { pruneInlineImages(); }
};
struct Release : tasks::CallbackBaseNoArg {
  void call() override { releaseInlineImages(); }
};

}  // namespace

// Returns the advance in pixels, or 0 when the escape is not an image or its texture is missing.
// "tcoin" with length 5 means kind 't' and name "coin". Each output pointer may be null.
int inlineImageHandler(SGFont* font, const char* command, int length, GLuint* texture, float* quad, float* texCoords,
                       int* untinted) {
  if (length < 2) return 0;
  const char kind = command[0];
  if (kind != 't' && kind != 'T' && kind != 'a') return 0;
  CTexture* t = image(std::string(command + 1, static_cast<size_t>(length - 1)));
  if (!t) return 0;
  if (untinted) *untinted = kind == 't' ? 0 : -1;
  const int tall = font->ascent + font->descent;
  // The width follows the image's proportions: with ascent plus descent 20, a 64 x 32 image
  // becomes 40 wide. It is at least 1, because 0 would read as not handled.
  const int w = std::max(t->height > 0 ? tall * t->width / t->height : 1, 1);
  if (texture) *texture = t->getTextureId();
  const float top = static_cast<float>(font->baseline - font->ascent);
  const float bottom = static_cast<float>(font->baseline + font->descent);
  const float fw = static_cast<float>(w);
  if (quad) {
    // Top-left, bottom-left, top-right, bottom-right; the texture coordinates below must keep this
    // order.
    const float corners[8] = {0, top, 0, bottom, fw, top, fw, bottom};
    std::copy(corners, corners + 8, quad);
    if (kind == 'a') {
      const float s = 0.7f * std::sin(inlineImageTime);
      Transform2D m;
      m.translate(static_cast<float>(w), static_cast<float>(font->baseline / 2 + font->cellHeight / 2));
      m.scale(2, 2);
      // The product keeps the sign of s and squares its size, so the angle swings between -0.49
      // and 0.49 and lingers near zero.
      m.rotate(std::fabs(s) * s);
      m.translate(static_cast<float>(-(w / 2)), static_cast<float>(-(font->baseline / 2)));
      for (int i = 0; i < 8; i += 2) {
        const float x = quad[i], y = quad[i + 1];
        // Corners are cut to whole pixels after the transform.
        quad[i] = std::trunc(m.m[0] * x + m.m[3] * y + m.m[6]);
        quad[i + 1] = std::trunc(m.m[1] * x + m.m[4] * y + m.m[7]);
      }
    }
  }
  if (texCoords) {
    const float u = t->texRect[0], v = t->texRect[1], su = t->texRect[2], sv = t->texRect[3];
    const float coords[8] = {u, v, u, v + sv, u + su, v, u + su, v + sv};
    std::copy(coords, coords + 8, texCoords);
  }
  return kind == 'a' ? 2 * w : w;
}

void installInlineImages() {
  SGFont::escapeHandler = inlineImageHandler;
  auto* prune = new Prune;
  CTexture::beforeUnloadListeners().add(prune);
  // Drops this function's own reference once the listener has been handed over.
  prune->decref();
  auto* release = new Release;
  CTexture::glReleaseListeners().add(release);
  release->decref();
}

void pruneInlineImages() {
  auto& m = images();
  for (auto it = m.begin(); it != m.end();) {
    // Null entries have no age and are kept. erase returns the next entry, so the iterator stays
    // valid.
    if (it->second && it->second->age() > CTexture::STALE_AGE) {
      it->second->decref();
      it = m.erase(it);
    } else {
      ++it;
    }
  }
}

void releaseInlineImages() {
  for (auto& [name, t] : images())
    if (t) t->decref();
  images().clear();
}
