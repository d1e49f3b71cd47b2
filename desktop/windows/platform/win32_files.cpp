// desktop/windows/platform/win32_files.cpp - the wide file calls on the POSIX ones.
#include "desktop/windows/platform/win32_files.h"

#include "desktop/windows/platform/win32_error.h"
#include "desktop/windows/platform/win32_text.h"
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {

std::FILE* _wfopen(const char16_t* name, const char16_t* mode) {
  if (!name || !mode) return nullptr;
  return std::fopen(posixPath(name).c_str(), wideToUtf8(mode).c_str());
}

int _wstat64i32(const char16_t* name, Stat64i32* result) {
  struct stat s;
  if (!name || !result || stat(posixPath(name).c_str(), &s) != 0) return -1;
  result->st_mode = S_ISDIR(s.st_mode) ? STAT_DIRECTORY : S_ISREG(s.st_mode) ? STAT_REGULAR : 0;
  result->st_mode |= static_cast<unsigned short>(s.st_mode & 0777);
  result->st_size = static_cast<long>(s.st_size);
  return 0;
}

int _wunlink(const char16_t* name) {
  if (!name) return -1;
  return unlink(posixPath(name).c_str()) == 0 ? 0 : -1;
}

bool CreateDirectoryW(const char16_t* name, const void*) {
  if (!name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  if (mkdir(posixPath(name).c_str(), 0777) == 0) return true;
  SetLastError(errno == EEXIST ? ERROR_ALREADY_EXISTS : ERROR_PATH_NOT_FOUND);
  return false;
}

}  // namespace win32
