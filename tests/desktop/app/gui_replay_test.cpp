// tests/desktop/app/gui_replay_test.cpp - recording the front end's calls to the GUI and replaying them at the recorded times.
#include "desktop/app/gui_recording.h"
#include "desktop/app/gui_replay.h"

#include "desktop/app/gui_event_target.h"
#include "desktop/base/app_clock.h"
#include "foundation/files/string_file.h"
#include "foundation/log/log.h"
#include "foundation/text/string_printf.h"
#include "tests/foundation/memory_files.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Writes down every call it gets, with the application time of pointer, key and init calls.
class RecordingTarget : public GUIEventTarget {
 public:
  void earlyInit(int argc, char** argv) override { calls.push_back("early" + arguments(argc, argv)); }
  void init(const GUIScreen& s, int argc, char** argv) override {
    calls.push_back("init " + formatScreenFields(s) + arguments(argc, argv));
  }
  void resize(const GUIScreen& s) override { calls.push_back("resize " + formatScreenFields(s)); }
  void render() override { calls.push_back("render"); }
  int idle() override {
    calls.push_back("idle");
    return 0;
  }
  bool key(int key, int modifiers) override {
    calls.push_back(stringPrintf("key %d %d", key, modifiers));
    times.push_back(appTime());
    return true;
  }
  int pointerBegin(int n, const GUIPointerEvent* e) override { return pointer("begin", n, e); }
  int pointerMoved(int n, const GUIPointerEvent* e) override { return pointer("move", n, e); }
  int pointerEnded(int n, const GUIPointerEvent* e) override { return pointer("end", n, e); }
  int pointerCancelled(int n, const GUIPointerEvent* e) override { return pointer("cancel", n, e); }
  void leaveMainLoop() override { calls.push_back("leave"); }

  Calls calls;
  // Entries come from key() and from the pointer events, so the indexes do not match those of
  // calls. In the first test below times[0] belongs to the begin row, which is the third call.
  std::vector<double> times;

 private:
  // Puts a space before every argument, the empty ones too, so an emptied place still shows in the
  // text as one more space.
  static std::string arguments(int argc, char** argv) {
    std::string text;
    for (int i = 0; i < argc; i++) text += std::string(" ") + argv[i];
    return text;
  }
  // Writes one entry per event rather than one per call, so a call with three pointers gives three
  // lines and three times. Returning n reports all events as taken.
  int pointer(const char* name, int n, const GUIPointerEvent* events) {
    for (int i = 0; i < n; i++) {
      const GUIPointerEvent& e = events[i];
      calls.push_back(stringPrintf("%s %g %g %lu %d %g %d", name, double(e.x), double(e.y), (unsigned long)e.id,
                                   e.type, double(e.pressure), e.button));
      times.push_back(appTime());
    }
    return n;
  }
};

// Argument vectors as the front end passes them: writable C strings.
class Arguments {
 public:
  // The pointers lead into the strings of texts, so the list is copied whole before the first
  // data() is taken, and texts must not grow or change afterwards.
  Arguments(std::initializer_list<std::string> list) : texts(list) {
    for (std::string& t : texts) pointers.push_back(t.data());
  }
  int argc() const { return int(pointers.size()); }
  char** argv() { return pointers.data(); }
  // Reads through the pointers and not from texts, so it shows what the callee has done to the
  // vector: places moved up, replaced or emptied.
  std::vector<std::string> now() const { return {pointers.begin(), pointers.end()}; }

 private:
  std::vector<std::string> texts;
  std::vector<char*> pointers;
};

class GUIReplayTest : public ::testing::Test {
 protected:
  // A replay moves the application clock, and that clock is not a member of the fixture. Without
  // this call the recorded time of one test would still be set when the next one starts.
  void TearDown() override { setAppTime(-1); }

