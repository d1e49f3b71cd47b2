// desktop/base/bg_download_args.cpp - starting a download and its work on the worker.
#include "desktop/base/bg_download_args.h"

#include "desktop/base/background_with_callback_completion.h"
#include "desktop/base/task_queues.h"
#include "script/fetch_url.h"

namespace {

using DownloadJob = BackgroundWithCallbackCompletion<BGDownloadArgs, void (*)(BGDownloadArgs&), BGDownloadArgs::Completion>;

}  // namespace

void BGDownloadArgs::start(const BGDownloadArgs& args) {
  DownloadJob* job = new DownloadJob(args, downloadWork, args.callback.get(), mainThreadQueue());
  generalTaskQueue().add(job);
  job->decref();
}

void downloadWork(BGDownloadArgs& args) {
  const char* body = nullptr;
  size_t length = 0;
  if (args.post) {
    // An empty vector may have no data pointer; the request must still be a POST.
    body = args.post->data.empty() ? "" : args.post->data.data();
    length = args.post->data.size();
  }
  args.result = CountedRef<RefCounted>::adopt(fetchURL(args.url.c_str(), body, length));
}
