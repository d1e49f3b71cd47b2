// desktop/gui/controls/gui_texture_ref.cpp - holding cached textures.
#include "desktop/gui/controls/gui_texture_ref.h"

#include "desktop/render/texture/c_texture.h"

// Keeps one reference on the texture it points to: copying, assigning and loading go through set,
// and the destructor releases.
GUITextureRef::GUITextureRef(const GUITextureRef& other) : flags(other.flags) { set(other.texture); }

GUITextureRef& GUITextureRef::operator=(const GUITextureRef& other) {
  if (this != &other) {
    set(other.texture);
    flags = other.flags;
  }
  return *this;
}

GUITextureRef::~GUITextureRef() { release(); }

void GUITextureRef::set(CTexture* t) {
  // Counted before the release, so setting the texture already held cannot drop its last
  // reference.
  if (t) t->incref();
  release();
  texture = t;
}

void GUITextureRef::release() {
  CTexture* old = texture;
  // Cleared before decref, so nothing that runs during it finds the old pointer here.
  texture = nullptr;
  if (old) old->decref();
}

void GUITextureRef::load(const std::string& name) {
  if (name.empty()) {
    release();
    return;
  }
  CTexture* found = CTexture::get(name, false, 0, true);
  if (!found) {
    found = CTexture::get(name);
    // A texture the first lookup finds keeps its wrap mode.
    if (found && !found->hasOptions) found->setWrap(GL_CLAMP_TO_EDGE);
  }
  set(found);
}

bool isTextureReady(const GUITextureRef& ref, bool force) {
  CTexture* t = ref.texture;
  if (!t) return false;
  if (force && !t->loaded) t->reloadNow();
  return t->loaded && t->glName != 0;
}
