// desktop/render/texture/c_texture.cpp - the texture cache, its loading queue, upload and unloading.
//
// Sections: making and linking textures; cache lookups and loading; upload;
// GL parameters; unloading and the cache's memory; anisotropy; the cache
// report.
#include "desktop/render/texture/c_texture.h"

#include "desktop/base/sorted_queue.h"
#include "desktop/render/gl/gl_capabilities.h"
#include "desktop/render/gl/gl_tester_switches.h"
#include "desktop/render/gl/glc_target.h"
#include "desktop/render/texture/own_mipmaps.h"
#include "desktop/render/texture/texture_image.h"
#include "desktop/render/texture/texture_loader.h"
#include "foundation/log/log.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

// Textures are found by full name in one process-wide map, start out borrowing a shared
// placeholder's GL texture, and gain their own image when the queue reaches them. A miss in get
// makes and queues an entry. Drawing goes through getTextureId, which stamps the frame and queues
// whatever has been unloaded, and loadPending pops entries so that reloadNow can move a freshly
// loaded texture's state into them. Holders' pointers therefore stay valid across loading and
// unloading. Ownership of a GL name is a flag that has to move with the name, since several
// objects can carry the same one.
int CTexture::guiFrameCounter = 100;
float CTexture::anisotropyFraction = 0;

namespace {

constexpr const char* kOptionMark = "_opt:";
constexpr size_t kOptionMarkLength = 5;
constexpr int kStarSteps = 20;  // frames per star of the cache report

using Queue = tasks::SortedQueue<CTexture::PriorityOrder, tasks::Task>;

// Entries are keyed by the full name with its option suffix, so one file asked for with two sets
// of options makes two entries.
struct Cache {
  std::map<std::string, CTexture*> entries;  // one reference each
  std::vector<CTexture*> forgotten;          // entries of forgetAll, their references kept
  Queue queue;                               // one reference each
  CTexture* placeholder = nullptr;           // one extra reference
  CTexture::Listeners beforeUnload, glRelease;
  // 0 means GL has not been asked yet; once asked it is at least 1, where 1 means no anisotropic
  // filtering.
  float maxAnisotropy = 0;
};

Cache& cache() {
  static Cache* c = new Cache;  // lives to the very end: textures may go after other statics
  return *c;
}

bool isMipmapFilter(GLenum f) {
  return f == GL_NEAREST_MIPMAP_NEAREST || f == GL_LINEAR_MIPMAP_NEAREST || f == GL_NEAREST_MIPMAP_LINEAR ||
         f == GL_LINEAR_MIPMAP_LINEAR;
}

// Both nearest and linear mipmap filters fall back to GL_LINEAR; the other filters pass unchanged.
GLenum withoutMipmaps(GLenum f) { return isMipmapFilter(f) ? GLenum(GL_LINEAR) : f; }

// A power of two has a single bit set, so v & (v - 1) clears it to 0: 64 & 63 is 0, while 96 & 95
// is 64.
bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

bool padsToPowerOfTwo() { return glSwitches().padToPowerOfTwo || !npotSupported(); }

// The smallest power of two not below v: 100 gives 128, 64 stays 64, and zero or less gives 1.
int nextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

// The position of the option suffix, npos when the name has none (any pair not a letter and a digit).
size_t optionsAt(const std::string& name) {
  size_t at = name.rfind(kOptionMark);
  if (at == std::string::npos) return at;
  size_t pairs = at + kOptionMarkLength;
  // In "wall_opt:M0x1" the mark is at 4 and the pairs start at 9, leaving 4 characters, so two
  // pairs. An odd remainder makes the mark part of the plain file name.
  if ((name.size() - pairs) % 2 != 0) return std::string::npos;
  for (size_t i = pairs; i < name.size(); i += 2)
    if (!std::isalpha(static_cast<unsigned char>(name[i])) || !std::isdigit(static_cast<unsigned char>(name[i + 1])))
      return std::string::npos;
  return at;
}

// Leaves texture 0 bound, so a caller that goes on to draw or upload must bind its own texture
// again.
void setParameters(GLuint texture, GLenum wrapS, GLenum wrapT, GLenum minFilter, GLenum magFilter) {
  GLCTarget& gl = GLCTarget::instance();
  gl.bindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrapT));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(magFilter));
  gl.bindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

