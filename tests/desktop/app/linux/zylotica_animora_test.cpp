// tests/desktop/app/linux/zylotica_animora_test.cpp - the program run with command lines and -q, checked by its output and exit status.
#include "tests/desktop/app/linux/animora_child.h"
#include "tests/foundation/temp_dir.h"
#include "tests/program_runner.h"
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <pty.h>
#include <thread>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
// After gtest: Xlib defines None.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// The program in a fresh home and resources folder, with the arguments after
// -d and -D; resources first gets the files given (name, text).
ProgramOutput runAnimora(const TempDir& dir, std::vector<std::string> args,
                         const std::vector<std::pair<std::string, std::string>>& resources = {}) {
  const std::string home = dir.path() + "/home", res = dir.path() + "/res";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(res);
  for (const auto& [name, text] : resources) std::ofstream(res + "/" + name) << text;
  ProgramRun run;
  run.argv = {ZYLOTICA_ANIMORA_PATH, "-d" + home, "-D" + res};
  run.argv.insert(run.argv.end(), args.begin(), args.end());
  run.outputDir = dir.path();
  run.home = home;
  run.workingDir = dir.path();
  // Under the sanitizers the GL and audio drivers' buffers count as leaked at exit;
  // the program's own objects are checked in-process by the lifecycle test.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  const ProgramOutput out = runProgram(run);
  unsetenv("ASAN_OPTIONS");
  return out;
}

TEST(ZyloticaAnimora, ArgumentsRunInOrderUntilQuit) {
  TempDir dir;
  std::ofstream(dir.path() + "/lines.zs") << "Simulator.print(\"from the file\");\nSimulator.print(\"its second line\");";
  const ProgramOutput out = runAnimora(dir, {"Simulator.print(\"first\");", "-x", "-f" + dir.path() + "/lines.zs",
                                             "-q", "Simulator.print(\"after quit\");"});
  EXPECT_EQ(out.status, 0) << out.out;
  const size_t first = out.out.find("Script.Message: first"), file = out.out.find("Script.Message: from the file"),
               second = out.out.find("Script.Message: its second line");
  ASSERT_NE(first, std::string::npos) << out.out;
  ASSERT_NE(file, std::string::npos) << out.out;
  EXPECT_LT(first, file);
  EXPECT_LT(file, second) << "the file runs whole, as one command line";
  EXPECT_EQ(out.out.find("after quit"), std::string::npos) << "-q ends the program before the next argument";
  EXPECT_NE(out.out.find("[WARN] ZylosVandor.loadSString: Can't open file \"VN.ini\""), std::string::npos)
      << "a missing VN.ini is logged and start-up goes on";
}

TEST(ZyloticaAnimora, ARecordedRunReplaysItsArgumentsAndFrames) {
  TempDir dir;
  const std::string rec = dir.path() + "/session.rec";
  ProgramOutput out = runAnimora(dir, {"-record=" + rec, "Simulator.print(\"recorded line\");", "-q"});
  ASSERT_EQ(out.status, 0) << out.out;
  const std::string file = readWholeFile(rec);
  EXPECT_EQ(file.rfind("#time\tevent\tx\ty\tid\ttype\tpressure\tbutton\n", 0), 0u) << file;
  for (const char* row : {"\tstart_time\t", "\tearly\t", "\tinit\t", "\trender\n"})
    EXPECT_NE(file.find(row), std::string::npos) << row << "\n" << file;
  EXPECT_NE(out.out.find("recording started"), std::string::npos) << out.out;

  // The replay gives the GUI the recorded arguments: the recorded line runs again, then -q.
  out = runAnimora(dir, {"-replay=" + rec + ",speed=0"});
  EXPECT_EQ(out.status, 0) << out.out;
  EXPECT_NE(out.out.find("Script.Message: recorded line"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("replay started"), std::string::npos) << out.out;

  out = runAnimora(dir, {"-record=" + dir.path() + "/no/such/dir/x.rec", "-q"});
  EXPECT_EQ(out.status, 0) << out.out;
  EXPECT_NE(out.out.find("Could not write"), std::string::npos) << "the program runs without recording" << out.out;
}

TEST(ZyloticaAnimora, AWindowTheGLCannotDrawOrAnEndlessReplayStopsWithAMessage) {
  TempDir dir;
  ProgramOutput out = runAnimora(dir, {"-w32767", "-h32767", "-q"});
  EXPECT_NE(out.status, 0) << out.out;
  EXPECT_NE(out.out.find("[ERROR] FrontEnd.run: a window of 32767x32767 is larger than the GL can draw"),
            std::string::npos)
      << out.out;
  out = runAnimora(dir, {"-w65536", "-q"});
  EXPECT_NE(out.out.find("[WARN] FrontEnd.parseOptions: -w65536 is outside 1..32767"), std::string::npos) << out.out;

  out = runAnimora(dir, {"-replay=/dev/zero,finish=quit"});
  EXPECT_EQ(out.status, 0) << out.out;
  EXPECT_NE(out.out.find("[ERROR] GUIReplay.readEvent: row 1 is longer than"), std::string::npos) << out.out;
  EXPECT_EQ(out.out.find("freeglut"), std::string::npos) << "the replay ended before the toolkit started" << out.out;
}

TEST(ZyloticaAnimora, TheBannerFollowsTheStartLineWithoutALineEndAndNoTitleGoesToAFile) {
  TempDir dir;
  const ProgramOutput out = runAnimora(dir, {"-q"});
  EXPECT_EQ(out.status, 0) << out.out;
  const std::string banner = "Zylotica Animora 5.0rc22";
  const size_t start = out.out.find("AppStateChange. STARTING"), at = out.out.find(banner);
  ASSERT_NE(at, std::string::npos) << out.out;
  ASSERT_NE(start, std::string::npos) << out.out;
  EXPECT_LT(start, at);
  EXPECT_NE(out.out[at + banner.size()], '\n');
  EXPECT_EQ(out.out.find("Console \xE2\x80\x93 Zylotica Animora"), std::string::npos)
      << "the terminal title is written to terminals only";
}

// Standard output on a terminal: the title escape comes with the start-up.
TEST(ZyloticaAnimora, ATerminalGetsTheConsoleTitle) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() + "/home");
  std::filesystem::create_directories(dir.path() + "/res");
  std::vector<std::string> args = {ZYLOTICA_ANIMORA_PATH, "-d" + dir.path() + "/home", "-D" + dir.path() + "/res",
                                   "-q"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ASSERT_GT(child, 0);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  int status = 0;
  waitpid(child, &status, 0);
  close(terminal);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("\033]0;Console \xE2\x80\x93 Zylotica Animora\a"), std::string::npos) << out;
}

