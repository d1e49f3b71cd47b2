// desktop/gui/core/app_gui_root.h - AppGUIRoot, the application's root control: redisplay requests and the per-frame housekeeping.
//
// `dirty` doubles as the mark that a redisplay was asked for, so any number
// of invalidations in one frame ask the platform once.
#pragma once

#include "desktop/gui/core/gui_root.h"

class AppGUIRoot : public GUIRoot {
 public:
  using GUIRoot::GUIRoot;

  void invalidate() override;
  // One texture load, font preparation, the draw hooks around the root's
  // draw (guiBeforeDrawCallbacks, process_hooks.h), the deferred calls; asks for another frame while textures wait.
  void draw() override;
};
