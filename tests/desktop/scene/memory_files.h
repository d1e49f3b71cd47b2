// tests/desktop/scene/memory_files.h - MemoryFiles, a file system of named byte strings, installed for one test's life.
#pragma once

#include "foundation/files/string_file.h"
#include "foundation/files/virt_file_system.h"
#include <map>
#include <string>

class MemoryFiles : public VirtFileSystem {
 public:
  MemoryFiles() : saved(VirtFILE::vfs) { VirtFILE::selectFileSystem(this); }
  ~MemoryFiles() { VirtFILE::selectFileSystem(saved); }

  // Reading only; each opening reads its own copy.
  VirtFILE* Vfopen(const char* path, const char* mode) override {
    auto found = files.find(path);
    if (mode[0] != 'r' || found == files.end()) return nullptr;
    return new Opened(found->second);
  }
  bool Vfexists(const char* path) override { return files.count(path) > 0; }

  std::map<std::string, std::string> files;

 private:
  class Opened : public StringFILE {
   public:
    explicit Opened(const std::string& bytes) : StringFILE(copy), copy(bytes) {}

   private:
    std::string copy;
  };
  VirtFileSystem* saved;
};
