// desktop/base/job_request.h - the single background request through which the job queue runs its jobs.
//
// Main thread only: the download runs on the worker, but its completion
// (jobRequestDone) is delivered by the main thread's queue drain, so the
// state here is never touched elsewhere.
#pragma once

#include "desktop/base/bg_download_args.h"
#include "desktop/base/zlecenie.h"
#include <vector>

// 1: started (always as a POST of the job's body); 0: a request is still
// running; -1: the job's type is not supported (the last result is then
// emptied and marked failed).
int startJobRequest(const Zlecenie& job);
// The completion of the request's download.
void jobRequestDone(BGDownloadArgs& args);
bool jobRequestBusy();
// The body of the last finished request; failed when it had none.
void takeJobRequestResult(std::vector<char>& body, bool& failed);
