// tests/foundation/memory_files.h - files in memory that carry a path, and a file system serving them.
#pragma once

#include "foundation/files/string_file.h"
#include "foundation/files/virt_file_system.h"
#include <map>
#include <string>

// A StringFILE over its own text that reports the given path, as a disk file would.
class NamedStringFile : public StringFILE {
 public:
  NamedStringFile(const char* name, const std::string& content) : StringFILE(ownText), ownText(content) {
    path = name;
  }
  const std::string& content() const { return ownText; }

 private:
  std::string ownText;
};

// Installed for the lifetime of the object; files are read-only copies of `files`.
class MemoryFileSystem : public VirtFileSystem {
 public:
  MemoryFileSystem() : saved(VirtFILE::vfs) { VirtFILE::selectFileSystem(this); }
  virtual ~MemoryFileSystem() { VirtFILE::selectFileSystem(saved); }

  VirtFILE* Vfopen(const char* path, const char* mode) override {
    auto found = files.find(path);
    if (found == files.end() || mode[0] != 'r') return nullptr;
    opened++;
    return new NamedStringFile(path, found->second);
  }
  bool Vfexists(const char* path) override { return files.count(path) > 0; }

  std::map<std::string, std::string> files;
  int opened = 0;

 private:
  VirtFileSystem* saved;
};
