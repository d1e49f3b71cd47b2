// desktop/app/gui_replay.cpp - GUIReplay: reading rows, pacing them and sending them to the GUI.
#include "desktop/app/gui_replay.h"

#include "desktop/app/gui_event_target.h"
#include "desktop/base/app_clock.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"
#include "foundation/log/log.h"
#include "foundation/platform/clock.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

// The index is the kind, so a new event goes to the same place here and in the enum. readEvent
// searches from 1 on and never matches "(unknown)".
const char* const GUIReplay::EVENT_NAMES[KIND_COUNT] = {  // ORDER REPLAY_EVENTS
    "(unknown)", "render", "idle", "early", "init", "resize", "begin", "end", "move", "cancel", "key", "start_time"};

// Rounds to the nearest step: 1.23456 gives floor(12346.1) / 10000 = 1.2346.
double roundEventTime(double t) { return std::floor(t * 10000 + 0.5) / 10000; }

namespace {

// Empty parts are kept, and an empty text gives one empty part, so parts[0] exists for every
// input.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

enum class LineRead { LINE, END, TOO_LONG };

// One line without its ending, zero bytes and all; at most `most` bytes.
LineRead nextLine(VirtFILE* file, std::string& line, size_t most) {
  line.clear();
  int c;
  while ((c = file->Vgetc()) != -1 && c != '\n') {
    // Tested before the byte is added: a line of exactly `most` bytes still passes when its line
    // feed follows.
    if (line.size() == most) return LineRead::TOO_LONG;
    line.push_back(static_cast<char>(c));
  }
  // A last line without a line feed is still returned; the call after it reports END.
  if (c == -1 && line.empty()) return LineRead::END;
  while (!line.empty() && line.back() == '\r') line.pop_back();
  return LineRead::LINE;
}

// Text without a number gives 0. The clamp matters where long has 64 bits: "3000000000" becomes
// 2147483647 instead of wrapping.
int toInt(const std::string& text) {
  return int(std::clamp(std::strtol(text.c_str(), nullptr, 10), long(INT32_MIN), long(INT32_MAX)));
}
double toDouble(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
// A time of 0 .. most seconds (nan and inf are not).
bool isTime(double t, double most) { return t >= 0 && t <= most; }
// Out-of-range numbers of a damaged file are clamped: converting them would be undefined.
float toFloat(double value) { return std::isnan(value) ? float(value) : float(std::clamp(value, -double(FLT_MAX), double(FLT_MAX))); }

// A render this late is not made up by shorter gaps afterwards; a smaller
// lateness is (so the front end's sleeps do not add up).
constexpr double LATE_SLACK = 0.1;

// argv holds pointers to writable char, so a string literal would not do; all emptied places share
// this one byte.
char emptyArgument[1] = "";

}  // namespace

GUIReplay::GUIReplay(GUIEventTarget& target) : gui(target) {}

// Only frees the file; unlike stopReplay it leaves the clock and the main loop alone.
GUIReplay::~GUIReplay() { delete file; }

// parts[0] is the file name, so the options start at 1.
void GUIReplay::parseSettings(const std::vector<std::string>& parts) {
  for (size_t i = 1; i < parts.size(); i++) {
    std::vector<std::string> keyValue = split(parts[i], '=');
    if (keyValue.size() < 2) {
      logPrintf("GUIReplay", "earlyInit", LOG_WARN, "unrecognized option: %s", parts[i].c_str());
    } else if (keyValue[0] == "finish") {
      if (keyValue[1] == "continue")
        finish = CONTINUE;
      else if (keyValue[1] == "quit")
        finish = QUIT;
      else
        logPrintf("GUIReplay", "earlyInit", LOG_WARN, "unrecognized finish option: %s", keyValue[1].c_str());
    } else if (keyValue[0] == "speed") {
      const double speed = toDouble(keyValue[1]);
      // speed=2 gives a pace of 0.5, halving the gaps. A tiny speed makes 1 / speed huge, and
      // toFloat limits it to the float range.
      pace = speed > 0 ? toFloat(1 / speed) : toFloat(speed);  // not positive: no waiting
    } else {
      logPrintf("GUIReplay", "earlyInit", LOG_WARN, "unrecognized option: %s", parts[i].c_str());
    }
  }
}

// After a removal i stays, since the next argument has moved into its place: "prog -replay=a -x"
// with no file a becomes "prog -x" and an empty text. Once a replay starts, the live arguments are
// not passed on; the GUI gets those of the "early" row.
void GUIReplay::earlyInit(int argc, char** argv) {
  static const char prefix[] = "-replay=";
  for (int i = 1; i < argc;) {
    if (std::strncmp(argv[i], prefix, sizeof prefix - 1) != 0) {
      i++;
      continue;
    }
    std::vector<std::string> parts = split(argv[i] + sizeof prefix - 1, ',');
    parseSettings(parts);
    if (startReplay(Vfopen(parts[0].c_str(), "r"))) {
      // Rows of other kinds before "early" are read but not sent.
      while (readEvent()) {
        if (kind == START_TIME) sendEvent();
        if (kind == EARLY) {
          sendEvent();
          break;
        }
      }
      return;
    }
    // A file that does not open is dropped; the argument moved into its place is looked at next.
    for (int j = i; j + 1 < argc; j++) argv[j] = argv[j + 1];
    argv[argc - 1] = emptyArgument;
  }
  gui.earlyInit(argc, argv);
}

void GUIReplay::init(const GUIScreen& screen, int argc, char** argv) {
  if (!isRunning()) gui.init(screen, argc, argv);
}
void GUIReplay::resize(const GUIScreen& screen) {
  if (!isRunning()) gui.resize(screen);
}
int GUIReplay::idle() { return isRunning() ? 0 : gui.idle(); }
int GUIReplay::pointerBegin(int n, const GUIPointerEvent* events) {
  return isRunning() ? 0 : gui.pointerBegin(n, events);
}
int GUIReplay::pointerMoved(int n, const GUIPointerEvent* events) {
  return isRunning() ? 0 : gui.pointerMoved(n, events);
}
int GUIReplay::pointerEnded(int n, const GUIPointerEvent* events) {
  return isRunning() ? 0 : gui.pointerEnded(n, events);
}

// Without waiting, or before the first render, the frame is due now. Otherwise, with the last
// render due at 100 and stamped 2.0, a row stamped 2.5 at pace 0.5 is due at 100.25.
double GUIReplay::dueTime(double now) const {
  if (pace <= 0 || lastReal < 0) return now;
  return std::min(lastReal + (time - lastEventTime) * double(pace), now + MAX_WAIT);
}

// The two flags make repeated calls harmless: the front end may ask for the wait many times per
// frame, and reading again would overwrite the held "render" row. That row stays in kind, fields
// and time until render sends it.
void GUIReplay::readFrame(double now) {
  if (renderPending || frameEnded) return;
  while (readEvent()) {
    if (kind == RENDER) {
      renderPending = true;
      renderDue = dueTime(now);
      return;
    }
    sendEvent();
  }
  // Reached at an empty line, an unknown event or the end of the file.
  frameEnded = true;
}

double GUIReplay::waitForFrame(double now) {
  if (!isRunning()) return 0;
  readFrame(now);
  // Clamped again: renderDue - now can exceed MAX_WAIT by a rounding when now is large.
  return renderPending ? std::clamp(renderDue - now, 0.0, MAX_WAIT) : 0;
}

bool GUIReplay::render(double now) {
  if (!isRunning()) {
    gui.render();
    return true;
  }
  // Does nothing if waitForFrame has already read this frame; otherwise the rows are sent here.
  readFrame(now);
  frameEnded = false;
  if (!renderPending) return false;
  renderPending = false;
  // The next gap counts from the due time, not the drawing time: due at 10.0 and drawn at 10.05, a
  // gap of 0.1 leads to 10.1. Drawn at 10.3, it is over the slack, so the count restarts there and
  // leads to 10.4.
  lastReal = now - renderDue > LATE_SLACK ? now : renderDue;
  lastEventTime = time;
  sendEvent();
  return true;
}

// Owns the file from here on and deletes an earlier one. The start is the current application time
// until a "start_time" row replaces it.
bool GUIReplay::startReplay(VirtFILE* replayFile) {
  delete file;
  file = replayFile;
  start = appTime();
  lastEventTime = 0;
  lastReal = -1;
  row = 0;
  renderPending = frameEnded = false;
  if (file) logPrintf("GUIReplay", "startReplay", LOG_INFO, "replay started (%s)", file->VgetPath());
  return isRunning();
}

// Called by readEvent when the file ends or a row is too long. The offset is taken before -1
// releases the clock, and leaving the main loop comes last, when the replay is already closed.
void GUIReplay::stopReplay() {
  delete file;
  file = nullptr;
  renderPending = frameEnded = false;
  setAppTimeOffset(getSystemWallTime() - appTime());
  setAppTime(-1);
  logPrintf("GUIReplay", "stopReplay", LOG_INFO, "replay finished");
  if (finish == QUIT) gui.leaveMainLoop();
}

bool GUIReplay::readEvent() {
  if (!file) return false;
  kind = UNKNOWN;
  std::string line;
  for (;;) {
    const LineRead read = nextLine(file, line, MAX_ROW_BYTES);
    // Comments and skipped lines count too, so messages give the line's place in the file.
    row++;
    if (read == LineRead::TOO_LONG)
      logPrintf("GUIReplay", "readEvent", LOG_ERROR, "row %d is longer than %zu bytes: the replay ends", row,
                MAX_ROW_BYTES);
    if (read != LineRead::LINE) {
      stopReplay();
      return false;
    }
    if (line.empty()) return false;  // ends this frame's events
    if (line[0] == '#') continue;
    // Arguments and numbers are later read as C strings, which would end at the zero byte.
    if (line.find('\0') != std::string::npos) {
      logPrintf("GUIReplay", "readEvent", LOG_ERROR, "row %d holds a zero byte (skipped)", row);
      continue;
    }
    fields = split(line, '\t');
    if (fields.size() < 2) continue;
    for (int k = UNKNOWN + 1; k < KIND_COUNT; k++)
      if (fields[1] == EVENT_NAMES[k]) kind = k;
    if (kind == UNKNOWN) {
      // Returning false also ends the frame, so the rows after this one wait for the next.
      logPrintf("GUIReplay", "sendEvent", LOG_ERROR, "unknown event '%s'", fields[1].c_str());
      return false;
    }
    time = toDouble(fields[0]);
    if (isTime(time, MAX_TIME_STAMP)) return true;
    logPrintf("GUIReplay", "readEvent", LOG_ERROR, "row %d: time stamp '%s' is not 0 .. %g seconds (skipped)", row,
              fields[0].c_str(), MAX_TIME_STAMP);
    // The search above sets kind only on a match. Without this reset, an unknown name in the next
    // row would pass as the kind of the skipped one.
    kind = UNKNOWN;
  }
}

// The GUI gets pointers into these texts, so they are copied out of fields, which the next row
// overwrites. Lists never move their elements as they grow, whereas strings in a growing vector
// would. The limit counts "early" and "init" rows together.
char** GUIReplay::keepArguments(size_t first, int& count) {
  std::vector<char*>& argv = keptVectors.emplace_back();
  for (size_t i = first; i < fields.size(); i++) {
    if (keptCount == MAX_KEPT_ARGUMENTS) {
      logPrintf("GUIReplay", "sendEvent", LOG_WARN, "more than %d replayed arguments; the rest are dropped",
                MAX_KEPT_ARGUMENTS);
      break;
    }
    argv.push_back(keptTexts.emplace_back(fields[i]).data());
    keptCount++;
  }
  count = int(argv.size());
  // argv ends with a null pointer that count leaves out.
  argv.push_back(nullptr);
  return argv.data();
}

bool GUIReplay::readScreen(GUIScreen& screen) {
  // Time stamp, name and nine numbers make 11 fields; the arguments of "init" follow from index
  // 11.
  if (fields.size() < 11) {
    logPrintf("GUIReplay", "sendEvent", LOG_ERROR, "not enough data for GUIScreen in %s", fields[1].c_str());
    return false;
  }
  int32_t* values[9] = {&screen.width, &screen.height, &screen.dpi, &screen.safeX, &screen.safeY,
                        &screen.safeWidth, &screen.safeHeight, &screen.extra, &screen.orientation};
  // The order must match formatScreenFields. On a false return the screen may be partly filled, so
  // callers use it only on true.
  for (int i = 0; i < 9; i++) *values[i] = toInt(fields[size_t(2 + i)]);
  screen.navigationMode = 0;
  if (const char* field = guiScreenFieldOutOfRange(screen)) {
    logPrintf("GUIReplay", "sendEvent", LOG_ERROR, "%s %dx%d of row %d: its %s is out of range (skipped)",
              fields[1].c_str(), screen.width, screen.height, row, field);
    return false;
  }
  return true;
}

bool GUIReplay::readPointer(GUIPointerEvent& event) {
  // Time stamp and name, then x, y, id, type, pressure and button, in the order writePointerRows
  // writes them.
  if (fields.size() < 8) {
    logPrintf("GUIReplay", "sendEvent", LOG_ERROR, "not enough data for '%s'", fields[1].c_str());
    return false;
  }
  event.x = toFloat(toDouble(fields[2]));
  event.y = toFloat(toDouble(fields[3]));
  event.id = std::strtoull(fields[4].c_str(), nullptr, 10);
  event.type = toInt(fields[5]);
  event.pressure = toFloat(toDouble(fields[6]));
  event.button = toInt(fields[7]);
  return true;
}

void GUIReplay::sendEvent() {
  // No row has been read yet.
  if (fields.empty()) return;
  // The clock is set before the GUI is called, so its handlers see the recorded time: a start of
  // 1000.5 and a stamp of 2.25 give 1002.75. "start_time" is left out because it sets the start
  // and the clock itself.
  if (isRunning() && kind != START_TIME) setAppTime(roundEventTime(time + start));
  GUIScreen screen;
  GUIPointerEvent event;
  int count = 0;
  switch (kind) {
    case RENDER: gui.render(); break;
    case IDLE: gui.idle(); break;
    case EARLY: {
      // Field 2 is the program's name, since the recording writes the arguments from argv[0] on.
      char** argv = keepArguments(2, count);
      gui.earlyInit(count, argv);
      break;
    }
    case INIT:
      if (readScreen(screen)) {
        char** argv = keepArguments(11, count);
        gui.init(screen, count, argv);
      }
      break;
    case RESIZE:
      if (readScreen(screen)) gui.resize(screen);
      break;
    case KEY:
      if (fields.size() < 4)
        logPrintf("GUIReplay", "sendEvent", LOG_ERROR, "not enough data for 'key'");
      else
        gui.key(toInt(fields[2]), toInt(fields[3]));
      break;
    case START_TIME:
      if (fields.size() < 3) {
        logPrintf("GUIReplay", "sendEvent", LOG_ERROR, "not enough data in start_time");
      } else if (!isTime(toDouble(fields[2]), MAX_START_TIME)) {
        logPrintf("GUIReplay", "sendEvent", LOG_ERROR, "start_time '%s' of row %d is not 0 .. %g seconds (skipped)",
                  fields[2].c_str(), row, MAX_START_TIME);
      } else {
        // Rows after this one are timed from the recorded start instead of the moment the replay
        // began.
        start = roundEventTime(toDouble(fields[2]));
        setAppTime(start);
        appElapsedTime();
      }
      break;
    case BEGIN:
      if (readPointer(event)) gui.pointerBegin(1, &event);
      break;
    case END:
      if (readPointer(event)) gui.pointerEnded(1, &event);
      break;
    case MOVE:
      if (readPointer(event)) gui.pointerMoved(1, &event);
      break;
    case CANCEL:
      if (readPointer(event)) gui.pointerCancelled(1, &event);
      break;
    default: break;
  }
}
