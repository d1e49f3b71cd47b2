// sim/physics/ode_library_internal.h - ODELibrary, the ODE library's one start and close and its data per thread.
//
// The first ODE engine made in the process starts the library (dInitODE2);
// later engines, in any thread, find it started. The library is closed once
// the process exits and no ODE engine is left: closing it earlier would free
// the data of threads that may still step a slave simulator, and starting it
// again in the same process would cost every test that makes a simulator.
// Every thread that calls into ODE first prepares its own data (prepareThread).
//
// ODE's errors and internal faults would end the process (all slaves with
// it): they are logged instead and leave ODE by an exception, which run()
// catches around every ODE call of a world. ODE's state after such a fault is
// not trusted, so the caller stops using that world.
#pragma once

#include <exception>

class ODELibrary {
 public:
  // Thrown out of ODE by its error and debug handlers, caught only by run().
  struct Failure : std::exception {};

  // Calls work (ODE calls); false when ODE reported an error meanwhile (logged).
  template <typename Work>
  static bool run(Work&& work) {
    try {
      work();
      return true;
    } catch (const Failure&) {
      return false;
    }
  }

  // Starts the library unless it runs and counts one more engine using it.
  static void acquire();
  // Counts one engine less; at exit, the last one closes the library.
  static void release();
  // ODE's data for the calling thread; cheap after the first call in a thread.
  static void prepareThread();
  // How many times the library was started in this process.
  static int getStartCount();
  // Answers ODE's configuration items (as dCheckConfiguration does), for the feature string.
  static bool checkConfiguration(const char* item);
};