// --- making and linking textures ---

CTexture::CTexture(const std::string& n, bool loadNow, int p, int reduction) {
  if (!loadNow) {
    CTexture* shown = placeholder();
    if (shown) {
      // The copy brings the placeholder's GL name, size and rectangle, so the pending texture can
      // be drawn at once. It also brings its name, priority and ownership, which are overwritten
      // below.
      copyStateFrom(*shown);
      if (shown->parent) linkTo(shown->parent);
    }
    cacheManaged = false;  // counts once its own image is there
  }
  name = n;
  priority = p;
  reductionLevel = reduction;
  lastUsedFrame = 0;
  magFilter = GL_LINEAR;
  wrapS = wrapT = GL_REPEAT;
  minFilter = defaultMinFilter;
  applyOptions();
  if (!loadNow) {
    // The GL name is borrowed from the placeholder; ownership here would let this texture's
    // destructor delete it under every other pending texture.
    ownsGLTexture = false;
    loaded = false;
    return;
  }
  glName = 0;
  ownsGLTexture = true;
  width = height = 1;
  bytesPerPixel = 4;
  // Set before the image is read and kept when reading fails: such a name ends up loaded without a
  // GL texture, and getTextureId does not queue it again.
  loaded = true;
  mipmapped = false;
  texRect[0] = texRect[1] = 0;
  texRect[2] = texRect[3] = 1;
  TextureImage image;
  image.wantsMipmaps = isMipmapFilter(minFilter);
  // Without a context the GL answers nothing: the readers' own limit holds then.
  const int glSide = maxTextureSize();
  if (glSide > 0) image.maxSide = std::min(glSide, TextureImage::MAX_SIDE);
  const uint64_t used = cacheBytes();
  // The image may use only what the resident textures leave of MAX_BYTES; the test keeps the
  // unsigned subtraction from wrapping when they already exceed it.
  image.maxBytes = used < TextureImage::MAX_BYTES ? TextureImage::MAX_BYTES - used : 0;
  image.padsToPowerOfTwo = padsToPowerOfTwo();
  loadImage(fileName(), image, true);
  if (image.pixels) upload(image);
  else logPrintf("", "", LOG_WARN, "Error while loading texture: %s", name.c_str());
}

// Not being cacheManaged keeps the wrapper from counting as resident, and not being loadable keeps
// getTextureId from queueing it. The owns flag decides whether the destructor deletes the GL
// texture.
CTexture::CTexture(GLuint texture, bool owns) : glName(texture), loadable(false), ownsGLTexture(owns) {
  cacheManaged = false;
  loaded = true;
}

CTexture::~CTexture() {
  unlinkFromParent();
  // Children are detached by hand, because unlinkFromParent would decref this object while it is
  // already being destroyed.
  for (CTexture* child = firstChild; child;) {
    CTexture* next = child->nextSibling;
    child->parent = nullptr;
    child->nextSibling = child->prevSibling = nullptr;
    child = next;
  }
  deleteOwnGLTexture();
}

// Parent links, loadable and lastUsedFrame are left out, so the caller links separately.
// Afterwards both objects may claim the same GL name, and one of them must give up ownsGLTexture.
void CTexture::copyStateFrom(const CTexture& o) {
  glName = o.glName;
  name = o.name;
  priority = o.priority;
  ownsGLTexture = o.ownsGLTexture;
  cacheManaged = o.cacheManaged;
  width = o.width;
  height = o.height;
  bytesPerPixel = o.bytesPerPixel;
  hasAlpha = o.hasAlpha;
  loaded = o.loaded;
  hasOptions = o.hasOptions;
  wrapS = o.wrapS;
  wrapT = o.wrapT;
  minFilter = o.minFilter;
  magFilter = o.magFilter;
  mipmapped = o.mipmapped;
  std::memcpy(texRect, o.texRect, sizeof texRect);
  reductionLevel = o.reductionLevel;
}

