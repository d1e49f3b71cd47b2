// desktop/app/app_shell.h - the shell's GLUT display and keyboard callbacks and the platform services it gives the GUI.
#pragma once

// Reads "-p"n (0: never sleep when idle) from the command line.
void appReadOptions(int argc, char** argv);
// Wakes from the idle sleep, installs the input callbacks once, advances a
// fixed time step, renders through guiRender, runs the frame hook
// (process_hooks.h) and shows the frame.
void appDisplayCallback();
// Latin-1 bytes (outside a UTF-8 locale) reach the GUI as their UTF-8 bytes.
void appKeyboardCallback(unsigned char key, int x, int y);
// The same for one byte; whether the GUI took it.
bool appTypeKey(unsigned char key);
// glutPostRedisplay, noted in glutInputState().redisplayAsked, unless the main loop has been left.
void appPostRedisplay();
// Flips fullScreen: the whole screen, or back to a window of half the screen's size.
void appToggleFullScreen(bool& fullScreen, int screenWidth, int screenHeight);
// Records that the main loop is left, then leaves it.
void appLeaveMainLoop();
bool appMainLoopLeft();
// Without a file system installed, installs the built-in files in front of
// the disk; the front end does it first, so the event recording and replay
// files given on the command line open.
void appInstallFileSystem();
// The shell's resource set-up (part of the appSetupResources hook): textures are
// found in APP_TEXTURE_DIRECTORY, the program's own first; appInstallFileSystem. The
// model cache reads .pm files from APP_MODEL_DIRECTORY (the reader is its
// one loader) and remembers the names that failed.
void appSetupShellResources();
constexpr const char* APP_MODEL_DIRECTORY = "meshes/";
// Fills the GUI's service table with the entries above (the application hooks stay as they are).
void appInstallPlatformServices();
