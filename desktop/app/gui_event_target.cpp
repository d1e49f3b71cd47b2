// desktop/app/gui_event_target.cpp - GUIEventTarget: straight to the GUI layer.
#include "desktop/app/gui_event_target.h"

#include "desktop/app/app_shell.h"
#include "desktop/gui/core/gui_entry_points.h"

// Forwards every platform event unchanged to the GUI's free functions and returns their answers as
// they are. It keeps no state, and since all methods are virtual a subclass can redirect single
// calls and inherit the rest.
void GUIEventTarget::earlyInit(int argc, char** argv) { guiEarlyInit(argc, argv); }
void GUIEventTarget::init(const GUIScreen& screen, int argc, char** argv) { guiInit(screen, argc, argv); }
void GUIEventTarget::resize(const GUIScreen& screen) { guiResize(screen); }
void GUIEventTarget::render() { guiRender(); }
int GUIEventTarget::idle() { return guiIdle(); }
bool GUIEventTarget::key(int key, int modifiers) { return guiKey(key, modifiers); }
int GUIEventTarget::pointerBegin(int n, const GUIPointerEvent* events) { return guiPointerBegin(n, events); }
int GUIEventTarget::pointerMoved(int n, const GUIPointerEvent* events) { return guiPointerMoved(n, events); }
int GUIEventTarget::pointerEnded(int n, const GUIPointerEvent* events) { return guiPointerEnded(n, events); }
int GUIEventTarget::pointerCancelled(int n, const GUIPointerEvent* events) { return guiPointerCancelled(n, events); }
// The one call that goes to the application shell and not to the GUI layer.
void GUIEventTarget::leaveMainLoop() { appLeaveMainLoop(); }
