// desktop/windows/windows_paths.cpp - the path and file helpers over the Windows calls.
#include "desktop/windows/windows_paths.h"

#include "desktop/windows/platform/win32_error.h"
#include "desktop/windows/platform/win32_files.h"
#include "desktop/windows/platform/win32_known_folder.h"
#include "desktop/windows/platform/win32_module.h"
#include "desktop/windows/platform/win32_text.h"
#include "foundation/log/log.h"

namespace windows {

namespace {
// Wraps Windows path and file calls behind UTF-8 strings. Names are widened with win32::utf8ToWide
// just before a call, and results are narrowed with wideToUtf8. The directory helpers build on
// getExecutablePath and getDocumentsDir, and platformFileExists goes through fopenUtf8. No state
// is kept between calls.
constexpr unsigned MODULE_PATH_UNITS = 260;
}  // namespace

std::string getExecutablePath() {
  char16_t buffer[MODULE_PATH_UNITS];
  // GetModuleFileNameW returns the buffer size when the path does not fit, so a length of 260
  // means a cut path and only 259 units or fewer are accepted.
  const unsigned length = win32::GetModuleFileNameW(nullptr, buffer, MODULE_PATH_UNITS);
  // A path cut to the buffer would name another file.
  if (length == 0 || length >= MODULE_PATH_UNITS) {
    logPrintf("WindowsPaths", "getExecutablePath", LOG_ERROR, "Cannot get exe path (error=%d)",
              static_cast<int>(win32::GetLastError()));
    return ".";
  }
  return win32::wideToUtf8(std::u16string_view(buffer, length));
}

std::string getExecutableDir() {
  const std::string path = getExecutablePath();
  // The separator itself is dropped: "C:\\App\\run.exe" gives "C:\\App". The fallback "." has no
  // separator and so gives an empty string.
  const size_t separator = path.rfind('\\');
  return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::u16string getDocumentsDir() {
  std::u16string path;
  if (win32::SHGetKnownFolderPath(win32::KnownFolder::Documents, win32::KF_FLAG_CREATE, path) != win32::S_OK)
    return std::u16string();
  return path;
}

std::string getUserDataDir() { return win32::wideToUtf8(getDocumentsDir()) + "\\Zylotica"; }

std::u16string widenAscii(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  // The step through unsigned char stops sign extension where char is signed: byte 0xE9 becomes
  // 0x00E9, not 0xFFE9.
  for (char c : text) wide += static_cast<char16_t>(static_cast<unsigned char>(c));
  return wide;
}

std::FILE* fopenUtf8(const char* name, const char* mode) {
  if (!name || !mode) return nullptr;
  return win32::_wfopen(win32::utf8ToWide(name).c_str(), widenAscii(mode).c_str());
}

bool platformFileExists(const char* name) {
  std::FILE* file = fopenUtf8(name, "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

bool platformDirExists(const char* path, bool mustBeWritable) {
  // A null path is treated like an empty one; both mean the current directory.
  const std::u16string wide = win32::utf8ToWide(path && *path ? path : ".");
  win32::Stat64i32 info;
  if (win32::_wstat64i32(wide.c_str(), &info) != 0) return false;
  if ((info.st_mode & win32::STAT_TYPE_MASK) != win32::STAT_DIRECTORY) return false;
  if (!mustBeWritable) return true;
  win32::CreateDirectoryW(wide.c_str(), nullptr);
  const std::u16string probe = wide + u"\\test_file.write";
  // A probe left by an earlier run is deleted first, so the open below has to create a new file.
  win32::_wunlink(probe.c_str());
  std::FILE* file = win32::_wfopen(probe.c_str(), u"wt");
  if (!file) return false;
  std::fclose(file);
  win32::_wunlink(probe.c_str());
  return true;
}

}  // namespace windows
