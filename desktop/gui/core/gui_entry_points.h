// desktop/gui/core/gui_entry_points.h - the plain functions the platform shell drives the GUI with.
//
// The toolkit owns neither the window nor the main loop: the shell calls
// these once per event or redraw, on its main-loop thread with the GL
// context current. Every start-up step is driven by guiRender: state 1
// (resources) -> 2 (waiting for a usable size, then the GL tests) -> 3
// (root made, application initialised) -> 0 running; guiShutdown goes back
// to 1. The application is reached through guiServices().
#pragma once

#include "desktop/gui/core/gui_pointer_event.h"
#include "desktop/gui/core/gui_screen.h"
#include <cstdint>
#include <string>

class GUIRoot;

void guiEarlyInit(int argc, char** argv);
void guiInit(const GUIScreen& screen, int argc, char** argv);
// Applied at once when running. Before that it replaces the start-up screen,
// or, once the root is being made, is applied when the GUI runs.
void guiResize(const GUIScreen& screen);
void guiApplyResize(const GUIScreen& screen);
void guiRender();
// The application's idle work when running; the start-up state.
int guiIdle();
// Whether a render now would change anything: a start-up step that can
// run, the splash, a control that asked to be redrawn, a queued call that
// is due. While it is false the shell need not render.
bool guiWantsFrame();
// True when handled, or when an unhandled Escape left the main loop.
bool guiKey(int key, int modifiers);
// Nothing (0) before the root exists.
int guiPointerBegin(int n, const GUIPointerEvent* events);
int guiPointerMoved(int n, const GUIPointerEvent* events);
int guiPointerEnded(int n, const GUIPointerEvent* events);
int guiPointerCancelled(int n, const GUIPointerEvent* events);
void guiShutdown();

// Hands the text to the application's appOpenFile at the next redraw; a newer text replaces it.
void guiScheduleScript(const std::string& text);
bool guiIsVRAvailable();
// The colour each frame starts from (0xAARRGGBB); back to GUI_CLEAR_COLOR at shutdown.
void guiSetClearColor(uint32_t argb);
uint32_t guiClearColor();

// State for the shell and tests.
int guiStartupState();
GUIRoot* guiAppRoot();
// Replaces the application root (one reference taken, the previous one released); appInit may call it.
void guiSetAppRoot(GUIRoot* root);
const GUIScreen& guiCurrentScreen();
const GUIScreen& guiUprightCurrentScreen();
const char* const* guiArgv();
int guiArgc();

constexpr unsigned GUI_CLEAR_COLOR = 0xffaaaaaa;
constexpr int GUI_MIN_SCREEN_SIDE = 100;
