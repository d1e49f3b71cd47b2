// desktop/windows/platform/win32_module.cpp - the program's path from /proc/self/exe.
#include "desktop/windows/platform/win32_module.h"

#include "desktop/windows/platform/win32_error.h"
#include "desktop/windows/platform/win32_text.h"
#include "foundation/platform/process_paths.h"
#include <string>

namespace win32 {

// Copies the running executable's path, in Windows form, into the caller's buffer and sets the
// last error on every return, success included.
unsigned GetModuleFileNameW(const void* module, char16_t* buffer, unsigned size) {
  const std::string path = module ? std::string() : getExecutablePath();
  if (path.empty() || !buffer || size == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  const std::u16string wide = windowsPath(path);
  // Equality is already too small because the terminator needs a unit: a 10-unit path in a buffer
  // of 10 keeps 9 units and the zero.
  if (wide.size() >= size) {
    wide.copy(buffer, size - 1);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  wide.copy(buffer, wide.size());
  buffer[wide.size()] = 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<unsigned>(wide.size());
}

}  // namespace win32