void CTexture::applyOptions() {
  size_t at = optionsAt(name);
  if (at == std::string::npos) return;
  hasOptions = true;
  // optionsAt has already checked the pairs. "_opt:M0x0" sets nearest magnification and clamps S,
  // leaving T and minification at their defaults; unknown letters are skipped.
  for (size_t i = at + kOptionMarkLength; i + 1 < name.size(); i += 2) {
    int digit = name[i + 1] - '0';
    switch (name[i]) {
      case 'M': magFilter = digit == 0 ? GLenum(GL_NEAREST) : GLenum(GL_LINEAR); break;
      case 'm': minFilter = digit == 0 ? GLenum(GL_NEAREST) : digit == 1 ? GLenum(GL_LINEAR) : defaultMinFilter; break;
      case 'x': wrapS = digit == 0 ? GLenum(GL_CLAMP_TO_EDGE) : GLenum(GL_REPEAT); break;
      case 'y': wrapT = digit == 0 ? GLenum(GL_CLAMP_TO_EDGE) : GLenum(GL_REPEAT); break;
      default: break;
    }
  }
}

std::string CTexture::fileName() const {
  size_t at = optionsAt(name);
  return at == std::string::npos ? name : name.substr(0, at);
}

void CTexture::linkTo(CTexture* newParent) {
  if (parent == newParent) return;
  // The new parent is counted before the old one is released, since that release may destroy the
  // old parent and with it a reference the new one depended on. newParent must not be null.
  newParent->incref();
  unlinkFromParent();
  parent = newParent;
  nextSibling = parent->firstChild;
  prevSibling = nullptr;
  if (nextSibling) nextSibling->prevSibling = this;
  parent->firstChild = this;
}

void CTexture::unlinkFromParent() {
  if (!parent) return;
  if (prevSibling) prevSibling->nextSibling = nextSibling;
  else parent->firstChild = nextSibling;
  if (nextSibling) nextSibling->prevSibling = prevSibling;
  CTexture* old = parent;
  parent = nextSibling = prevSibling = nullptr;
  // Released last: this may destroy the old parent, whose destructor walks its child list, so this
  // texture must be off that list by then.
  old->decref();
}

// A sub-image draws with its root's texture and deletes nothing. glName keeps its old value, so a
// caller that lives on must replace it.
void CTexture::deleteOwnGLTexture() {
  if (ownsGLTexture && glName && !parent) glDeleteTextures(1, &glName);
}

// --- cache lookups and loading ---

CTexture* CTexture::get(const std::string& n, bool loadNow, int p, bool onlyIfCached) {
  if (n.empty()) return nullptr;
  Cache& c = cache();
  auto found = c.entries.find(n);
  if (found != c.entries.end() && found->second) {
    CTexture* t = found->second;
    if (!t->loaded && t->priority < p) {
      // The queue is sorted by priority, so the texture is taken out before its key changes and
      // then put back; changing it in place would break the order. The map's reference keeps it
      // alive in between.
      c.queue.remove(t);
      t->priority = p;
      c.queue.add(t);
    }
    return t;
  }
  if (onlyIfCached) return nullptr;
  auto* made = new CTexture(n, loadNow, p, 0);
  // The constructor can add entries itself, so the name is looked up again. A first get("faketex")
  // without loadNow makes the placeholder under that very name; the new object is then dropped and
  // the loaded one returned.
  found = c.entries.find(n);
  if (found != c.entries.end() && found->second) {
    made->decref();
    return found->second;
  }
  c.entries[n] = made;
  if (!loadNow) c.queue.add(made);
  return made;
}

CTexture* CTexture::placeholder() {
  Cache& c = cache();
  if (!c.placeholder) {
    // This must load at once: a pending texture's constructor asks for the placeholder, so a
    // pending placeholder would recurse without end.
    CTexture* made = get("faketex", true, 0, false);
    if (!made) return nullptr;
    made->incref();
    // Not resident, so unloadStale and unloadLargest pass over it, and the GL name that pending
    // textures borrowed stays valid. The extra reference likewise keeps purgeUnused away.
    made->cacheManaged = false;
    c.placeholder = made;
  }
  return c.placeholder;
}

GLuint CTexture::getTextureId() {
  CTexture* root = this;
  // Every ancestor is stamped too, so a parent drawn only through its sub-images does not go
  // stale. The queued flag prevents a second place in the queue.
  for (CTexture* t = this; t; t = t->parent) {
    t->lastUsedFrame = guiFrameCounter;
    if (!t->loaded && t->loadable && !t->queued) cache().queue.add(t);
    root = t;
  }
  return root->glName;
}

