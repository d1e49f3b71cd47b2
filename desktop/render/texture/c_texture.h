// desktop/render/texture/c_texture.h - CTexture, a counted texture found by name in the process-wide cache and loaded in the background of frames.
//
// Asking for a texture never blocks the frame: a name not cached yet gives
// at once a texture that draws with the shared placeholder ("faketex"), and
// is queued; loadPending loads queued textures on the GL thread, highest
// priority first (equal priorities in queue order), one per frame in normal
// use. Textures not drawn for 200 frames can be unloaded (and come back when
// drawn again), textures nobody but the cache holds can be purged, and cut
// sub-images share their parent's GL texture.
//
// References: the cache holds one on each entry, the queue one on each
// queued texture, a sub-image one on its parent, the placeholder slot one;
// get hands out none. Texture names: a file name without extension or a
// "cut(CRXY)parent" name, optionally followed by "_opt:" and letter-digit
// pairs (M, m: magnification / minification 0 nearest, 1 linear, 2..9 the
// default; x, y: wrap 0 clamp, else repeat); the full name is the key.
// GL thread only; nothing is locked.
#pragma once

#include "desktop/base/callback_base.h"
#include "desktop/base/callback_list.h"
#include "desktop/base/task.h"
#include <GL/glew.h>
#include <cstdint>
#include <string>

struct TextureImage;

class CTexture : public tasks::Task {
 public:
  static constexpr GLenum defaultMinFilter = GL_LINEAR_MIPMAP_LINEAR;
  static constexpr int STALE_AGE = 200;       // frames without a draw before unloadStale takes it
  static constexpr int MAX_REDUCTION = 3;     // halvings unloadLargest may ask for

  // The queue's order: higher priority first.
  struct PriorityOrder {
    static int key(const tasks::Task* t) { return static_cast<const CTexture*>(t)->priority; }
  };
  using Listeners = tasks::CallbackList<tasks::CallbackBaseNoArg>;

  // Normally reached through get. loadNow: loaded here and now; otherwise it
  // shows the placeholder until loaded.
  CTexture(const std::string& name, bool loadNow, int priority, int reductionLevel);
  // Wraps an existing GL texture; not cached, not loadable.
  CTexture(GLuint glName, bool ownsGLTexture);
  ~CTexture() override;

  // The cached texture of the name, made (and queued unless loadNow) on a
  // miss; a pending texture asked for with a higher priority is queued again
  // with it. Null for an empty name, or a miss with onlyIfCached. No reference for the caller.
  static CTexture* get(const std::string& name, bool loadNow = false, int priority = 0, bool onlyIfCached = false);
  static CTexture* placeholder();
  // Marks it and its parents used in this frame (queueing what is not loaded); the GL name to bind.
  GLuint getTextureId();
  // count 0: none, > 0: at most that many, < 0: all.
  static void loadPending(int count);
  static int pendingCount();
  // Synchronously, unless loaded.
  void reloadNow();
  // The queue hands the texture out: load it, or drop it when only the queue held it.
  void call() override;
  // Puts the image on the GPU (or links a sub-image); frees its pixels.
  void upload(TextureImage& image);
  // The named entry (made when missing) takes the image at once.
  static CTexture* setFromImage(const std::string& name, TextureImage& image);

  // t 0: as s. Applied to GL at once when loaded, else at upload.
  void setWrap(GLenum s, GLenum t = 0);
  void setMinFilter(GLenum filter);
  void setMagFilter(GLenum filter);
  // Loaded, or a file of the name exists.
  bool exists();
  // Back to the placeholder's GL name; the next draw queues it again.
  void unload();
  // Only the GL texture goes (a context reset); loaded stays.
  void releaseGLTexture();
  int age() const { return guiFrameCounter - lastUsedFrame; }
  bool isResident() const { return cacheManaged && loaded && ownsGLTexture; }
  // width × height × bytes per pixel of the root texture.
  uint64_t bytes() const;
  // The name without its option suffix.
  std::string fileName() const;

  // Unloads resident textures older than STALE_AGE in name order until more than maxBytes went; the bytes freed.
  static uint64_t unloadStale(uint64_t maxBytes);
  // Unloads the largest resident textures until minBytes went, queueing each again at half size.
  static uint64_t unloadLargest(uint64_t minBytes);
  // Destroys the textures only the cache holds; the bytes freed.
  static uint64_t purgeUnused();
  static uint64_t cacheBytes();
  // Empties the map without releasing anything (their cache references go at clearCache).
  static void forgetAll();
  static void clearCache();
  // Deletes the cached GL textures (a context reset).
  static void releaseAllGL();
  static void notifyGLRelease();
  static Listeners& beforeUnloadListeners();
  static Listeners& glReleaseListeners();

  static float maxAnisotropy();
  static void setAnisotropy(float fraction);
  void applyAnisotropy(float fraction);
  // One information line per cached texture.
  static void printCache();

  static int guiFrameCounter;        // frames drawn, from 100
  static float anisotropyFraction;  // 0..1

  GLuint glName = 0;
  bool loadable = true;
  CTexture* parent = nullptr;  // counted
  CTexture* firstChild = nullptr;  // not counted, newest first
  CTexture* nextSibling = nullptr;
  CTexture* prevSibling = nullptr;
  std::string name;
  int priority = 0;
  bool ownsGLTexture = false;
  bool cacheManaged = true;
  int width = 1, height = 1;
  int bytesPerPixel = 4;
  bool hasAlpha = false;
  bool loaded = false;
  bool hasOptions = false;
  int lastUsedFrame = 0;
  GLenum wrapS = GL_REPEAT, wrapT = GL_REPEAT;
  GLenum minFilter = defaultMinFilter;
  GLenum magFilter = GL_LINEAR;
  bool mipmapped = false;
  float texRect[4] = {0, 0, 1, 1};
  int reductionLevel = 0;

 private:
  void applyOptions();
  void linkTo(CTexture* newParent);
  void unlinkFromParent();
  void deleteOwnGLTexture();
  void uploadPixels(TextureImage& image);
  void copyStateFrom(const CTexture& other);
};
