// desktop/windows/platform/win32_shell.cpp - the shell's "open" verb, recorded instead of run.
#include "desktop/windows/platform/win32_shell.h"

#include "desktop/windows/platform/win32_text.h"
#include <cstdio>

namespace win32 {

namespace {

// Holds one process-wide request, overwritten by each accepted call; the reference from
// lastShellRequest therefore shows later requests too.
ShellRequest lastRequest;

// Null becomes empty, so a null verb is refused while null parameters or directory are recorded as
// empty.
std::string utf8(const char16_t* text) { return text ? wideToUtf8(text) : std::string(); }

}  // namespace

intptr_t ShellExecuteW(const void*, const char16_t* verb, const char16_t* file, const char16_t* parameters,
                       const char16_t* directory, int show) {
  if (utf8(verb) != "open" || !file || !*file) return SE_ERR_NOASSOC;
  lastRequest = {"open", utf8(file), utf8(parameters), utf8(directory), show};
  std::printf("ShellExecuteW open %s\n", lastRequest.file.c_str());
  // Without the flush a piped reader could wait for the buffer to fill.
  std::fflush(stdout);
  return SHELL_EXECUTE_DONE;
}

const ShellRequest& lastShellRequest() { return lastRequest; }

}  // namespace win32
