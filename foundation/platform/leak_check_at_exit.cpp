// foundation/platform/leak_check_at_exit.cpp - the leak check at exit registered as an exit handler of its own.
#include "foundation/platform/leak_check_at_exit.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZYLO_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYLO_LEAK_CHECK 1
#endif
#endif

#ifdef ZYLO_LEAK_CHECK
#include <cstdlib>
#include <sanitizer/lsan_interface.h>

void checkLeaksAheadOfExitHandlers() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The first check is the only one: the sanitizer's own at the very end then does nothing.
  std::atexit([] { __lsan_do_leak_check(); });
}
#else
void checkLeaksAheadOfExitHandlers() {}
#endif
