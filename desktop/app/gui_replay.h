// desktop/app/gui_replay.h - GUIReplay, feeding a recorded GUI event file back to the GUI at the recorded application times.
//
// Started by "-replay=FILE[,speed=X][,finish=continue|quit]" among the
// program's arguments. While a replay runs, the live pointer, idle, init and
// resize calls are dropped (keys still pass), and each display sends the
// file's events up to and including the next "render" row. The application
// clock is set to each event's time stamp (rounded to 0.1 ms) plus the start,
// so the replayed run sees the recorded clock. At the end of the file the
// replay stops and live input goes on, or the main loop ends (finish=quit).
//
// Pacing: the "render" rows keep their recorded spacing times the pace (1 /
// speed; 0: no waiting). The replay never sleeps: waitForFrame sends the rows
// before the next "render" and says how long its frame is still to wait, so
// the front end's loop goes on meanwhile. A wait is at most MAX_WAIT seconds,
// whatever gap a damaged file holds.
//
// File rows: time stamp, event name, the event's fields, separated by tabs;
// lines beginning with "#" are comments (see GUIRecording). A row with a zero
// byte, or a time stamp that is no number of 0 .. MAX_TIME_STAMP seconds, is
// reported and skipped; a line longer than MAX_ROW_BYTES ends the replay (a
// file of no line ends, such as a device, would never end otherwise).
#pragma once

#include "desktop/gui/core/gui_pointer_event.h"
#include "desktop/gui/core/gui_screen.h"
#include <list>
#include <string>
#include <vector>

class GUIEventTarget;
class VirtFILE;

class GUIReplay {
 public:
  // ORDER REPLAY_EVENTS: the index is the kind code.
  enum Kind { UNKNOWN, RENDER, IDLE, EARLY, INIT, RESIZE, BEGIN, END, MOVE, CANCEL, KEY, START_TIME, KIND_COUNT };
  static const char* const EVENT_NAMES[KIND_COUNT];
  // Arguments kept for the GUI from "early" and "init" rows, for the whole run.
  static constexpr int MAX_KEPT_ARGUMENTS = 100;
  static constexpr double MAX_WAIT = 5;           // seconds of waiting for one frame
  static constexpr double MAX_TIME_STAMP = 1e7;   // seconds since the start: four months
  static constexpr double MAX_START_TIME = 1e10;  // the recording's start, seconds of wall-clock time
  static constexpr size_t MAX_ROW_BYTES = 64 * 1024;

  explicit GUIReplay(GUIEventTarget& gui);
  ~GUIReplay();
  GUIReplay(const GUIReplay&) = delete;
  GUIReplay& operator=(const GUIReplay&) = delete;

  // Looks for "-replay=" from argv[1] on and starts the first file that
  // opens, playing its rows up to the "early" one; arguments naming a file
  // that does not open are taken out of argv (argc stays, the last places
  // become empty texts). Without a replay, passes the arguments on.
  void earlyInit(int argc, char** argv);
  // Passed on unless a replay runs.
  void init(const GUIScreen& screen, int argc, char** argv);
  void resize(const GUIScreen& screen);
  int idle();
  int pointerBegin(int n, const GUIPointerEvent* events);
  int pointerMoved(int n, const GUIPointerEvent* events);
  int pointerEnded(int n, const GUIPointerEvent* events);
  // During a replay: sends the rows before the next "render" (once per
  // frame) and returns the seconds from now (wall-clock time) until that
  // render is due; 0 when it is, when the frame ended without one, or without
  // a replay.
  double waitForFrame(double now);
  // Without a replay: the GUI's render. During a replay: the rows up to the
  // next "render" are sent at once, due or not; false when the frame ended
  // without a render (nothing was drawn).
  bool render(double now);

  // Takes the file (null: none); true when a replay now runs.
  bool startReplay(VirtFILE* file);
  void stopReplay();
  // The next row into the current event; false at the end, at an empty line or at an unknown event.
  bool readEvent();
  void sendEvent();

  bool isRunning() const { return file != nullptr; }
  bool quitsAtEnd() const { return finish == QUIT; }
  float getPace() const { return pace; }

 private:
  enum Finish { CONTINUE, QUIT };
  // Reads the "speed=" and "finish=" parts of one option.
  void parseSettings(const std::vector<std::string>& parts);
  // The fields from `first` on, as a vector of C strings that lives as long as this object.
  char** keepArguments(size_t first, int& count);
  // Sends the rows before the next "render" unless this frame's were sent.
  void readFrame(double now);
  // When the pending render is due: its recorded gap after the last one, times the pace.
  double dueTime(double now) const;
  bool readScreen(GUIScreen& screen);
  bool readPointer(GUIPointerEvent& event);

  GUIEventTarget& gui;
  std::vector<std::string> fields;
  int kind = UNKNOWN;
  double time = 0;  // the current row's stamp
  VirtFILE* file = nullptr;
  int row = 0;  // lines read, for messages
  double start = 0;
  double lastReal = -1;        // wall-clock time the last render was due at; -1 before the first
  double lastEventTime = 0;    // the last render's stamp
  bool renderPending = false;  // the frame's rows are sent, its render row waits
  double renderDue = 0;
  bool frameEnded = false;     // the frame's rows are sent and it has no render
  Finish finish = CONTINUE;
  float pace = 1;
  std::list<std::string> keptTexts;        // stable addresses
  std::list<std::vector<char*>> keptVectors;
  int keptCount = 0;
};

// floor(t * 10000 + 0.5) / 10000: the 0.1 ms grid of recorded times.
double roundEventTime(double t);
