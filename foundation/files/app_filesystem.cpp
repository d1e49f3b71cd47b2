// foundation/files/app_filesystem.cpp - AppFilesystem: the home and resources directories and the file-system chain over them.
#include "foundation/files/app_filesystem.h"

#include "foundation/files/app_directories.h"
#include "foundation/log/log.h"
#include "foundation/files/path_utils.h"
#include "foundation/platform/process_paths.h"
#include "foundation/files/stdio_files.h"
#include "foundation/files/virt_file.h"

// Settles the home and resources directories, then installs a chain of file systems over them as
// the global VirtFILE::vfs. The directories are worked out lazily by ensureDefaults, which the
// help, the option parser and setup each call first. setup remembers the file system it found in
// previous and builds on it; restore, also run on destruction, puts that one back.
AppFilesystem::~AppFilesystem() {
  restore();
  // The member file systems die with this object; leave nothing pointing at them.
  if (VirtFILE::vfs == &stdio || VirtFILE::vfs == &stringFiles || VirtFILE::vfs == &stdInOut ||
      VirtFILE::vfs == &split)
    VirtFILE::selectFileSystem(nullptr);
}

// An empty name is passed through, since prefixing it would tie it to the start directory.
std::string AppFilesystem::makeAbsolute(const std::string& dir) {
  if (dir.empty() || isAbsolutePath(dir.c_str()))
    return dir;
  return getStartDirectory() + "/" + dir;
}

void AppFilesystem::ensureDefaults() {
  // Without this test, the calls from setup and the getters would overwrite directories already
  // taken from the options.
  if (initialized)
    return;
  if (defaultChoice) {
    defaultChoice(homeDir, resourcesDir);
  } else {
    std::string exeDir = getDirectory(getExecutablePath());
    // The true asks for a writable directory, so a read-only "data" beside the executable leads to
    // the documents and system directories instead.
    if (!exeDir.empty() && directoryExists((exeDir + "/data").c_str(), true)) {
      homeDir = resourcesDir = exeDir + "/data";
    } else {
      homeDir = getDocumentsDirectory() + "/data";
      resourcesDir = getSystemResourcesDirectory() + "/data";
    }
  }
  homeDir = makeAbsolute(homeDir);
  resourcesDir = makeAbsolute(resourcesDir);
  initialized = true;
}

std::string AppFilesystem::getOptionsHelp() {
  ensureDefaults();
  return " -dDIRECTORY: change writable working directory (default is '" + homeDir +
         "', empty -d means current directory)\n"
         " -DDIRECTORY: change resources directory (default is '" + resourcesDir +
         "', empty -D means current directory)\n";
}

void AppFilesystem::parseOptions(int argc, char** argv) {
  // The defaults come first, so a directory that no option names keeps its default.
  ensureDefaults();
  for (int i = 1; i < argc; i++) {
    const char* arg = argv[i];
    if (!arg || arg[0] != '-')
      continue;
    // The directory is attached to the letter, and the last option wins: started in /tmp, "-da
    // -db" gives /tmp/b as home.
    if (arg[1] == 'D')
      resourcesDir = arg + 2;
    else if (arg[1] == 'd')
      homeDir = arg + 2;
  }
  homeDir = makeAbsolute(homeDir);
  resourcesDir = makeAbsolute(resourcesDir);
}

void AppFilesystem::setup() {
  ensureDefaults();
  // Set up again: build on the same base, never on our own chain (it would loop).
  if (!previous) {
    if (!VirtFILE::vfs)
      VirtFILE::selectFileSystem(&stdio);
    previous = VirtFILE::vfs;
  }
  VirtFileSystem* base = previous;
  if (!base->Vdirexists(resourcesDir.c_str(), false))
    logPrintf("AppFilesystem", "setup", LOG_CRITICAL, "Resources directory not found: '%s'",
              resourcesDir.c_str());
  // The result is not tested here; the existence check that follows decides whether an error is
  // logged.
  base->Vmkdirs(homeDir.c_str());
  if (!base->Vdirexists(homeDir.c_str(), true))
    logPrintf("AppFilesystem", "setup", LOG_CRITICAL, "Home directory could not be created: '%s'",
              homeDir.c_str());
  split.warnDuplicates = true;
  split.writer = {base, homeDir};
  // Assigning the whole list, rather than appending, keeps a repeated setup from piling up
  // readers.
  split.readers = {{base, homeDir}};
  // When both names are the same directory, it is listed once.
  if (resourcesDir != homeDir)
    split.readers.push_back({base, resourcesDir});
  if (builtIn) {
    builtIn->setNext(&split);
    stringFiles.setNext(builtIn);
    VirtFILE::selectFileSystem(&stringFiles);
    return;
  }
  // Links are made from the tail towards the head, and the head is selected last, so the chain is
  // complete when it goes into use.
  stringFiles.setNext(&split);
  stdInOut.setNext(&stringFiles);
  VirtFILE::selectFileSystem(&stdInOut);
}

void AppFilesystem::restore() {
  if (previous)
    VirtFILE::selectFileSystem(previous);
  // With previous cleared, a second restore selects nothing and the next setup takes its base
  // afresh. Clearing initialized makes the directories be chosen again, so parsed options no
  // longer hold.
  previous = nullptr;
  initialized = false;
}
