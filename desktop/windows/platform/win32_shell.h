// desktop/windows/platform/win32_shell.h - ShellExecuteW: on this machine a request is recorded, nothing is launched.
#pragma once

#include <cstdint>
#include <string>

namespace win32 {

constexpr int SW_SHOWNORMAL = 1;
// Results above 32 mean success.
constexpr intptr_t SHELL_EXECUTE_DONE = 42;
constexpr intptr_t SE_ERR_NOASSOC = 31;

struct ShellRequest {
  std::string verb, file, parameters, directory;  // UTF-8
  int show = 0;
};

// Verb "open" with a file: records the request, prints
// "ShellExecuteW open <file>" on standard output and returns
// SHELL_EXECUTE_DONE. Any other verb, or no file: SE_ERR_NOASSOC, nothing recorded.
intptr_t ShellExecuteW(const void* window, const char16_t* verb, const char16_t* file, const char16_t* parameters,
                       const char16_t* directory, int show);
// The last request recorded; empty before the first one.
const ShellRequest& lastShellRequest();

}  // namespace win32
