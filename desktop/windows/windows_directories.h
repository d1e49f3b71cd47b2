// desktop/windows/windows_directories.h - where the edition's home and resources directories are at start-up.
//
// Portable: a writable "data" beside the executable is both. Otherwise home
// is the user's Documents\Zylotica\data and resources stay in the "data"
// beside the executable.
#pragma once

#include <string>

struct WindowsDirectories {
  std::string home, resources;  // UTF-8 Windows paths
};

// The choice for a program in executableDir (empty: the portable choice is
// skipped).
WindowsDirectories chooseWindowsDirectories(const std::string& executableDir);
// The choice for the running program, handed to the shared directory set-up
// in the form this machine's file calls take ("/" separators); set as the
// application file system's default choice.
void chooseRunningProgramDirectories(std::string& home, std::string& resources);
