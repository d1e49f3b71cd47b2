// script/printing_list_internal.h - PrintingGuard, the per-thread list of containers whose toString is running.
//
// A container that contains itself would print forever, and a deep chain of
// nested containers would print through one native stack frame group per
// level. While a guard is entered its container is on the calling thread's
// list; a container already on it, or one nested deeper than kMaxDepth,
// prints "..." between its brackets instead (the depth case logs one error per
// outermost toString).
#pragma once

class PrintingGuard {
 public:
  static constexpr int kMaxDepth = 1000;

  PrintingGuard(const void* container, const char* className);
  ~PrintingGuard();
  PrintingGuard(const PrintingGuard&) = delete;
  PrintingGuard& operator=(const PrintingGuard&) = delete;

  // False: print "..." instead of the contents.
  bool entered() const { return isEntered; }

 private:
  bool isEntered = false;
};