void CTexture::loadPending(int count) {
  Queue& queue = cache().queue;
  // A negative count never meets the break and runs until the queue is empty, including textures
  // queued by the loads themselves.
  for (int done = 0; count != 0 && queue.size() > 0;) {
    auto* t = static_cast<CTexture*>(queue.pop());  // the queue's reference comes along
    t->call();
    t->decref();  // the one release of that reference
    if (count > 0 && ++done >= count) break;
  }
}

int CTexture::pendingCount() { return cache().queue.size(); }

void CTexture::call() {
  // The count includes the reference that came from the queue, so a texture still in the map
  // stands at two or more and is loaded even when nobody else holds it.
  if (getRefCount() > 1 || loaded) {
    reloadNow();
    return;
  }
  // Only the queue's reference is left: nobody wants it. The caller's release destroys it.
  Cache& c = cache();
  auto found = c.entries.find(name);
  // Compared by pointer as well as name, because after forgetAll another texture may be cached
  // under the same name.
  if (found != c.entries.end() && found->second == this) c.entries.erase(found);
}

void CTexture::reloadNow() {
  if (loaded) return;
  // Built directly, not through get, which would only return this pending entry. The image loads
  // into a temporary whose state is then moved here.
  auto* fresh = new CTexture(name, true, priority, reductionLevel);
  fresh->wrapS = wrapS;
  fresh->wrapT = wrapT;
  fresh->minFilter = minFilter;
  fresh->magFilter = magFilter;
  mipmapped = fresh->mipmapped;
  cache().queue.remove(this);
  if (fresh->glName)
    setParameters(fresh->glName, wrapS, wrapT, mipmapped ? minFilter : withoutMipmaps(minFilter), magFilter);
  copyStateFrom(*fresh);
  // Only the fresh texture's parent counts now: the placeholder's, if it had one, is left.
  if (fresh->parent) linkTo(fresh->parent);
  else unlinkFromParent();
  // The GL name now belongs to this texture, so the temporary must not delete it when it is
  // destroyed. Its parent has been linked above, before the temporary's own reference on it goes.
  fresh->ownsGLTexture = false;
  fresh->loaded = false;
  fresh->decref();
}

// --- upload ---

void CTexture::upload(TextureImage& image) {
  std::memcpy(texRect, image.texRect, sizeof texRect);
  if (image.parent) {
    CTexture* p = image.parent;
    cacheManaged = true;
    linkTo(p);
    // A parent that is still pending leaves the sub-image pending too, and the next draw queues
    // both.
    loaded = p->loaded;
    // texRect[2] and [3] are fractions of the parent: a parent 256 wide with 0.25 gives 64. The
    // result is at least 1.
    width = std::max(1, int(float(p->width) * texRect[2]));
    height = std::max(1, int(float(p->height) * texRect[3]));
    hasAlpha = p->hasAlpha;
    bytesPerPixel = p->bytesPerPixel;
    mipmapped = p->mipmapped;
    image.pixels = nullptr;
    return;
  }
  // An image that is already a GL texture is only borrowed: it is neither deleted here nor counted
  // as resident.
  if (image.glName && !image.pixels) {
    glName = image.glName;
    ownsGLTexture = false;
    cacheManaged = false;
    mipmapped = image.wantsMipmaps;
    width = image.width;
    height = image.height;
    hasAlpha = image.hasAlpha;
    bytesPerPixel = image.bytesPerPixel;
    if (mipmapped) applyAnisotropy(anisotropyFraction);
    return;
  }
  if (image.pixels) uploadPixels(image);
}

