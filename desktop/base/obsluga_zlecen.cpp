// desktop/base/obsluga_zlecen.cpp - the job queue's poll and its self-test.
#include "desktop/base/obsluga_zlecen.h"

#include "desktop/base/job_request.h"
#include "foundation/log/log.h"
#include "foundation/math/random_generator.h"
#include "foundation/platform/clock.h"
#include <cmath>
#include <vector>

namespace {

constexpr double kPollInterval = 0.25;  // seconds between polls
constexpr double kAddInterval = 10;     // seconds between the self-test's batches of jobs

// In [0, 1).
double nextUnit() { return getRandomGenerator().nextWord() / 4294967296.0; }

void logFinishedJob(const Zlecenie& job) {
  printToLog("Zlecenie id=%p wykonane: dostalem size=%d, null=%s", reinterpret_cast<void*>(job.id),
             int(job.result.size()), job.resultNull ? "yes" : "no");
}

// The self-test's jobs. The servers are expected on this machine; where none
// runs, the jobs simply fail, which the test is about too.
std::vector<Zlecenie> makeTestJobs() {
  struct Row {
    intptr_t id;
    const char* url;
    std::vector<char> post;
    int type;
  };
  const std::vector<char> fiveBytes = {'a', '\n', 0, 1, char(255)};
  const Row rows[] = {
      {1, "http://127.0.0.1:8081/test.png", {}, Zlecenie::HTTP_REQUEST},
      {2, "http://127.0.0.1:8081/missing.png", {}, Zlecenie::HTTP_REQUEST},
      {3, "zlyadres://z", {}, Zlecenie::HTTP_REQUEST},
      {4, "http://127.0.0.1:8080/?s=abc", fiveBytes, Zlecenie::HTTP_REQUEST},
      {5, "http://127.0.0.1:8082/slow", {}, Zlecenie::HTTP_REQUEST},
      {6, "http://127.0.0.1:8082/post", fiveBytes, Zlecenie::HTTP_REQUEST},
      {55, "", {char(0xEB), 0x32, char(0xA4), char(0xF8)}, 1},
  };
  std::vector<Zlecenie> jobs;
  for (const Row& row : rows) {
    Zlecenie job;
    job.id = row.id;
    job.url = row.url;
    job.post = row.post;
    job.type = row.type;
    job.callback = logFinishedJob;
    jobs.push_back(job);
  }
  return jobs;
}

// Every 10 s appends up to three jobs picked at random from the table.
class DodawaczZlecen : public tasks::CallbackBaseNoArg {
 public:
  DodawaczZlecen(ObslugaZlecen& q, const std::vector<Zlecenie>& t)
      : queue(q), templates(t), lastAdd(getTimeSinceStart()) {}

  void call() override {
    double now = getTimeSinceStart();
    if (now - lastAdd < kAddInterval) return;
    lastAdd = now;
    int count = int(std::floor(4 * nextUnit()));
    for (int i = 0; i < count; i++) {
      Zlecenie job = templates[size_t(std::floor(double(templates.size()) * nextUnit()))];
      job.result.clear();
      job.resultNull = true;
      queue.add(job);
    }
  }

 private:
  ObslugaZlecen& queue;
  const std::vector<Zlecenie>& templates;
  double lastAdd;
};

}  // namespace

ObslugaZlecen::ObslugaZlecen() : lastPoll(getTimeSinceStart()) {}

bool ObslugaZlecen::tick() {
  double now = getTimeSinceStart();
  if (jobs.empty()) return false;
  if (now - lastPoll < kPollInterval) return true;
  lastPoll = now;
  if (jobRequestBusy()) return true;
  if (inFlight) {
    completeFront(false);
    if (jobs.empty()) {
      inFlight = false;
      return false;
    }
  }
  int rc = startJobRequest(jobs.front());
  inFlight = rc == 1;
  if (rc == -1) {
    printToLog("ObslugaZlecen: usuwam zlecenie (typ=%d) bo proba jego uruchomienia zwrocila kod bledu %d",
               jobs.front().type, -1);
    completeFront(true);
  }
  return !jobs.empty();
}

void ObslugaZlecen::completeFront(bool failedToStart) {
  Zlecenie& job = jobs.front();
  if (failedToStart) {
    job.result.clear();
    job.resultNull = true;
  } else {
    takeJobRequestResult(job.result, job.resultNull);
  }
  if (job.callback) job.callback(job);
  jobs.pop_front();
  printToLog("kolejka zlecen: size=%d", int(jobs.size()));
}

void ObslugaZlecen::test(tasks::CallbackList<tasks::CallbackBaseNoArg>& perFrame) {
  // Made once, they live as long as the process.
  static const std::vector<Zlecenie> templates = makeTestJobs();
  static ObslugaZlecen* queue = new ObslugaZlecen;
  static DodawaczZlecen* producer = new DodawaczZlecen(*queue, templates);
  perFrame.add(queue);
  perFrame.add(producer);
}
