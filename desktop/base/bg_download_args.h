// desktop/base/bg_download_args.h - BGDownloadArgs, an HTTP request run on the worker with its completion on the main thread.
//
// start (main thread) queues a BackgroundWithCallbackCompletion on the
// general task queue; the worker runs downloadWork, which fills result, and
// queues the delivery on the main-thread queue; the main thread's drain calls
// the completion callback with the arguments. A failed request (no
// connection, an HTTP error status, a scheme other than http and https) is
// no error here: the completion sees result absent and decides what to say.
#pragma once

#include "desktop/base/callback_base.h"
#include "desktop/base/callback_ptr.h"
#include "desktop/base/counted_ref.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ref_counted.h"
#include <cstdint>

struct BGDownloadArgs {
  using Completion = tasks::CallbackBaseArg<BGDownloadArgs&>;

  SString url;
  CountedRef<RefCounted> post;    // present: a POST of these bytes (even none)
  CountedRef<RefCounted> result;  // the body, once the work has one
  tasks::CallbackPtr<Completion> callback;
  uint64_t userData = 0;          // the caller's

  static void start(const BGDownloadArgs& args);
};

// The work of downloads: fetches url (posting post when present) into result.
void downloadWork(BGDownloadArgs& args);
