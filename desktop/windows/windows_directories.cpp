// desktop/windows/windows_directories.cpp - the portable or per-user choice of the data directories.
#include "desktop/windows/windows_directories.h"

#include "desktop/windows/platform/win32_text.h"
#include "desktop/windows/windows_paths.h"

// Looks for the portable data directory first and otherwise moves only home to the user's
// directory, so resources is the same path either way; the second function applies this to the
// running program and converts both paths.
WindowsDirectories chooseWindowsDirectories(const std::string& executableDir) {
  const std::string candidate = executableDir + "\\data";
  if (!executableDir.empty() && windows::platformDirExists(candidate.c_str(), true)) return {candidate, candidate};
  return {windows::getUserDataDir() + "\\data", candidate};
}

void chooseRunningProgramDirectories(std::string& home, std::string& resources) {
  const WindowsDirectories chosen = chooseWindowsDirectories(windows::getExecutableDir());
  home = win32::posixPath(win32::utf8ToWide(chosen.home));
  resources = win32::posixPath(win32::utf8ToWide(chosen.resources));
}