void CTexture::uploadPixels(TextureImage& image) {
  const GLTesterSwitches& s = glSwitches();
  GLCTarget& gl = GLCTarget::instance();
  cacheManaged = true;
  const size_t bpp = size_t(image.bytesPerPixel);
  if ((!powerOfTwo(image.width) || !powerOfTwo(image.height)) && padsToPowerOfTwo()) {
    const int pw = nextPowerOfTwo(image.width), ph = nextPowerOfTwo(image.height);
    // The image goes in the first rows and columns of a zeroed block, and texRect shrinks to
    // match: 100×60 becomes 128×64 with 0.78125 and 0.9375. If the allocation fails, the image is
    // uploaded at its own size.
    auto* padded = static_cast<uint8_t*>(std::calloc(size_t(pw) * size_t(ph), bpp));
    if (padded) {
      for (int y = 0; y < image.height; y++)
        std::memcpy(padded + size_t(y) * size_t(pw) * bpp, image.pixels + size_t(y) * size_t(image.width) * bpp,
                    size_t(image.width) * bpp);
      image.freePixels();
      image.pixels = padded;
      texRect[2] = float(image.width) / float(pw);
      texRect[3] = float(image.height) / float(ph);
      image.width = pw;
      image.height = ph;
    }
  }
  if (glName == 0) glGenTextures(1, &glName);
  ownsGLTexture = true;
  gl.bindTexture(GL_TEXTURE_2D, glName);
  // Rows are packed without gaps: five 3-byte pixels take 15 bytes, which GL's default alignment
  // of 4 would read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (image.bytesPerPixel == 4 && image.format == GL_RGB) {
    const size_t count = size_t(image.width) * size_t(image.height);
    // Drops the fourth byte of each pixel in place. Going forward is safe for the data, as the
    // target i * 3 never passes the source i * 4; the two overlap, hence memmove.
    for (size_t i = 0; i < count; i++) std::memmove(image.pixels + i * 3, image.pixels + i * 4, 3);
    image.bytesPerPixel = 3;
  }
  // Halves once per reduction level and stops when a side reaches 1. texRect needs no change,
  // being in fractions.
  for (int i = 0; i < reductionLevel && image.width > 1 && image.height > 1; i++)
    if (!downsampleHalf(image.width, image.height, image.pixels, image.format, image.type)) break;
  bool mipmaps = image.wantsMipmaps && !s.noMipmaps;
  if (mipmaps && s.AVOID_NONSQUARE_MIPMAPS && image.width != image.height) {
    mipmaps = false;
    logPrintf("CTexture", "CTexture", LOG_INFO, "mipmap blocked by AVOID_NONSQUARE_MIPMAPS");
  }
  // Must come before glTexImage2D, since GL builds the chain when the base level is specified.
  if (mipmaps) glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  mipmapped = mipmaps;
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(image.format), image.width, image.height, 0, image.format, image.type,
               image.pixels);
  GLenum minification = minFilter;
  if (!mipmapped) {
    // With a mipmap filter but no chain the texture would be incomplete and GL would not sample
    // it.
    minification = withoutMipmaps(minFilter);
  } else {
    const bool square = image.width == image.height;
    const bool bothPowers = powerOfTwo(image.width) && powerOfTwo(image.height);
    // The square-only switch takes precedence over the power-of-two one; with neither set, GL's
    // own chain is kept for any size. A 256×128 image fails the first and passes the second.
    const bool standard = s.standardMipmapsSquareOnly ? square : !s.standardMipmapsPowerOfTwoOnly || bothPowers;
    if (!standard) buildOwnMipmaps(image.width, image.height, image.pixels, image.format, image.type);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minification));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(magFilter));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrapT));
  image.freePixels();
  // The size after padding and reduction, which is what bytes() counts; texRect tells which part
  // holds the picture.
  width = image.width;
  height = image.height;
  hasAlpha = image.hasAlpha;
  bytesPerPixel = image.bytesPerPixel;
  if (mipmapped) applyAnisotropy(anisotropyFraction);
}

CTexture* CTexture::setFromImage(const std::string& n, TextureImage& image) {
  CTexture* t = get(n);
  if (!t) return nullptr;
  // Taken off the queue so that a later background load cannot replace the image given here.
  cache().queue.remove(t);
  // A pending texture shows the placeholder's GL texture: it gets one of its own.
  if (!t->ownsGLTexture) t->glName = 0;
  // Set before upload, which may turn it back to false for a sub-image whose parent is pending.
  t->loaded = true;
  t->upload(image);
  return t;
}

// --- GL parameters ---

