// desktop/base/job_request.cpp - the state of the single background request.
#include "desktop/base/job_request.h"

#include "desktop/base/function_callback.h"

namespace {

struct RequestState {
  std::vector<char> buffer;
  bool busy = false;
  bool failed = true;
};

RequestState& state() {
  static RequestState requestState;
  return requestState;
}

using DoneCallback = tasks::FunctionCallbackA<BGDownloadArgs::Completion, BGDownloadArgs&>;

}  // namespace

int startJobRequest(const Zlecenie& job) {
  RequestState& s = state();
  if (s.busy) return 0;
  if (job.type != Zlecenie::HTTP_REQUEST) {
    s.buffer.clear();
    s.failed = true;
    return -1;
  }
  RefCounted* body = new RefCounted;
  body->data = job.post;
  BGDownloadArgs args;
  args.url = job.url;
  args.post = CountedRef<RefCounted>::adopt(body);
  DoneCallback* done = new DoneCallback(jobRequestDone);
  args.callback.add(done);
  done->decref();
  s.busy = true;
  BGDownloadArgs::start(args);
  return 1;
}

void jobRequestDone(BGDownloadArgs& args) {
  RequestState& s = state();
  if (args.result) s.buffer = args.result->data;
  else s.buffer.clear();
  s.busy = false;
  s.failed = !args.result;
}

bool jobRequestBusy() { return state().busy; }

void takeJobRequestResult(std::vector<char>& body, bool& failed) {
  body = state().buffer;
  failed = state().failed;
}
