// desktop/app/gui_recording.cpp - GUIRecording: the rows of each entry.
#include "desktop/app/gui_recording.h"

#include "desktop/app/gui_event_target.h"
#include "desktop/app/gui_replay.h"
#include "desktop/base/app_clock.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include "foundation/platform/clock.h"
#include "foundation/text/string_printf.h"
#include <cstring>

namespace {

// Each argument brings its own leading tab, so the result is appended straight to a row's text;
// when first reaches argc the text is empty.
std::string argumentFields(int argc, char** argv, int first) {
  std::string text;
  for (int i = first; i < argc; i++) {
    text += '\t';
    text += argv[i];
  }
  return text;
}

}  // namespace

std::string formatScreenFields(const GUIScreen& s) {
  return stringPrintf("%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d", s.width, s.height, s.dpi, s.safeX, s.safeY, s.safeWidth,
                  s.safeHeight, s.extra, s.orientation);
}

// Function statics go in the reverse order of their making, so the recording closes its file while
// the replay and the target it refers to still exist.
GUIRecording& guiRecording() {
  static GUIEventTarget gui;
  static GUIReplay replay(gui);
  static GUIRecording recording(replay, gui);
  return recording;
}

GUIRecording::GUIRecording(GUIReplay& r, GUIEventTarget& target) : replay(r), gui(target) {}

GUIRecording::~GUIRecording() { stopRecording(); }

// The recording must start before the replay sees the arguments: replay.earlyInit can shift argv
// and already sends rows to the GUI. The "early" row therefore holds the full list, program name
// first.
void GUIRecording::earlyInit(int argc, char** argv) {
  logPrintf("GUIRecording", "earlyInit", LOG_INFO, "parsing arguments...");
  static const char prefix[] = "-record=";
  for (int i = 1; i < argc; i++)
    if (std::strncmp(argv[i], prefix, sizeof prefix - 1) == 0) {
      const char* path = argv[i] + sizeof prefix - 1;
      startRecording(Vfopen(path, "w"), path);
      // Only the first "-record=" counts, even when its file could not be opened.
      break;
    }
  if (isRecording()) writeRow("early" + argumentFields(argc, argv, 0));
  replay.earlyInit(argc, argv);
}

void GUIRecording::init(const GUIScreen& screen, int argc, char** argv) {
  if (isRecording()) writeRow("init\t" + formatScreenFields(screen) + argumentFields(argc, argv, 0));
  replay.init(screen, argc, argv);
}

void GUIRecording::resize(const GUIScreen& screen) {
  if (isRecording()) writeRow("resize\t" + formatScreenFields(screen));
  replay.resize(screen);
}

// The row is written before the call goes on, so the clock is already pinned to the row's time
// when the GUI draws. The other entries keep the same order.
bool GUIRecording::render(double now) {
  if (isRecording()) writeRow("render");
  return replay.render(now);
}

double GUIRecording::waitForFrame(double now) { return replay.waitForFrame(now); }

bool GUIRecording::isReplaying() const { return replay.isRunning(); }

int GUIRecording::idle() {
  if (isRecording()) writeRow("idle");
  return replay.idle();
}

bool GUIRecording::keyPressed(int key, int modifiers) {
  if (isRecording()) writeRow(stringPrintf("key\t%d\t%d", key, modifiers));
  return gui.key(key, modifiers);
}

// One call with n events becomes n rows; a replay sends each of them as a call of its own with one
// event.
void GUIRecording::writePointerRows(const char* name, int n, const GUIPointerEvent* events) {
  if (!isRecording()) return;
  pinClock();  // the rows of one call share their time stamp
  for (int i = 0; i < n; i++) {
    const GUIPointerEvent& e = events[i];
    // %g keeps six significant digits, so an x of 1234.567 is written as 1234.57.
    writeStampedRow(stringPrintf("%s\t%g\t%g\t%lu\t%d\t%g\t%d", name, double(e.x), double(e.y), (unsigned long)e.id, e.type,
                      double(e.pressure), e.button));
  }
}

int GUIRecording::pointerBegin(int n, const GUIPointerEvent* events) {
  writePointerRows("begin", n, events);
  return replay.pointerBegin(n, events);
}
int GUIRecording::pointerMoved(int n, const GUIPointerEvent* events) {
  writePointerRows("move", n, events);
  return replay.pointerMoved(n, events);
}
int GUIRecording::pointerEnded(int n, const GUIPointerEvent* events) {
  writePointerRows("end", n, events);
  return replay.pointerEnded(n, events);
}

void GUIRecording::pinClock() { setAppTime(roundEventTime(getSystemWallTime())); }

void GUIRecording::writeRow(const std::string& text) {
  pinClock();
  writeStampedRow(text);
}

// The difference of two rounded times can fall slightly off the 0.1 ms grid, so it is rounded
// again. The replay adds the start back and rounds once more.
void GUIRecording::writeStampedRow(const std::string& text) {
  file->printf("%10.4f\t%s\n", roundEventTime(appTime() - start), text.c_str());
}

// An earlier recording is closed first, even when the new file is null. On success the object owns
// the file, and stopRecording deletes it.
bool GUIRecording::startRecording(VirtFILE* recordingFile, const char* path) {
  stopRecording();
  if (!recordingFile) {
    logPrintf("GUIRecording", "startRecording", LOG_ERROR, "Could not write '%s'", path);
    return false;
  }
  file = recordingFile;
  logPrintf("GUIReplay", "startRecording", LOG_INFO, "recording started (%s)", file->VgetPath());
  file->printf("#time\tevent\tx\ty\tid\ttype\tpressure\tbutton\n");
  start = roundEventTime(getSystemWallTime());
  setAppTime(start);
  // The replay makes the same call after setting its clock from "start_time"; keep the two
  // sequences alike.
  appElapsedTime();
  // writeRow would pin the clock anew and could stamp this row later than 0.
  writeStampedRow(stringPrintf("start_time\t%10.4f", start));
  return true;
}

// Does nothing without a file, so startRecording and the destructor can call it at any time.
void GUIRecording::stopRecording() {
  if (!file) return;
  // Copied while the file is still open, because the error message comes after the close.
  const std::string path = file->VgetPath() ? file->VgetPath() : "";
  // A recording cut short by a full disk must not look complete.
  if (file->Vclose() != 0)
    logPrintf("GUIRecording", "stopRecording", LOG_ERROR, "Could not write '%s'", path.c_str());
  delete file;
  file = nullptr;
  logPrintf("GUIRecording", "stopRecording", LOG_INFO, "recording finished");
  // The offset needs the pinned time, so appTime is read before the -1 gives the pin up.
  setAppTimeOffset(getSystemWallTime() - appTime());
  setAppTime(-1);
}
