// desktop/base/obsluga_zlecen.h - ObslugaZlecen, a queue of HTTP jobs run one at a time, polled once per frame.
//
// Each job is tried once: a job whose type is refused is completed at once
// with resultNull set, a job whose request fails is completed with resultNull
// set. Jobs leave from the front only, so they finish in the order added.
// Polls come at most every 0.25 s of getTimeSinceStart (the application
// clock in the desktop program). Main thread only.
#pragma once

#include "desktop/base/callback_base.h"
#include "desktop/base/callback_list.h"
#include "desktop/base/zlecenie.h"
#include <deque>

class ObslugaZlecen : public tasks::CallbackBaseNoArg {
 public:
  ObslugaZlecen();

  void call() override { tick(); }
  // One poll; returns whether jobs remain.
  bool tick();
  void add(const Zlecenie& job) { jobs.push_back(job); }
  int size() const { return int(jobs.size()); }

  // The self-test: adds a queue and a producer of random jobs from a fixed
  // table (made once per process) to the per-frame callback list.
  static void test(tasks::CallbackList<tasks::CallbackBaseNoArg>& perFrame);

 private:
  void completeFront(bool failedToStart);

  std::deque<Zlecenie> jobs;
  double lastPoll;
  bool inFlight = false;  // the front job's request started and was not collected
};
