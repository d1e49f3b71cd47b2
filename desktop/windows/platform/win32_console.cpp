// desktop/windows/platform/win32_console.cpp - code page kept, title through the terminal.
#include "desktop/windows/platform/win32_console.h"

#include "desktop/windows/platform/win32_text.h"
#include "foundation/platform/platform.h"

namespace win32 {

namespace {
unsigned outputCodePage = 0;
}  // namespace

bool SetConsoleOutputCP(unsigned codePage) {
  outputCodePage = codePage;
  return true;
}

unsigned GetConsoleOutputCP() { return outputCodePage; }

bool SetConsoleTitleW(const char16_t* title) {
  if (!title) return false;
  setConsoleTitle(wideToUtf8(title).c_str());
  return true;
}

}  // namespace win32