void CTexture::setWrap(GLenum s, GLenum t) {
  if (t == 0) t = s;
  if (wrapS == s && wrapT == t) return;
  wrapS = s;
  wrapT = t;
  // While the texture is pending, glName is the placeholder's, and setting it would change every
  // texture that shows it. The stored values reach GL in reloadNow.
  if (!loaded || !glName) return;
  GLCTarget& gl = GLCTarget::instance();
  gl.bindTexture(GL_TEXTURE_2D, glName);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrapS));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrapT));
  gl.bindTexture(GL_TEXTURE_2D, 0);
}

void CTexture::setMinFilter(GLenum f) {
  if (minFilter == f) return;
  minFilter = f;
  if (!loaded || !glName) return;
  GLCTarget& gl = GLCTarget::instance();
  gl.bindTexture(GL_TEXTURE_2D, glName);
  // The requested filter is kept in minFilter, while GL gets GL_LINEAR in place of a mipmap filter
  // when there is no chain.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(mipmapped ? f : withoutMipmaps(f)));
  gl.bindTexture(GL_TEXTURE_2D, 0);
}

void CTexture::setMagFilter(GLenum f) {
  if (magFilter == f) return;
  magFilter = f;
  if (!loaded || !glName) return;
  GLCTarget& gl = GLCTarget::instance();
  gl.bindTexture(GL_TEXTURE_2D, glName);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(f));
  gl.bindTexture(GL_TEXTURE_2D, 0);
}

bool CTexture::exists() { return loaded || textureFileExists(resolveTexturePath(fileName())); }

// --- unloading and the cache's memory ---

void CTexture::unload() {
  if (!loaded) return;
  deleteOwnGLTexture();
  CTexture* shown = cache().placeholder;
  // The placeholder itself, or a cache without one, is left with 0.
  glName = shown && shown != this ? shown->glName : 0;
  // The name shown now is the placeholder's: never delete it as ours.
  ownsGLTexture = false;
  loaded = false;
}

void CTexture::releaseGLTexture() {
  deleteOwnGLTexture();
  glName = 0;
}

uint64_t CTexture::bytes() const {
  const CTexture* root = this;
  while (root->parent) root = root->parent;
  // Widened before multiplying, so large sizes do not overflow an int. Mipmap levels are not
  // counted: 512×512 at 4 bytes gives 1,048,576.
  return uint64_t(root->width) * uint64_t(root->height) * uint64_t(root->bytesPerPixel);
}

uint64_t CTexture::unloadStale(uint64_t maxBytes) {
  Cache& c = cache();
  c.beforeUnload.notify();
  uint64_t sum = 0;
  for (auto& [key, t] : c.entries) {
    if (!t || !t->isResident()) continue;
    if (t->age() > STALE_AGE) {
      sum += t->bytes();
      t->unload();
    }
    // Tested after each unload, so the total may overshoot: with a limit of 5 MB and stale
    // textures of 4 MB, two go and 8 MB is returned.
    if (sum > maxBytes) break;
  }
  return sum;
}

uint64_t CTexture::unloadLargest(uint64_t minBytes) {
  Cache& c = cache();
  uint64_t sum = 0;
  while (sum < minBytes) {
    CTexture* largest = nullptr;
    for (auto& [key, t] : c.entries)
      if (t && t->isResident() && t->reductionLevel < MAX_REDUCTION && (!largest || t->bytes() > largest->bytes()))
        largest = t;
    // An unloaded texture is no longer resident and cannot be picked twice, so the loop ends here
    // at the latest, even when minBytes is not reached.
    if (!largest) break;
    uint64_t b = largest->bytes();
    largest->unload();
    sum += b;
    // Raised before the reload, which reads it: a 1024×1024 texture comes back at 512×512. The
    // returned sum counts the full size released, not the net gain.
    largest->reductionLevel++;
    if (!largest->queued) c.queue.add(largest);
  }
  return sum;
}

uint64_t CTexture::purgeUnused() {
  Cache& c = cache();
  c.beforeUnload.notify();
  uint64_t sum = 0;
  // The search restarts after each removal, because erasing ends the iterator and destroying a
  // sub-image may leave its parent with only the cache's reference, ready for the next pass.
  // Queued textures hold a second reference and stay.
  for (bool again = true; again;) {
    again = false;
    for (auto it = c.entries.begin(); it != c.entries.end(); ++it) {
      CTexture* t = it->second;
      if (!t || t->getRefCount() != 1) continue;
      sum += t->bytes();
      c.entries.erase(it);
      t->decref();
      again = true;
      break;
    }
  }
  return sum;
}

