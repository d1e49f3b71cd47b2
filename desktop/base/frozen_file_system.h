// desktop/base/frozen_file_system.h - FrozenFileSystem, the files built into the program as a read-only file system.
//
// It stands in the process-wide chain in front of the resources and home
// directories (AppFilesystem::useBuiltInFiles), so a built-in file shadows a
// disk file of the same name; every other request goes to the next file
// system. Directories are listed from the entries' paths: only files are
// listed, never subdirectories.
#pragma once

#include "desktop/base/frozen_entry.h"
#include "foundation/files/chain_file_system.h"
#include <string>

class FrozenFileSystem final : public ChainFileSystem {
 public:
  // entries: a table ended by a nameless entry, not owned. prefix: what every
  // path must begin with to be looked up here ("" in the program).
  explicit FrozenFileSystem(const FrozenEntry* entries, std::string prefix = "", VirtFileSystem* next = nullptr)
      : ChainFileSystem(next), entries(entries), prefix(std::move(prefix)) {}

  // The first entry whose unscrambled name is path after the prefix; -1 for none.
  int lookup(const char* path) const;

  VirtFILE* Vfopen(const char* path, const char* mode) override;
  bool Vfexists(const char* path) override;
  VirtDIR* internalopendir(const char* path) override;

  const FrozenEntry* table() const { return entries; }

 private:
  const FrozenEntry* entries;
  std::string prefix;
};

// The program's instance over builtInFiles, made on first use, without a next file system.
FrozenFileSystem& builtInFileSystem();
