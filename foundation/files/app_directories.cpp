// foundation/files/app_directories.cpp - where the program's directories are: start, documents, system resources.
#include "foundation/files/app_directories.h"

#include "foundation/log/log.h"
#include "foundation/platform/platform.h"
#include "foundation/platform/process_paths.h"
#include "foundation/platform/shell_commands.h"

static std::string captureStartDirectory() {
  std::string dir = getCurrentDirectory();
  if (dir.empty())
    printToLog("getCurrentDirectory() failed");
  return dir;
}

std::string getStartDirectory() {
  static const std::string startDirectory = captureStartDirectory();
  return startDirectory;
}

// Taken during static initialisation, before main() can change the current directory.
[[maybe_unused]] static const bool startDirectoryCaptured = (getStartDirectory(), true);

std::string getDocumentsDirectory() {
  std::string documents;
  if (isCommandAvailable("xdg-user-dir",
                         "Warning: xdg-user-dir not installed, using your Home instead of Documents folder.")) {
    documents = getCommandOutput("xdg-user-dir DOCUMENTS");
    while (!documents.empty() && documents.back() == '\n')
      documents.pop_back();
    while (!documents.empty() && documents.back() == '/')
      documents.pop_back();
  }
  // A failing command prints nothing; "/Zylotica" at the root is never meant.
  if (documents.empty())
    documents = getHomeDirectory();
  return documents + "/Zylotica";
}

std::string getSystemResourcesDirectory() {
  return "/usr/share/Zylotica";
}

std::string getSystemResourcePath(const char* name) {
  static const std::string prefix = getSystemResourcesDirectory() + "/";
  return prefix + name;
}

std::string getDocumentsPath(const char* name) {
  static const std::string prefix = getDocumentsDirectory() + "/";
  return prefix + name;
}
