// desktop/gui/core/app_gui_root.cpp - the application root's frame.
#include "desktop/gui/core/app_gui_root.h"

#include "desktop/gui/core/gui_call_queues.h"
#include "desktop/gui/core/gui_services.h"
#include "desktop/gui/process_hooks.h"
#include "desktop/render/font/font_size_registry.h"
#include "desktop/render/texture/c_texture.h"

// Keeps the hook lists, created on first use, and runs the frame that notifies them around drawing
// the tree, with queued calls last.
GUIDrawCallbacks& guiBeforeDrawCallbacks() {
  static GUIDrawCallbacks list;
  return list;
}

GUIDrawCallbacks& guiAfterDrawCallbacks() {
  static GUIDrawCallbacks list;
  return list;
}

void AppGUIRoot::invalidate() {
  if (dirty) return;
  dirty = true;
  if (guiServices().postRedisplay) guiServices().postRedisplay();
}

void AppGUIRoot::draw() {
  // Cleared first, so an invalidate during the frame asks for another one instead of returning
  // early.
  dirty = false;
  CTexture::loadPending(1);
  for (const FontSizeEntry& e : FontSizeRegistry::entries())
    if (*e.fontSlot) (*e.fontSlot)->frameTick();
  guiBeforeDrawCallbacks().notify();
  GUIRoot::draw();
  guiAfterDrawCallbacks().notify();
  guiRunCalls();
  // Each frame loads just one texture, so the rest need further frames.
  if (CTexture::pendingCount() > 0) invalidate();
}