  // A replay of the rows under "rec.txt", started from the arguments.
  void startReplay(const std::string& rows, const std::string& settings = ",speed=0") {
    // The rows must be in the memory files before earlyInit(), because the option makes it open
    // the file and play up to the early row straight away.
    files.files["rec.txt"] = rows;
    Arguments args{"prog", "-replay=rec.txt" + settings};
    replay.earlyInit(args.argc(), args.argv());
  }
  // The rows replayed at once by a replay of their own into t, from the first
  // frame after the early initialisation; whether that frame went on.
  bool replayAlone(RecordingTarget& t, const std::string& rows) {
    GUIReplay r(t);
    files.files["rec.txt"] = rows;
    Arguments args{"prog", "-replay=rec.txt,speed=0"};
    r.earlyInit(args.argc(), args.argv());
    // Drops the call made by the early row, so that calls[0] is whatever the first row after it
    // caused. The times need no clearing, as an early call adds none.
    t.calls.clear();
    return r.render(0);
  }

  // The order matters: replay holds a reference to target, so it is declared last, built after the
  // target and destroyed before it. The files and the log are in place before either of them.
  MemoryFileSystem files;
  LogCapture log;
  RecordingTarget target;
  GUIReplay replay{target};
};

const char* const header = "#time\tevent\tx\ty\tid\ttype\tpressure\tbutton\n";

TEST_F(GUIReplayTest, EachDisplaySendsTheRowsUpToTheNextRenderAtTheirRecordedTimes) {
  startReplay(std::string(header) +
              "    0.0000\tstart_time\t 1000.0000\n"
              "    0.0010\tearly\tprog\t-w\n"
              "    0.5000\tinit\t800\t600\t96\t0\t0\t800\t600\t0\t0\tprog\n"
              "    0.6000\tbegin\t10\t20\t4294967296\t1\t1\t0\n"
              "    0.7000\tkey\t4196\t0\n"
              "    0.7500\trender\n"
              "    0.8000\tidle\n"
              "    0.9000\tmove\t11\t21\t4294967296\t1\t1\t0\n"
              "\n"
              "    1.0000\tend\t11\t21\t4294967296\t1\t-1\t0\n"
              "    1.1000\trender\n");
  EXPECT_EQ(target.calls, (Calls{"early prog -w"})) << "start-up plays only up to the early row";
  replay.render(0);
  EXPECT_EQ(target.calls, (Calls{"early prog -w", "init 800\t600\t96\t0\t0\t800\t600\t0\t0 prog",
                                 "begin 10 20 4294967296 1 1 0", "key 4196 0", "render"}));
  // The application time is start_time plus the stamp of the row: 1000 + 0.6 for the begin row and
  // 1000 + 0.7 for the key row.
  EXPECT_DOUBLE_EQ(target.times[0], 1000.6);
  EXPECT_DOUBLE_EQ(target.times[1], 1000.7);
  target.calls.clear();
  // The second frame starts at the idle row and stops at the empty line, so it sends no render
  // call. The end row behind that line waits for the third frame.
  replay.render(0);
  EXPECT_EQ(target.calls, (Calls{"idle", "move 11 21 4294967296 1 1 0"})) << "an empty line ends a frame early";
  target.calls.clear();
  replay.render(0);
  EXPECT_EQ(target.calls, (Calls{"end 11 21 4294967296 1 -1 0", "render"}));
  // The last render row has been played, but the end of the file is noticed when the next frame
  // looks for a row, so one more render() call is needed to finish.
  EXPECT_TRUE(replay.isRunning());
  replay.render(0);
  EXPECT_FALSE(replay.isRunning()) << "the end of the file ends the replay";
  EXPECT_TRUE(log.has("GUIReplay", "stopReplay", LOG_INFO, "replay finished"));
}

TEST_F(GUIReplayTest, LiveInputIsDroppedWhileReplayingExceptKeysAndComesBackAfterwards) {
  startReplay(std::string(header) + "    0.0000\tstart_time\t 5.0000\n    0.1000\tearly\tprog\n    0.2000\trender\n");
  GUIPointerEvent press;
  press.pressure = 1;
  // These three calls come in between two replayed frames. None may reach the target, or live
  // input would mix with the recorded calls.
  replay.pointerBegin(1, &press);
  replay.idle();
  replay.resize(GUIScreen());
  EXPECT_EQ(target.calls, (Calls{"early prog"}));
  replay.render(0);
  replay.render(0);  // the end of the file
  ASSERT_FALSE(replay.isRunning());
  // The same press as before now gets through. It has pressure 1 and default values elsewhere,
  // hence the single 1 in the expected text.
  replay.pointerBegin(1, &press);
  EXPECT_EQ(target.calls.back(), "begin 0 0 0 0 1 0") << "finish=continue goes on with live input";
}

