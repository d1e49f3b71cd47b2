// tests/desktop/base/obsluga_zlecen_test.cpp - the HTTP job queue on a fixed clock, with real requests to a local responder.
#include "desktop/base/obsluga_zlecen.h"

#include "desktop/base/job_request.h"
#include "desktop/base/process_hooks.h"
#include "desktop/base/task_queues.h"
#include "foundation/log/log.h"
#include "tests/desktop/base/app_clock_fixture.h"
#include "tests/desktop/base/task_test_support.h"
#include "tests/script/loopback_http_server.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<Zlecenie> finished;
void recordFinished(const Zlecenie& job) { finished.push_back(job); }

Zlecenie job(intptr_t id, const std::string& url, int type = Zlecenie::HTTP_REQUEST, const std::string& post = "") {
  Zlecenie z;
  z.id = id;
  z.url = url.c_str();
  z.type = type;
  z.post.assign(post.begin(), post.end());
  z.callback = recordFinished;
  return z;
}

class JobQueue : public FixedAppClock {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.started());
    finished.clear();
    now = 1000;
    setAppTime(now);
    installAppClock();
    backgroundQueueProcessor().start(1);
  }
  void TearDown() override {
    backgroundQueueProcessor().stop();
    FixedAppClock::TearDown();
  }
  // Moves the fixed clock on, then polls.
  bool tickAfter(ObslugaZlecen& queue, double seconds) {
    now += seconds;
    setAppTime(now);
    return queue.tick();
  }

  double now = 0;
  LoopbackHttpServer server;
  MainThreadDrainer drainer;
};

TEST_F(JobQueue, PollsAtMostEveryQuarterSecondAndRefusesUnknownTypes) {
  ObslugaZlecen q;  // created on the fixed clock
  EXPECT_FALSE(q.tick()) << "no jobs";
  q.add(job(7, "", 1));
  LogCapture log;
  for (double t : {0.0, 0.1, 0.24}) {
    now = 1000 + t;
    setAppTime(now);
    EXPECT_TRUE(q.tick()) << t;
  }
  EXPECT_TRUE(finished.empty());
  EXPECT_EQ(q.size(), 1);
  EXPECT_TRUE(log.entries().empty());

  setAppTime(1000.25);
  EXPECT_FALSE(q.tick()) << "the refused job was the last";
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].id, 7);
  EXPECT_TRUE(finished[0].resultNull);
  EXPECT_TRUE(finished[0].result.empty());
  EXPECT_TRUE(log.has("Message", "printf", LOG_INFO,
                      "ObslugaZlecen: usuwam zlecenie (typ=1) bo proba jego uruchomienia zwrocila kod bledu -1"));
  EXPECT_TRUE(log.has("Message", "printf", LOG_INFO, "kolejka zlecen: size=0"));
  EXPECT_FALSE(jobRequestBusy());
}

TEST_F(JobQueue, JobsFinishInOrderAndAFailureStartsTheNextInTheSameTick) {
  RefusingPort closed;
  ObslugaZlecen q;
  q.add(job(1, server.url("/hello")));
  q.add(job(2, closed.url("/hello")));
  q.add(job(3, server.url("/echo"), Zlecenie::HTTP_REQUEST, std::string("x\0y", 3)));
  q.add(job(4, "", 1));

  now = 1000;
  EXPECT_TRUE(tickAfter(q, 0.25));  // starts job 1
  EXPECT_TRUE(jobRequestBusy());
  EXPECT_TRUE(tickAfter(q, 0.25)) << "busy: nothing to do";
  EXPECT_TRUE(finished.empty());
  ASSERT_TRUE(drainer.runTasks(1));
  EXPECT_FALSE(jobRequestBusy());

  EXPECT_TRUE(tickAfter(q, 0.25));  // completes job 1, starts job 2
  ASSERT_EQ(finished.size(), 1u);
  ASSERT_TRUE(drainer.runTasks(1));
  EXPECT_TRUE(tickAfter(q, 0.25));  // completes job 2 (failed) and starts job 3 at once
  ASSERT_EQ(finished.size(), 2u);
  EXPECT_TRUE(jobRequestBusy()) << "the next job started in the same tick";
  ASSERT_TRUE(drainer.runTasks(1));
  LogCapture log;
  EXPECT_FALSE(tickAfter(q, 0.25));  // completes job 3; job 4's type is refused
  EXPECT_TRUE(log.has("Message", "printf", LOG_INFO, "usuwam zlecenie (typ=1)"));

  ASSERT_EQ(finished.size(), 4u);
  for (int i = 0; i < 4; i++) EXPECT_EQ(finished[i].id, i + 1);
  EXPECT_FALSE(finished[0].resultNull);
  EXPECT_EQ(std::string(finished[0].result.begin(), finished[0].result.end()), "hello, world");
  EXPECT_TRUE(finished[1].resultNull);
  EXPECT_TRUE(finished[1].result.empty());
  EXPECT_FALSE(finished[2].resultNull);
  EXPECT_EQ(std::string(finished[2].result.begin(), finished[2].result.end()), std::string("x\0y", 3));
  EXPECT_TRUE(finished[3].resultNull);

  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  for (const auto& r : requests) {
    EXPECT_EQ(r.method, "POST") << r.target;
    EXPECT_NE(r.headers.find("Content-Type:application/octet-stream"), std::string::npos);
  }
  EXPECT_NE(requests[0].headers.find("Content-Length: 0"), std::string::npos) << "a job without a body";
}

TEST_F(JobQueue, TheSelfTestRegistersOneQueueAndOneProducer) {
  tasks::CallbackList<tasks::CallbackBaseNoArg> perFrame, again;
  ObslugaZlecen::test(perFrame);
  ObslugaZlecen::test(again);
  ASSERT_EQ(perFrame.size(), 2);
  ASSERT_EQ(again.size(), 2);
  EXPECT_EQ(perFrame.get(0), again.get(0)) << "made once per process";
  EXPECT_EQ(perFrame.get(1), again.get(1));
  EXPECT_NE(dynamic_cast<ObslugaZlecen*>(perFrame.get(0)), nullptr);
  EXPECT_EQ(perFrame.get(0)->getRefCount(), 3);
}

}  // namespace