uint64_t CTexture::cacheBytes() {
  uint64_t sum = 0;
  for (auto& [key, t] : cache().entries)
    if (t && t->isResident()) sum += t->bytes();
  return sum;
}

// Later lookups load the names afresh, while pointers already handed out stay valid because the
// old references are kept.
void CTexture::forgetAll() {
  Cache& c = cache();
  for (auto& [key, t] : c.entries)
    if (t) c.forgotten.push_back(t);
  c.entries.clear();
}

void CTexture::clearCache() {
  Cache& c = cache();
  c.beforeUnload.notify();
  while (tasks::Task* t = c.queue.pop()) t->decref();
  std::map<std::string, CTexture*> entries;
  // The containers are emptied before anything is released, so a destructor that reaches the cache
  // does not meet a map being walked. Textures held elsewhere survive.
  entries.swap(c.entries);
  std::vector<CTexture*> forgotten;
  forgotten.swap(c.forgotten);
  for (auto& [key, t] : entries)
    if (t) t->decref();
  for (CTexture* t : forgotten) t->decref();
  if (CTexture* p = c.placeholder) {
    c.placeholder = nullptr;
    p->decref();
  }
}

void CTexture::releaseAllGL() {
  for (auto& [key, t] : cache().entries)
    if (t && t->ownsGLTexture && !t->parent && t->glName) {
      glDeleteTextures(1, &t->glName);
      // Zeroed so that a later unload or destructor does not delete the name a second time.
      t->glName = 0;
    }
}

void CTexture::notifyGLRelease() { cache().glRelease.notify(); }

CTexture::Listeners& CTexture::beforeUnloadListeners() { return cache().beforeUnload; }

CTexture::Listeners& CTexture::glReleaseListeners() { return cache().glRelease; }

// --- anisotropy ---

float CTexture::maxAnisotropy() {
  Cache& c = cache();
  if (c.maxAnisotropy < 1) {
    // Stored before the extension test, so a GL without the extension is not asked again.
    c.maxAnisotropy = 1;
    if (hasGLExtension("GL_EXT_texture_filter_anisotropic"))
      GLCTarget::instance().getFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &c.maxAnisotropy);
  }
  return c.maxAnisotropy;
}

void CTexture::applyAnisotropy(float fraction) {
  if (!mipmapped) return;
  float most = maxAnisotropy();
  if (most <= 1) return;
  GLCTarget::instance().bindTexture(GL_TEXTURE_2D, glName);
  // Maps 0..1 onto 1..most: with a maximum of 16, 0.5 gives 8.5. The texture stays bound
  // afterwards.
  glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, (most - 1) * fraction + 1);
}

void CTexture::setAnisotropy(float fraction) {
  // Kept for textures uploaded later; the loop covers those already loaded.
  anisotropyFraction = fraction;
  for (auto& [key, t] : cache().entries)
    if (t && t->loaded && t->mipmapped) t->applyAnisotropy(fraction);
}

// --- the cache report ---

void CTexture::printCache() {
  static const char kStars[] = "*****     ";
  logPrintf("", "", LOG_INFO, "texcache:");
  for (auto& [key, t] : cache().entries) {
    if (!t) continue;
    // The offset slides a five-character window along kStars: age 0 to 19 shows five stars, age 45
    // shows three, and 100 or more shows none.
    int steps = std::clamp(t->age() / kStarSteps, 0, 5);
    char line[512];
    std::snprintf(line, sizeof line, "%30s %s %.5s p%d r%d", key.c_str(), t->loaded ? "REAL" : "    ", kStars + steps,
                  t->priority, t->getRefCount());
    std::string text = line;
    if (t->parent) {
      text += " <-" + t->parent->name;
    } else if (t->firstChild) {
      text += " ->";
      for (CTexture* child = t->firstChild; child; child = child->nextSibling)
        text += (child == t->firstChild ? "" : ",") + child->name;
    }
    logPrintf("", "", LOG_INFO, "%s", text.c_str());
  }
}