TEST_F(GUIReplayTest, FinishQuitLeavesTheMainLoopAfterTheLastEvent) {
  startReplay(std::string(header) + "    0.0000\tearly\tprog\n    0.1000\trender\n", ",finish=quit,speed=0");
  replay.render(0);
  EXPECT_EQ(target.calls.back(), "render");
  // The leave call comes from the frame that finds no more rows, not from the one that plays the
  // last render row, so the last recorded frame is still drawn in full.
  replay.render(0);
  EXPECT_EQ(target.calls.back(), "leave");
}

TEST_F(GUIReplayTest, SettingsOfTheReplayOption) {
  struct Case {
    const char* settings;
    // The pace is the factor on the recorded waits, the reciprocal of the speed: speed 2 gives
    // 0.5. Speeds 0 and -1 come back unchanged. 1e-300 would give 1e300, beyond a float, and ends
    // at the largest float.
    float pace;
    // A finish value that is not known leaves the earlier one in force: quit followed by maybe
    // still quits.
    bool quits;
    const char* warning;  // "" none
  } cases[] = {
      {",speed=2", 0.5f, false, ""},
      {",speed=0", 0, false, ""},
      {",speed=-1", -1, false, ""},
      {",speed=1e-300", 3.4028235e38f, false, ""},  // clamped, not undefined
      {",speed", 1, false, "unrecognized option: speed"},
      {",finish=quit", 1, true, ""},
      {",finish=quit,finish=maybe", 1, true, "unrecognized finish option: maybe"},
      {",colour=red", 1, false, "unrecognized option: colour=red"},
  };
  for (const Case& c : cases) {
    // A capture, a target and a replay of its own for every case, so that neither a warning nor a
    // setting of an earlier case can satisfy a later one.
    LogCapture seen;
    RecordingTarget t;
    GUIReplay r(t);
    // An empty recording is enough, since the checks below look at the settings and the warnings
    // and not at any replayed call.
    files.files["rec.txt"] = "";
    Arguments args{"prog", std::string("-replay=rec.txt") + c.settings};
    r.earlyInit(args.argc(), args.argv());
    EXPECT_FLOAT_EQ(r.getPace(), c.pace) << c.settings;
    EXPECT_EQ(r.quitsAtEnd(), c.quits) << c.settings;
    if (*c.warning) {
      EXPECT_TRUE(seen.has("GUIReplay", "earlyInit", LOG_WARN, c.warning)) << c.settings;
    } else {
      EXPECT_FALSE(seen.has("GUIReplay", "earlyInit", LOG_WARN)) << c.settings;
    }
  }
}

TEST_F(GUIReplayTest, AReplayFileThatDoesNotOpenIsTakenOutOfTheArguments) {
  // Two replay options that both fail, followed by arguments that must survive. The option places
  // are closed up: -w moves from index 3 to 1 and x from 4 to 2, which leaves indexes 3 and 4
  // empty.
  Arguments args{"prog", "-replay=missing.txt", "-replay=gone.txt,speed=3", "-w", "x"};
  replay.earlyInit(args.argc(), args.argv());
  EXPECT_FALSE(replay.isRunning());
  EXPECT_EQ(args.now(), (std::vector<std::string>{"prog", "-w", "x", "", ""}));
  EXPECT_EQ(target.calls, (Calls{"early prog -w x  "})) << "the count stays; the freed places are empty texts";
}

TEST_F(GUIReplayTest, AFileEndingBeforeItsEarlyRowLeavesTheEarlyInitialisationUndone) {
  startReplay(std::string(header) + "    0.0000\tstart_time\t 7.0000\n");
  // The file did open, so the live arguments are not passed on in place of the missing early row.
  // Compare the test above, where no file opens and the target gets its early call from the live
  // arguments.
  EXPECT_TRUE(target.calls.empty());
}

