// fuzz/desktop/app/gui_replay_fuzz.cpp - a GUI event replay of any file, played to its end without waiting.
#include "desktop/app/gui_event_target.h"
#include "desktop/app/gui_replay.h"
#include "desktop/base/app_clock.h"
#include "fuzz/desktop/one_file_system.h"
#include "fuzz/fuzz_support.h"
#include <string>

namespace {

// Takes every call and does nothing with it, but reads what it is given.
class QuietTarget : public GUIEventTarget {
 public:
  void earlyInit(int argc, char** argv) override { touch(argc, argv); }
  void init(const GUIScreen&, int argc, char** argv) override { touch(argc, argv); }
  void resize(const GUIScreen&) override {}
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
  std::string option = "-replay=f.txt,speed=0";
  char program[] = "prog";
  char* argv[] = {program, option.data(), nullptr};
  replay.earlyInit(2, argv);
  while (replay.isRunning()) replay.render(0);
  setAppTime(-1);
  return 0;
}
