// desktop/app/app_lifecycle.h - the application's hooks: start-up in one fixed order, one frame's work, pause and shutdown.
//
// appInit creates every application object the program has, each step after
// the one before: sound, the command-line interface and row format, the
// creature selection, lighting, the simulator, the camera, the scene (world,
// creatures, particles), the creature sounds, the interface's script
// objects, the show manager, the ini script "VN.ini", the screen
// (app_screen.h), the script GUI, then
// init() of the ini script and the program's arguments, the worker and the
// job queue. appShutdown deletes each object before what it uses: the script
// GUI before the screen and the show manager, the sounds before the world they watch, the
// scene and the show manager before the simulator. Everything lives from
// appInit to appShutdown, on the GUI thread; only the main-thread queue is
// shared with the worker.
//
// appIdle (app_idle.h) runs each frame over the objects startFrames hands it,
// the job queue among its frame callbacks; the display object's key handling
// is the appKey hook.
#pragma once

#include "foundation/containers/callback_list.h"
#include <string>

class AppFilesystem;
class AppScreen;
class CommandLineInterface;
class GLDisplay;
class PacingClock;
class ScriptGUI;
class Sharing;
class ShowManager;
class Simulator;
namespace ShoppingUI {
class Agent;
}

// The two callback lists of the application's life: started fires at the
// end of appInit, quit first in appShutdown.
struct AppLifeCycle {
  CallbackList started;
  CallbackList quit;
};
AppLifeCycle& appLifeCycle();

// The hooks (guiServices() gets them from installAppLifecycle).
void appEarlyInit();
void appSetupResources();
void appInit();
void appShutdown();
// The text becomes the show property openfilename; the show's
// "onAppOpenFile" runs when it defines one.
void appOpenFile(const std::string& text);
void appPause();
void appResume();
void appSetSoundSuspended(bool suspended);
void appLowMemory();

// Fills the application hooks of guiServices() and the services that exist
// (sound clips).
void installAppLifecycle();

// Hands the text to the command-line interface as one line, runs it, then
// prints the interface's pending output lines to standard output.
void appRunCommandLine(const std::string& text);
// The arguments after the program name, in order: "-f" with a file name
// runs the file as one command line; "-q" stops them and the result is the
// exit status the caller ends with: 1 when a command logged an error, else
// 0; "-f" with a digit (the frame option) and every other "-" argument are
// skipped; any other argument runs as a command line. -1: no "-q", go on.
int appRunArguments(int argc, char** argv);

// The application's home and resources directories; a program may set
// their default choice before appSetupResources.
AppFilesystem& appFilesystem();
// The clock of the frame loop's pacing from the next appInit on (null: the
// wall clock); a test gives one whose time it moves itself. Not owned.
void appSetPacingClock(PacingClock* clock);
// Null outside appInit .. appShutdown.
Simulator* appSimulator();
CommandLineInterface* appCommandLine();
ShowManager* appShowManager();
ScriptGUI* appScriptGUI();
Sharing* appSharing();
// Also null without a GUI root.
AppScreen* appScreen();
// The store agent (null outside appInit .. appShutdown).
ShoppingUI::Agent* appStoreAgent();
// The display object (null outside appInit .. appShutdown).
GLDisplay* appDisplay();