TEST_F(GUIReplayTest, DamagedRowsAreReportedAndSkipped) {
  struct Case {
    const char* row;
    const char* message;  // error under "GUIReplay"
    // Numbers too large for their field are clamped rather than refused: 1e300 arrives as the
    // largest float, the 23-digit id as 2^64 - 1 and the button 9999999999 as 2147483647. A nan
    // coordinate passes through as it is.
    const char* call;     // what reaches the GUI ("" nothing)
  } cases[] = {
      {"0.1\tinit\t800\t600\n", "not enough data for GUIScreen in init", ""},
      {"0.1\tresize\t1\n", "not enough data for GUIScreen in resize", ""},
      {"0.1\tkey\t65\n", "not enough data for 'key'", ""},
      {"0.1\tstart_time\n", "not enough data in start_time", ""},
      {"0.1\tbegin\t1\t2\n", "not enough data for 'begin'", ""},
      {"0.1\tbegin\t1e300\tnan\t99999999999999999999999\t1\t-1e300\t9999999999\n", "",
       "begin 3.40282e+38 nan 18446744073709551615 1 -3.40282e+38 2147483647"},
      {"0.1\tjump\t1\n", "unknown event 'jump'", ""},
      {"0.1\t(unknown)\n", "unknown event '(unknown)'", ""},
  };
  for (const Case& c : cases) {
    LogCapture seen;
    RecordingTarget t;
    // The row under test stands between the early row, which start-up uses up, and a render row
    // that closes the frame, so one render(0) plays it.
    replayAlone(t, std::string("0\tearly\tprog\n") + c.row + "0.2\trender\n");
    if (*c.message) {
      EXPECT_TRUE(seen.has("GUIReplay", "sendEvent", LOG_ERROR, c.message)) << c.row << seen.text();
    }
    if (*c.call) {
      ASSERT_FALSE(t.calls.empty()) << c.row;
      EXPECT_EQ(t.calls[0], c.call);
    } else {
      // A dropped row leaves the render row as the first call. Seeing no call at all is accepted
      // here too; the next test is stricter and demands the rows that follow.
      EXPECT_TRUE(t.calls.empty() || t.calls[0] == "render") << c.row;
    }
  }
}

// Each of these rows alone is refused: the key row after it still arrives.
TEST_F(GUIReplayTest, RowsThatWouldHangOrOverflowAreRefusedOneByOne) {
  using namespace std::string_literals;
  struct Case {
    // A std::string and not a C string, because one row holds a zero byte in its middle; a const
    // char* would end there and lose the rest of the row.
    std::string row;
    // Tells the two stages apart: readEvent refuses a row for its bytes or its time stamp, before
    // the event is looked at, and sendEvent refuses it for the values of the event.
    const char* method;
    const char* message;  // error under "GUIReplay"
  } cases[] = {
      {"1e9\tkey\t1\t0\n", "readEvent", "row 3: time stamp '1e9' is not 0 .. 1e+07 seconds"},
      {"inf\tkey\t1\t0\n", "readEvent", "time stamp 'inf'"},
      {"nan\tkey\t1\t0\n", "readEvent", "time stamp 'nan'"},
      {"-0.5\tkey\t1\t0\n", "readEvent", "time stamp '-0.5'"},
      {"0.1\tkey\t1\t0\0\t77\n"s, "readEvent", "row 3 holds a zero byte"},
      {"0.1\tinit\t2147483647\t2147483647\t96\t0\t0\t800\t600\t0\t0\n", "sendEvent",
       "init 2147483647x2147483647 of row 3: its width is out of range"},
      {"0.1\tresize\t800\t600\t2147483647\t0\t0\t800\t600\t0\t0\n", "sendEvent", "its dpi is out of range"},
      {"0.1\tresize\t800\t600\t96\t-2147483648\t0\t800\t600\t0\t0\n", "sendEvent", "its safeX is out of range"},
      {"0.1\tresize\t800\t600\t96\t0\t0\t800\t600\t0\t7\n", "sendEvent", "its orientation is out of range"},
      {"0.1\tstart_time\tinf\n", "sendEvent", "start_time 'inf' of row 3"},
  };
  for (const Case& c : cases) {
    LogCapture seen;
    RecordingTarget t;
    // The comment line counts as a row, so the early row is row 2 and the row under test is row 3,
    // the number that the messages name.
    EXPECT_TRUE(replayAlone(t, "#comment\n0\tearly\tprog\n" + c.row + "0.2\tkey\t66\t0\n0.3\trender\n")) << c.row;
    EXPECT_TRUE(seen.has("GUIReplay", c.method, LOG_ERROR, c.message)) << c.row << seen.text();
    // The refused key rows carry key 1 and the good one key 66, so a refused row that slipped
    // through would show up here as an extra call.
    EXPECT_EQ(t.calls, (Calls{"key 66 0", "render"})) << c.row;
    ASSERT_FALSE(t.times.empty()) << c.row;
    // The key row is stamped 0.2 and the render row, which set the clock last, 0.3, so the key
    // came 0.1 s before the present application time.
    EXPECT_NEAR(t.times[0], appTime() - 0.1, 1e-6) << "the clock follows the good rows only";
  }
}

