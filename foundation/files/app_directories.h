// foundation/files/app_directories.h - where the program's directories are: start, documents, system resources.
#pragma once

#include <string>

// The current directory when the program started (captured during static
// initialisation); empty when it could not be determined.
std::string getStartDirectory();
// The user's Documents folder (from xdg-user-dir, else the home directory) + "/Zylotica".
std::string getDocumentsDirectory();
// "/usr/share/Zylotica"
std::string getSystemResourcesDirectory();
// getSystemResourcesDirectory() + "/" + name
std::string getSystemResourcePath(const char* name);
// getDocumentsDirectory() + "/" + name; the directory is asked once per process.
std::string getDocumentsPath(const char* name);
