// desktop/windows/platform/win32_console.h - the console's output code page and title.
#pragma once

namespace win32 {

constexpr unsigned CP_UTF8 = 65001;

// This machine's consoles take UTF-8 whatever is set: the code page is
// only kept, for GetConsoleOutputCP. Always succeeds.
bool SetConsoleOutputCP(unsigned codePage);
// 0 until a code page was set.
unsigned GetConsoleOutputCP();
// The title in UTF-8 goes to the terminal's title (only when standard
// output is a terminal). False for a null title.
bool SetConsoleTitleW(const char16_t* title);

}  // namespace win32