// Never a line end, as a device gives.
class EndlessZeros : public StringFILE {
 public:
  EndlessZeros() : StringFILE(none) {}
  // Fills the whole buffer and reports every item as read, so a reader that waits for a line end,
  // a short read or the end of the file would go on for ever.
  size_t Vread(void* buffer, size_t size, size_t count) override {
    std::memset(buffer, 0, size * count);
    return count;
  }
  int Vgetc() override { return 0; }
  int Veof() override { return 0; }

 private:
  std::string none;
};

TEST_F(GUIReplayTest, ALineWithoutEndEndsTheReplay) {
  // Hands the stream over directly, without options or earlyInit(). The test keeps no pointer to
  // it.
  ASSERT_TRUE(replay.startReplay(new EndlessZeros));
  EXPECT_FALSE(replay.render(0));
  EXPECT_FALSE(replay.isRunning());
  // Unlike the refused rows above, this one cannot be skipped: with no line end there is no next
  // row to go on from, so the length limit ends the whole replay.
  EXPECT_TRUE(log.has("GUIReplay", "readEvent", LOG_ERROR, "row 1 is longer than 65536 bytes: the replay ends"));
  EXPECT_TRUE(target.calls.empty());
}

// A 13.5 s recording of 60 frames a second, each with an idle and a move row before its render.
std::string thirteenAndAHalfSeconds() {
  std::string file = std::string(header) + "0\tstart_time\t2000\n0.001\tearly\tprog\n";
  // 810 / 60 is 13.5. The idle and move rows lie 0.010 and 0.005 s before their render, less than
  // the 0.0167 s between frames, so the stamps keep rising. The frame number as x makes every move
  // row different.
  for (int i = 1; i <= 810; i++) {
    const double t = i / 60.0;
    file += stringPrintf("%.4f\tidle\n%.4f\tmove\t%d\t5\t7\t1\t1\t0\n%.4f\trender\n", t - 0.01, t - 0.005, i, t);
  }
  return file;
}

class GUIReplayPaceTest : public GUIReplayTest {
 protected:
  // Plays the replay as the front end does, on a clock of its own that only
  // the waits advance: the seconds the replay waited.
  double play(const std::string& settings) {
    startReplay(thirteenAndAHalfSeconds(), settings);
    double now = 5000;
    while (replay.isRunning()) {
      const double wait = replay.waitForFrame(now);
      EXPECT_LE(wait, GUIReplay::MAX_WAIT);
      now += wait;
      // waitForFrame() reads ahead and can meet the end of the file, which stops the replay.
      // Without this second check the loop would make one render() call that is no longer part of
      // the recording.
      if (replay.isRunning()) replay.render(now);
    }
    return now - 5000;
  }
};

TEST_F(GUIReplayPaceTest, TheSpeedScalesTheWaitingAndNothingElse) {
  // The waiting runs from the first render to the last, 13.5 - 0.0167 s. The file holds the stamp
  // with four decimals, and using the plain 1/60 would be off by about 3.3e-5, more than the
  // tolerance of 1e-6.
  const double recorded = 13.5 - roundEventTime(1 / 60.0);  // the first frame waits for nothing
  EXPECT_NEAR(play(",speed=1"), recorded, 1e-6);
  const Calls calls = target.calls;
  const std::vector<double> times = target.times;
  ASSERT_EQ(std::count(calls.begin(), calls.end(), "render"), 810);
  // Render calls note no time, so the last entry is that of the final move row, 0.005 s before the
  // last render: 2013.495.
  EXPECT_DOUBLE_EQ(times.back(), 2000 + 13.5 - 0.005) << "the replay sees the recorded clock";
  for (const auto& [settings, seconds] : {std::pair{",speed=4", recorded / 4}, {",speed=0", 0.0}}) {
    // All three plays share the target and the replay of the fixture. The copies above hold the
    // first play, and clearing leaves just the calls of the present one to compare.
    target.calls.clear();
    target.times.clear();
    EXPECT_NEAR(play(settings), seconds, 1e-6) << settings;
    EXPECT_EQ(target.calls, calls) << settings;
    // Exact equality is right here: the application time comes from the rows and not from the time
    // waited, so the speed must not change even the last bit.
    EXPECT_EQ(target.times, times) << settings;
  }
}