// A frame option is not a file, and the ini script's init runs before the arguments.
TEST(ZyloticaAnimora, FrameOptionsAreNoFilesAndTheIniScriptRunsFirst) {
  TempDir dir;
  const std::string ini = "function init() { CLI.addMacro(\"hello\", 0, \"Simulator.print(\\\"hi from init\\\");\", \"\"); }\n";
  for (const char* frames : {"-f25", "-F30", "-p0"}) {
    const ProgramOutput out = runAnimora(dir, {frames, "hello", "-q"}, {{"VN.ini", ini}});
    EXPECT_EQ(out.status, 0) << frames << out.out;
    EXPECT_EQ(out.out.find("Can't open file"), std::string::npos) << frames << out.out;
    EXPECT_NE(out.out.find("Script.Message: hi from init"), std::string::npos) << frames << out.out;
  }
}

// The program's own ini script compiles and gives the command line its macros.
TEST(ZyloticaAnimora, TheDesktopIniScriptGivesItsMacros) {
  TempDir dir;
  std::ifstream in(ZYLO_DESKTOP_DATA "/VN.ini");
  const std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(ini.empty());
  const ProgramOutput out = runAnimora(dir, {"macros", "-q"}, {{"VN.ini", ini}});
  EXPECT_EQ(out.status, 0) << out.out;
  EXPECT_NE(out.out.find("go [1]    run the simulation for N steps"), std::string::npos) << out.out;
  // Without an audio device and sound files the sound layer logs errors; nothing else may.
  std::istringstream lines(out.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("[ERROR]") == std::string::npos) continue;
    EXPECT_TRUE(line.find("OAL") != std::string::npos || line.find("WAV") != std::string::npos) << line;
  }
}

// Escape pressed through the X server over the middle of the screen, where
// the program's window is centred: without a window manager the keyboard
// follows the pointer.
class EscapeKey {
 public:
  // Never unloaded: the extension leaves hooks in the display, called when it closes.
  EscapeKey() : display(XOpenDisplay(nullptr)) {
    void* library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_NODELETE);
    if (!library) return;
    motion = reinterpret_cast<MotionFn>(dlsym(library, "XTestFakeMotionEvent"));
    key = reinterpret_cast<KeyFn>(dlsym(library, "XTestFakeKeyEvent"));
  }
  ~EscapeKey() {
    if (display) XCloseDisplay(display);
  }
  bool usable() const { return display && motion && key; }
  void press() {
    Screen* screen = DefaultScreenOfDisplay(display);
    motion(display, -1, WidthOfScreen(screen) / 2, HeightOfScreen(screen) / 2, 0);
    const unsigned code = XKeysymToKeycode(display, XK_Escape);
    key(display, code, True, 0);
    key(display, code, False, 0);
    XSync(display, False);
  }

 private:
  using MotionFn = int (*)(Display*, int, int, int, unsigned long);
  using KeyFn = int (*)(Display*, unsigned, Bool, unsigned long);
  Display* display;
  MotionFn motion = nullptr;
  KeyFn key = nullptr;
};

// The whole run: start-up, frames, and the shutdown an unhandled Escape starts.
TEST(ZyloticaAnimora, EscapeEndsTheRunThroughTheApplicationsShutdown) {
  EscapeKey escape;
  if (!escape.usable()) GTEST_SKIP() << "no XTest";
  TempDir dir;
  const std::string home = dir.path() + "/home", res = dir.path() + "/res", out = dir.path() + "/stdout.txt";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(res);
  const pid_t child =
      startAnimoraChild({ZYLOTICA_ANIMORA_PATH, "-d" + home, "-D" + res, "Simulator.print(\"ready\");"}, out);
  ASSERT_GT(child, 0);
  int status = 0;
  bool exited = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!exited && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (readWholeFile(out).find("Script.Message: ready") != std::string::npos) escape.press();
    exited = waitpid(child, &status, WNOHANG) == child;
  }
  if (!exited) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  ASSERT_TRUE(exited) << readWholeFile(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << readWholeFile(out);
}

}  // namespace
