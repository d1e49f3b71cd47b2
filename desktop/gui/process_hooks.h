// desktop/gui/process_hooks.h - the process-wide pointers and hooks of desktop/gui, each with who sets it and when.
//
// Declared here: what the application puts into the toolkit beyond its
// service table. Kept beside their code and only named here:
// - guiServices() (core/gui_services.h), the shell's services and the
//   application's hooks, among them soundHook: the shell fills its entries at
//   start-up (appInstallPlatformServices), the application its hooks before
//   guiInit, tests with recorders;
// - the screen scale (core/gui_screen_scale.h): guiSetScreenScale, by the
//   entry points at start-up and on every resize, which also sets
//   guiDefaultTextSize among the shared sizes and times (core/gui_settings.h);
// - the GUI time (core/gui_time.h): guiUpdateTime, at the start of every draw
//   and pointer entry;
// - made on first use and set by no one: the call queues, the clip stack, the
//   bright default menu style and the blocking tooltip record.
#pragma once

#include "desktop/base/callback_base.h"
#include "desktop/base/callback_list.h"

class GUIButton;
class SGFont;

// Per-frame hooks the application adds, told by AppGUIRoot before and after the root draws.
using GUIDrawCallbacks = tasks::CallbackList<tasks::CallbackBaseNoArg>;
GUIDrawCallbacks& guiBeforeDrawCallbacks();
GUIDrawCallbacks& guiAfterDrawCallbacks();

// The application's title and small text fonts: the shell registers the slots
// in the FontSizeRegistry at start-up; null until then, and callers use the
// default GUI font.
extern SGFont* guiTitleFont;      // bold, 0.28 cm
extern SGFont* guiSmallTextFont;  // 0.22 cm

// () → a new button; the caller gets its one reference.
using GUIMessageButtonFactory = GUIButton* (*)();
// Makes every message-window button (defaultMessageButton until the shell puts
// its own in place at start-up). GUI thread only.
extern GUIMessageButtonFactory messageButtonFactory;
