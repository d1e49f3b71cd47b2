// sim/physics/ode_library.cpp - ODELibrary: starting ODE once, closing it at exit, the data of each thread.
#include "sim/physics/ode_library_internal.h"

#include "foundation/log/log.h"
#include <ode/ode.h>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// ODE's default handlers end the process; these log in the thread that hit
// the fault (so a slave's ODE error reaches its master) and, as ODE's errors
// must not return, leave ODE by the exception ODELibrary::run catches.
void onError(int number, const char* msg, va_list ap) {
  char text[1000];
  vsnprintf(text, sizeof(text), msg ? msg : "", ap);
  logPrintf("ODELibrary", "run", LOG_ERROR, "ODE error %d: %s", number, text);
  throw ODELibrary::Failure();
}

void onMessage(int number, const char* msg, va_list ap) {
  char text[1000];
  vsnprintf(text, sizeof(text), msg ? msg : "", ap);
  logPrintf("ODELibrary", "run", LOG_WARN, "ODE message %d: %s", number, text);
}

struct LibraryState {
  std::mutex mutex;
  int engines = 0;
  int starts = 0;
  bool running = false;
  bool exiting = false;
  // Changes at every start: a thread prepared for an earlier run prepares again.
  std::atomic<unsigned> run{0};
};

// Never destroyed: an engine that outlives the static objects (one held by
// another static) still finds it when it goes.
LibraryState& state() {
  static LibraryState* s = new LibraryState;
  return *s;
}

void closeWhenIdle(LibraryState& s) {
  if (!s.running || !s.exiting || s.engines > 0) return;
  dCloseODE();
  s.running = false;
}

void closeAtExit() {
  LibraryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.exiting = true;
  closeWhenIdle(s);
}

}  // namespace

void ODELibrary::acquire() {
  LibraryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.running) {
    dInitODE2(0);
    dSetErrorHandler(onError);
    dSetDebugHandler(onError);
    dSetMessageHandler(onMessage);
    s.running = true;
    if (s.starts++ == 0) std::atexit(closeAtExit);
    s.run.fetch_add(1);
  }
  s.engines++;
}

void ODELibrary::release() {
  LibraryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.engines--;
  closeWhenIdle(s);
}

void ODELibrary::prepareThread() {
  thread_local unsigned preparedRun = 0;
  unsigned run = state().run.load();
  if (preparedRun != run && dAllocateODEDataForThread(dAllocateMaskAll) != 0) preparedRun = run;
}

int ODELibrary::getStartCount() {
  LibraryState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.starts;
}

bool ODELibrary::checkConfiguration(const char* item) { return dCheckConfiguration(item) != 0; }
