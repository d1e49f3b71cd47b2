// desktop/app/gui_recording.h - GUIRecording, writing every call of the front end to the GUI into a timed event file.
//
// Started by "-record=FILE" among the program's arguments. Each entry writes
// its row, then passes the call on through the replay (which drops live
// input while it replays a file). Before each row the application clock is
// pinned to the system's wall clock rounded to 0.1 ms, so the recorded run
// and its replay see the same clock values.
//
// File: a comment line "#time\tevent\tx\ty\tid\ttype\tpressure\tbutton",
// then rows "%10.4f\tNAME\tFIELDS..." stamped with seconds since the start:
// "start_time" (stamped 0, with the absolute start), "early" (the program's
// arguments), "init" (nine screen numbers and the arguments left by GLUT),
// then "render" and "idle" rows among "begin", "move", "end", "resize" and
// "key" rows.
#pragma once

#include "desktop/gui/core/gui_pointer_event.h"
#include "desktop/gui/core/gui_screen.h"
#include <string>

class GUIEventTarget;
class GUIReplay;
class VirtFILE;

class GUIRecording {
 public:
  GUIRecording(GUIReplay& replay, GUIEventTarget& gui);
  ~GUIRecording();
  GUIRecording(const GUIRecording&) = delete;
  GUIRecording& operator=(const GUIRecording&) = delete;

  // Starts recording to the first "-record=" argument (from argv[1] on).
  void earlyInit(int argc, char** argv);
  void init(const GUIScreen& screen, int argc, char** argv);
  void resize(const GUIScreen& screen);
  // now: wall-clock seconds, by which a replay paces its frames; false when
  // a replay's frame ended without a render.
  bool render(double now);
  int idle();
  // Not filtered by the replay: goes straight to the GUI.
  bool keyPressed(int key, int modifiers);
  int pointerBegin(int n, const GUIPointerEvent* events);
  int pointerMoved(int n, const GUIPointerEvent* events);
  int pointerEnded(int n, const GUIPointerEvent* events);

  // Takes the file (null: it could not be opened, which is reported with path).
  bool startRecording(VirtFILE* file, const char* path);
  // Closes the file and lets the clock follow the wall clock again.
  void stopRecording();
  bool isRecording() const { return file != nullptr; }

  // Not recorded: what a replay's frame is still to wait (GUIReplay::waitForFrame), and whether one runs.
  double waitForFrame(double now);
  bool isReplaying() const;

 private:
  // Sets the application clock to the system's wall clock, rounded.
  void pinClock();
  // Pins the clock, then writes the row.
  void writeRow(const std::string& text);
  // The time stamp of the application clock, a tab, the text and a line feed.
  void writeStampedRow(const std::string& text);
  void writePointerRows(const char* name, int n, const GUIPointerEvent* events);

  GUIReplay& replay;
  GUIEventTarget& gui;
  VirtFILE* file = nullptr;
  double start = 0;
};

// The program's one recording, over its one replay, both sending to the GUI
// layer; made on first use. The front end hands every call to the GUI here.
GUIRecording& guiRecording();

// The nine screen numbers of a row, tab-separated (the navigation mode is not written).
std::string formatScreenFields(const GUIScreen& screen);