TEST_F(GUIReplayPaceTest, AFrameWaitsWithoutHoldingItsRowsOrTheCaller) {
  startReplay(std::string(header) + "0\tearly\tprog\n0.1\trender\n0.2\tidle\n3600.3\trender\n3600.4\trender\n",
              ",speed=1");
  EXPECT_DOUBLE_EQ(replay.waitForFrame(10), 0) << "the first frame is due at once";
  EXPECT_TRUE(replay.render(10));
  target.calls.clear();
  EXPECT_DOUBLE_EQ(replay.waitForFrame(10), GUIReplay::MAX_WAIT) << "an hour's gap waits at most MAX_WAIT";
  EXPECT_EQ(target.calls, (Calls{"idle"})) << "the rows before the render are sent; the render waits";
  // The wait is counted from the frame drawn at 10, not from the latest question, so asking again
  // 2 s later gives 2 s less.
  EXPECT_DOUBLE_EQ(replay.waitForFrame(12), GUIReplay::MAX_WAIT - 2);
  EXPECT_TRUE(replay.render(15));
  // The next gap is 3600.4 - 3600.3 from the frame just drawn at 15. The part of the hour that was
  // cut off is not made up for later.
  EXPECT_NEAR(replay.waitForFrame(15), 0.1, 1e-9);
  EXPECT_TRUE(replay.render(20)) << "a late frame is drawn at once";
  EXPECT_DOUBLE_EQ(replay.waitForFrame(20), 0) << "the end of the file";
  EXPECT_FALSE(replay.isRunning());
}

// (now + MAX_WAIT) - now can round above MAX_WAIT: the wait stays within it.
TEST_F(GUIReplayPaceTest, ARoundedWaitStaysWithinTheLimit) {
  startReplay(std::string(header) + "0\tearly\tprog\n0.1\trender\n9000000\trender\n", ",speed=1");
  // A clock value picked for its rounding error in binary. The assertion below checks that it
  // still shows the effect; otherwise the test would pass without testing anything.
  const double now = 0.1 * 41;
  ASSERT_GT((now + GUIReplay::MAX_WAIT) - now, GUIReplay::MAX_WAIT) << "the rounding this case needs";
  EXPECT_TRUE(replay.render(now));
  const double wait = replay.waitForFrame(now);
  EXPECT_LE(wait, GUIReplay::MAX_WAIT);
  EXPECT_GE(wait, 0);
}

