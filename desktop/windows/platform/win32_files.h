// desktop/windows/platform/win32_files.h - the wide file calls: open, stat, unlink, directory creation.
//
// Names are UTF-16 Windows paths; each call hands the POSIX call the UTF-8
// name with "/" for "\\" (win32_text.h). Modes are the C library's.
#pragma once

#include <cstdio>

namespace win32 {

// The part of the C runtime's stat record the edition reads.
struct Stat64i32 {
  unsigned short st_mode = 0;  // STAT_TYPE_MASK bits: STAT_DIRECTORY or STAT_REGULAR
  long st_size = 0;            // bytes
};
constexpr unsigned short STAT_TYPE_MASK = 0xF000;
constexpr unsigned short STAT_DIRECTORY = 0x4000;
constexpr unsigned short STAT_REGULAR = 0x8000;

// Null when the file cannot be opened (or a name or mode is null).
std::FILE* _wfopen(const char16_t* name, const char16_t* mode);
// 0 and *result filled, or -1.
int _wstat64i32(const char16_t* name, Stat64i32* result);
// 0 when the file was removed, -1 otherwise (directories are not removed).
int _wunlink(const char16_t* name);
// One directory (mode 0777 before the umask); the security record is not
// used. False with ERROR_ALREADY_EXISTS or ERROR_PATH_NOT_FOUND as last error.
bool CreateDirectoryW(const char16_t* name, const void* securityAttributes);

}  // namespace win32
