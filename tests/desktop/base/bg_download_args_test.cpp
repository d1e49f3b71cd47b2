// tests/desktop/base/bg_download_args_test.cpp - downloads on the worker with completions on the thread that drains the main-thread queue.
#include "desktop/base/bg_download_args.h"

#include "desktop/base/background_with_callback_completion.h"
#include "desktop/base/function_callback.h"
#include "desktop/base/task_queues.h"
#include "tests/desktop/base/task_test_support.h"
#include "tests/script/loopback_http_server.h"
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// What one completion saw.
struct Outcome {
  std::thread::id thread;
  // Kept apart from body, because a successful empty reply and a failed request both leave body
  // empty.
  bool hadResult = false;
  std::string body;
  uint64_t userData = 0;
};

// Records each completion; keeps the last result buffer alive to check its count later.
class Completion : public BGDownloadArgs::Completion {
 public:
  void call(BGDownloadArgs& args) override {
    Outcome o;
    o.thread = std::this_thread::get_id();
    o.hadResult = bool(args.result);
    if (args.result) o.body.assign(args.result->data.begin(), args.result->data.end());
    o.userData = args.userData;
    outcomes.push_back(o);
    kept = args.result;
  }
  std::vector<Outcome> outcomes;
  CountedRef<RefCounted> kept;
};

class Downloads : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs and stops a processor that
    // was never started, which does nothing.
    ASSERT_TRUE(server.started());
    // Exactly one worker: the tests rely on requests finishing in the order they were started.
    backgroundQueueProcessor().start(1);
  }
  void TearDown() override { backgroundQueueProcessor().stop(); }
  // Runs after TearDown, so the worker has already stopped when the fixture gives up its
  // reference.
  ~Downloads() override { completion->decref(); }

  // A null post leaves args.post empty and gives a GET, while "" attaches an empty buffer and
  // still gives a POST.
  BGDownloadArgs request(const std::string& url, const char* post = nullptr) {
    BGDownloadArgs args;
    args.url = url.c_str();
    if (post) {
      RefCounted* body = new RefCounted;
      body->data.assign(post, post + strlen(post));
      // adopt takes over the reference that new created. Taking another one instead would leave
      // the count one too high, and the buffer would never be freed.
      args.post = CountedRef<RefCounted>::adopt(body);
    }
    args.callback.add(completion);
    return args;
  }

  LoopbackHttpServer server;
  MainThreadDrainer drainer;
  Completion* completion = new Completion;
};

TEST_F(Downloads, CompletionsRunOnTheDrainingThreadWithTheBodies) {
  RefusingPort closed;
  BGDownloadArgs get = request(server.url("/hello"));
  get.userData = 42;
  BGDownloadArgs post = request(server.url("/echo"), "posted bytes");
  BGDownloadArgs emptyPost = request(server.url("/echo"), "");
  BGDownloadArgs refused = request(closed.url("/hello"));
  BGDownloadArgs missing = request(server.url("/missing"));
  for (const BGDownloadArgs* args : {&get, &post, &emptyPost, &refused, &missing}) BGDownloadArgs::start(*args);
  // The completions run on this thread inside runTasks, so outcomes needs no lock and is complete
  // once all five have been drained.
  ASSERT_TRUE(drainer.runTasks(5));

  const std::vector<Outcome>& seen = completion->outcomes;
  ASSERT_EQ(seen.size(), 5u);
  for (const Outcome& o : seen) EXPECT_EQ(o.thread, std::this_thread::get_id());
  // One worker: the requests finish in the order they were started.
  EXPECT_TRUE(seen[0].hadResult);
  EXPECT_EQ(seen[0].body, "hello, world");
  EXPECT_EQ(seen[0].userData, 42u);
  EXPECT_EQ(seen[1].body, "posted bytes");
  EXPECT_TRUE(seen[2].hadResult);
  EXPECT_EQ(seen[2].body, "");
  EXPECT_FALSE(seen[3].hadResult) << "a refused connection";
  EXPECT_FALSE(seen[4].hadResult) << "an HTTP error status";

  auto requests = server.requests();
  // Five were started but the refused one never reached this server, so four remain: /hello, /echo
  // twice and /missing.
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[2].method, "POST") << "an empty body still makes a POST";
}

TEST_F(Downloads, TheTaskAndItsBuffersAreFreedAfterTheCompletion) {
  BGDownloadArgs args = request(server.url("/hello"), "body");
  RefCounted* post = args.post.get();
  BGDownloadArgs::start(args);
  // One reference is in args and one in the task. The task lives until its completion is drained
  // below, so the count holds however quickly the worker finishes the download.
  EXPECT_EQ(post->getRefCount(), 2) << "the queued task holds its own copy of the arguments";
  ASSERT_TRUE(drainer.runTasks(1));
  // The worker may still hold the task for a moment after its completion has run. Stopping it
  // first makes the counts below exact instead of dependent on timing.
  backgroundQueueProcessor().stop();  // the worker has dropped its reference too
  EXPECT_EQ(post->getRefCount(), 1) << "the task has gone";
  ASSERT_TRUE(completion->kept);
  EXPECT_EQ(completion->kept->getRefCount(), 1) << "only the completion keeps the result";
  EXPECT_EQ(completion->getRefCount(), 2) << "the test's reference and the request's";
}

// The work half runs on the worker, never on the thread that drains.
std::thread::id workThread;
// A plain function, since Job takes a function pointer. It hands its result over in a global that
// the test reads only after the completion has been drained.
void recordWorkThread(BGDownloadArgs&) { workThread = std::this_thread::get_id(); }

TEST_F(Downloads, WorkRunsOnTheWorkerAndTheCompletionWhereTheQueueIsDrained) {
  using Job = BackgroundWithCallbackCompletion<BGDownloadArgs, void (*)(BGDownloadArgs&), BGDownloadArgs::Completion>;
  // The address is never fetched: Job calls recordWorkThread in place of a download. The request
  // serves only as the argument object passed to both halves.
  BGDownloadArgs args = request("unused");
  Job* job = new Job(args, recordWorkThread, completion, mainThreadQueue());
  generalTaskQueue().add(job);
  // The queue holds its own reference, so the creator's can go at once.
  job->decref();
  ASSERT_TRUE(drainer.runTasks(1));
  ASSERT_EQ(completion->outcomes.size(), 1u);
  EXPECT_NE(workThread, std::this_thread::get_id());
  // A default id means no thread. Without this check the one above would also pass if the work had
  // never run.
  EXPECT_NE(workThread, std::thread::id());
  EXPECT_EQ(completion->outcomes[0].thread, std::this_thread::get_id());
}

}  // namespace
