// desktop/gui/controls/gui_texture_ref.h - GUITextureRef, an image control's counted hold on a cached texture.
#pragma once

#include <cstdint>
#include <string>

class CTexture;

class GUITextureRef {
 public:
  static constexpr uint32_t DEFAULT_FLAGS = 1;

  GUITextureRef() = default;
  GUITextureRef(const GUITextureRef& other);
  GUITextureRef& operator=(const GUITextureRef& other);
  ~GUITextureRef();

  // The cached texture of the name, or a new queued one that clamps to its
  // edges unless its name set the wrap; the previous texture is let go. An empty name holds none.
  void load(const std::string& name);
  void release();
  // Held texture (or none).
  void set(CTexture* texture);

  CTexture* texture = nullptr;  // counted
  uint32_t flags = DEFAULT_FLAGS;
};

// Whether the texture has a GL texture; with force its pending load is done first.
bool isTextureReady(const GUITextureRef& ref, bool force = false);
