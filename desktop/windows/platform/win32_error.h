// desktop/windows/platform/win32_error.h - the calling thread's last error code of the Windows calls.
#pragma once

namespace win32 {

constexpr unsigned ERROR_SUCCESS = 0;
constexpr unsigned ERROR_FILE_NOT_FOUND = 2;
constexpr unsigned ERROR_PATH_NOT_FOUND = 3;
constexpr unsigned ERROR_INSUFFICIENT_BUFFER = 122;
constexpr unsigned ERROR_ALREADY_EXISTS = 183;

// Set by the stand-in calls that fail; per thread, as on Windows.
unsigned GetLastError();
void SetLastError(unsigned code);

}  // namespace win32
