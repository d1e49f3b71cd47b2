// desktop/windows/platform/win32_module.h - the running program's file name, as GetModuleFileNameW gives it.
#pragma once

namespace win32 {

// Module null (the running program): its full path as a Windows path
// (UTF-16, "\\" separators) from /proc/self/exe, zero-terminated in buffer.
// Returns the length without the terminator; 0 on failure (last error set).
// A path that does not fit is cut to size - 1 units, and size is returned
// with ERROR_INSUFFICIENT_BUFFER, as on Windows. Other modules are not known.
unsigned GetModuleFileNameW(const void* module, char16_t* buffer, unsigned size);

}  // namespace win32
