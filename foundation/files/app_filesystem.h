// foundation/files/app_filesystem.h - AppFilesystem: the home and resources directories and the file-system chain over them.
//
// Once set up, names are served by StdInOutFileSystem ("-") -> StringFileSystem
// ("string://") -> SplitFileSystem (home directory, then resources directory;
// writes go home) -> the file system that was installed before (the
// operating system's when there was none). Set up during start-up, before
// other threads exist.
//
// The desktop program carries files of its own and has no standard streams:
// with useBuiltInFiles the chain is StringFileSystem -> the built-in files
// -> SplitFileSystem -> the previous one, without the "-" names.
#pragma once

#include "foundation/files/split_file_system.h"
#include "foundation/files/std_in_out_file_system.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/string_file_system.h"
#include <string>

class AppFilesystem {
 public:
  // Fills home and resources with the directories to use when no option names them.
  using DefaultChoice = void (*)(std::string& home, std::string& resources);

  AppFilesystem() = default;
  // Restores the previous file system.
  ~AppFilesystem();
  AppFilesystem(const AppFilesystem&) = delete;
  AppFilesystem& operator=(const AppFilesystem&) = delete;

  // The -d and -D lines of the program's help, with the directories in force now.
  std::string getOptionsHelp();
  // Takes -dDIR (home) and -DDIR (resources) from the arguments after the
  // program name, leaving the others to the program; an empty DIR means the
  // current directory at the time of use. Relative directories are taken
  // from the start directory.
  void parseOptions(int argc, char** argv);
  // Checks the directories (creating home), logs what is missing and
  // installs the chain; the program goes on either way.
  void setup();
  // Installs the file system that was there before setup.
  void restore();
  // Call before setup; builtIn (not owned) gets the directories as its next.
  void useBuiltInFiles(ChainFileSystem* files) { builtIn = files; }
  // Call before the directories are first asked for. Null: the writable
  // "data" beside the executable, else the user's documents and the
  // system's resources.
  void setDefaultChoice(DefaultChoice choice) { defaultChoice = choice; }

  const std::string& getHomeDir() { ensureDefaults(); return homeDir; }
  const std::string& getResourcesDir() { ensureDefaults(); return resourcesDir; }

 private:
  void ensureDefaults();
  static std::string makeAbsolute(const std::string& dir);

  VirtFileSystem* previous = nullptr;
  ChainFileSystem* builtIn = nullptr;
  DefaultChoice defaultChoice = nullptr;
  bool initialized = false;
  std::string homeDir;
  std::string resourcesDir;
  StdioFileSystem stdio;
  StringFileSystem stringFiles;
  StdInOutFileSystem stdInOut;
  SplitFileSystem split;
};
