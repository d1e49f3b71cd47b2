// desktop/windows/platform/win32_text.h - UTF-8 and UTF-16 text and paths, as the Windows calls take them.
//
// The Windows edition keeps its paths in UTF-8 with "\\" as separator and
// widens them only at a Windows call. On this machine each stand-in call
// turns the wide path back into the UTF-8 name a POSIX call takes.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// UTF-8 to UTF-16 as the system's conversion does it: each byte that does
// not start a well-formed sequence (a stray continuation byte, a cut-short,
// overlong or surrogate sequence, a value above U+10FFFF) becomes U+FFFD.
std::u16string utf8ToWide(std::string_view text);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string wideToUtf8(std::u16string_view text);
// The POSIX name of a wide Windows path: UTF-8 with every "\\" as "/".
std::string posixPath(std::u16string_view path);
// The Windows form of a POSIX path: UTF-16 with every "/" as "\\".
std::u16string windowsPath(std::string_view path);

}  // namespace win32
