// fuzz/foundation/fuzz_file_set.h - FuzzFileSet, the files of one fuzz input, installed as the only file system.
//
// The input is cut at each line "%%" into the files main.expdef, a.inc,
// b.inc, dir/c.inc and dir/d.inc (in that order, the rest goes into the last),
// so that includes by name find each other. "string://" names are served as
// texts; nothing reaches the disk.
#pragma once

#include "foundation/files/string_file.h"
#include "foundation/files/string_file_system.h"
#include "foundation/files/virt_file.h"
#include "foundation/text/sstring.h"
#include <map>
#include <string>

class FuzzFileSet : public ChainFileSystem {
 public:
  explicit FuzzFileSet(const SString& input) : ChainFileSystem(&strings), saved(VirtFILE::vfs) {
    static const char* const names[] = {"main.expdef", "a.inc", "b.inc", "dir/c.inc", "dir/d.inc"};
    const int count = sizeof(names) / sizeof(names[0]);
    std::string text(input.c_str(), static_cast<size_t>(input.len()));
    size_t start = 0;
    for (int i = 0; i < count; i++) {
      size_t cut = i + 1 < count ? text.find("\n%%\n", start) : std::string::npos;
      files[names[i]] = text.substr(start, cut == std::string::npos ? std::string::npos : cut + 1 - start);
      if (cut == std::string::npos) break;
      start = cut + 4;
    }
    VirtFILE::selectFileSystem(this);
  }
  ~FuzzFileSet() { VirtFILE::selectFileSystem(saved); }

  VirtFILE* Vfopen(const char* path, const char* mode) override {
    auto found = files.find(path);
    if (found == files.end() || mode[0] != 'r') return ChainFileSystem::Vfopen(path, mode);
    return new NamedFile(path, found->second);
  }
  bool Vfexists(const char* path) override { return files.count(path) > 0 || ChainFileSystem::Vfexists(path); }

 private:
  // A text that reports its path, as a disk file does.
  class NamedFile : public StringFILE {
   public:
    NamedFile(const char* name, const std::string& content) : StringFILE(text), text(content) { path = name; }

   private:
    std::string text;
  };

  StringFileSystem strings;
  std::map<std::string, std::string> files;
  VirtFileSystem* saved;
};
