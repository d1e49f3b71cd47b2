// desktop/windows/platform/win32_error.cpp - the per-thread last error.
#include "desktop/windows/platform/win32_error.h"

namespace win32 {

namespace {
thread_local unsigned lastError = ERROR_SUCCESS;
}  // namespace

unsigned GetLastError() { return lastError; }

void SetLastError(unsigned code) { lastError = code; }

}  // namespace win32
