// fuzz/desktop/app/gui_replay_fuzz.cpp - a GUI event replay of any file, paced on a clock of its own and played to its end.
#include "desktop/app/gui_event_target.h"
#include "desktop/app/gui_replay.h"
#include "desktop/base/app_clock.h"
#include "desktop/gui/core/gui_screen.h"
#include "desktop/gui/core/gui_screen_scale.h"
#include "fuzz/desktop/one_file_system.h"
#include "fuzz/fuzz_support.h"
#include <string>

namespace {

// Takes every call and does nothing with it, but reads what it is given and
// sizes the GUI by each screen, as the GUI's start-up and resize do.
class QuietTarget : public GUIEventTarget {
 public:
  void earlyInit(int argc, char** argv) override { touch(argc, argv); }
  void init(const GUIScreen& s, int argc, char** argv) override {
    touch(argc, argv);
    scale(s);
  }
  void resize(const GUIScreen& s) override { scale(s); }
  void render() override {}
  int idle() override { return 0; }
  bool key(int, int) override { return true; }
  int pointerBegin(int n, const GUIPointerEvent*) override { return n; }
  int pointerMoved(int n, const GUIPointerEvent*) override { return n; }
  int pointerEnded(int n, const GUIPointerEvent*) override { return n; }
  int pointerCancelled(int n, const GUIPointerEvent*) override { return n; }
  void leaveMainLoop() override {}

  size_t length = 0;

 private:
  static void scale(const GUIScreen& s) {
    const GUIScreen upright = guiUprightScreen(s);
    guiSetScreenScale(upright.width, upright.height, s.dpi);
    guiCmToPixels(1);
  }
  void touch(int argc, char** argv) {
    for (int i = 0; i < argc; i++) length += std::string(argv[i]).size();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzzSetUp();
  (void)ready;
  OneFileSystem::serve(data, size);
  QuietTarget target;
  GUIReplay replay(target);
  std::string option = "-replay=f.txt,speed=3";
  char program[] = "prog";
  char* argv[] = {program, option.data(), nullptr};
  replay.earlyInit(2, argv);
  // The waits only move this clock: a frame's wait must stay finite and bounded.
  double now = 0;
  while (replay.isRunning()) {
    const double wait = replay.waitForFrame(now);
    if (!(wait >= 0 && wait <= GUIReplay::MAX_WAIT)) __builtin_trap();
    now += wait;
    replay.render(now);
  }
  setAppTime(-1);
  guiResetScreenScale();
  return 0;
}