// Recording rows written through the entries, each stamped with the
// seconds since the start, "%10.4f".
std::vector<std::string> lines(const std::string& text) {
  // getline() removes the line ends and gives no extra entry after the last one, so the size of
  // the result is the number of rows written.
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

TEST(GUIRecordingTest, WhatIsRecordedReplaysAsTheSameCalls) {
  LogCapture log;
  RecordingTarget live;
  GUIReplay liveReplay(live);
  GUIRecording recording(liveReplay, live);
  std::string text;
  // The recording writes into text, so text must outlive it. The rows are read further down, after
  // stopRecording().
  ASSERT_TRUE(recording.startRecording(new StringFILE(text), "rec.txt"));
  Arguments args{"prog", "-x"};
  GUIScreen screen{800, 600, 96, 10, 10, 780, 580, 0, 0, 3};
  recording.init(screen, args.argc(), args.argv());
  GUIPointerEvent three[3];
  for (int i = 0; i < 3; i++) {
    three[i].x = 1.5f + float(i);
    three[i].y = 2;
    // Ids above 32 bits, to show that neither the writing nor the reading cuts them. The second
    // pointer has 4294967296 + 1, x 1.5 + 1 and button 1, which is the row checked below as
    // rows[4].
    three[i].id = uint64_t(i) + (1ull << 32);
    three[i].type = GUIPointerEvent::Mouse;
    three[i].pressure = -1;
    three[i].button = i;
  }
  recording.pointerBegin(3, three);
  recording.keyPressed(4196, 2);
  recording.render(0);
  recording.idle();
  recording.pointerMoved(1, three);
  recording.pointerEnded(1, three);
  recording.resize(screen);
  recording.render(0);
  recording.stopRecording();
  EXPECT_FALSE(recording.isRecording());
  EXPECT_TRUE(log.has("GUIRecording", "stopRecording", LOG_INFO, "recording finished"));

  std::vector<std::string> rows = lines(text);
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "#time\tevent\tx\ty\tid\ttype\tpressure\tbutton");
  EXPECT_TRUE(std::regex_match(rows[1], std::regex("    0\\.0000\tstart_time\t *[0-9]+\\.[0-9]{4}"))) << rows[1];
  const std::regex stamped(" *[0-9]+\\.[0-9]{4}\t.*");
  for (size_t i = 2; i < rows.size(); i++) EXPECT_TRUE(std::regex_match(rows[i], stamped)) << rows[i];
  // The header, start_time, init, three begin rows, key, render, idle, move, end, resize and
  // render. The indexes used below rest on this order.
  ASSERT_EQ(rows.size(), 13u);
  // The stamp is padded to ten characters, so substr(10) starts at the tab behind it and leaves
  // out the part that differs from run to run.
  EXPECT_EQ(rows[2].substr(10), "\tinit\t800\t600\t96\t10\t10\t780\t580\t0\t0\tprog\t-x")
      << "the navigation mode is not written";
  for (int i = 3; i < 6; i++) EXPECT_EQ(rows[size_t(i)].substr(0, 10), rows[3].substr(0, 10)) << "one call, one stamp";
  EXPECT_EQ(rows[4].substr(10), "\tbegin\t2.5\t2\t4294967297\t1\t-1\t1");

  RecordingTarget replayed;
  GUIReplay replay(replayed);
  MemoryFileSystem files;
  // earlyInit() plays up to an early row, and the recording has none because its own earlyInit()
  // was not called. This added row stops start-up before the recorded rows.
  files.files["rec.txt"] = "0\tearly\tprog\n" + text;
  Arguments replayArgs{"prog", "-replay=rec.txt,speed=0"};
  replay.earlyInit(replayArgs.argc(), replayArgs.argv());
  while (replay.isRunning()) replay.render(0);
  Calls expected = live.calls;
  expected[0] = "init 800\t600\t96\t10\t10\t780\t580\t0\t0 prog -x";  // a replayed screen has navigation mode 0
  replayed.calls.erase(replayed.calls.begin());                       // its own early row
  EXPECT_EQ(replayed.calls, expected);
  ASSERT_EQ(replayed.times.size(), live.times.size());
  // The stamps have four decimals, yet the times must agree to 1e-6. So the live target has to see
  // the rounded time that is written to the file; an unrounded clock could be off by up to 5e-5.
  for (size_t i = 0; i < live.times.size(); i++)
    EXPECT_NEAR(replayed.times[i], live.times[i], 1e-6) << "the replay sees the recorded clock";
}

TEST(GUIRecordingTest, AFileThatCannotBeOpenedIsReportedAndNothingIsRecorded) {
  LogCapture log;
  RecordingTarget target;
  GUIReplay replay(target);
  GUIRecording recording(replay, target);
  MemoryFileSystem files;  // opens nothing for writing
  Arguments args{"prog", "-record=/no/such/dir/rec.txt"};
  recording.earlyInit(args.argc(), args.argv());
  EXPECT_FALSE(recording.isRecording());
  EXPECT_TRUE(log.has("GUIRecording", "startRecording", LOG_ERROR, "Could not write '/no/such/dir/rec.txt'"));
  // A failed recording does not hold up the program: the early call still goes through, and the
  // option stays among the arguments, unlike a replay option whose file does not open.
  EXPECT_EQ(target.calls, (Calls{"early prog -record=/no/such/dir/rec.txt"}));
}

}  // namespace
