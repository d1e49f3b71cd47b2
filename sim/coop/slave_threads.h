// sim/coop/slave_threads.h - SlaveThreads, the live slave simulator threads and the settings they make read-only.
//
// The process-wide creature settings (BodyNoise, the Model's joint and
// element limits) are read without a lock by every simulator that builds a
// creature. So they change only while no slave thread lives: a slave's
// thread counts from just before it is made to its very last statement, and
// a write that finds one alive is refused, from the master and the slaves alike.
#pragma once

class SlaveThreads {
 public:
  // On the thread that makes the slave's thread, before it is made.
  static void starting();
  // The slave thread's last act, or after its creation failed.
  static void ended();
  static int count();
  // True while no slave thread lives; otherwise logs that object.field is read-only now.
  static bool allowWrite(const char* object, const char* field);
};
