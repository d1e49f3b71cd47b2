// fuzz/desktop/one_file_system.h - OneFileSystem, which serves the fuzzer's one input as every file it is asked for.
#pragma once

#include "foundation/files/string_file.h"
#include "foundation/files/virt_file_system.h"
#include <cstddef>
#include <cstdint>
#include <string>

class OneFileSystem : public VirtFileSystem {
 public:
  VirtFILE* Vfopen(const char*, const char* mode) override { return mode[0] == 'r' ? new Opened(bytes) : nullptr; }
  bool Vfexists(const char*) override { return true; }

  // Installs the process-wide instance with data as its file.
  static void serve(const uint8_t* data, size_t size) {
    static OneFileSystem fs;
    VirtFILE::selectFileSystem(&fs);
    fs.bytes.assign(reinterpret_cast<const char*>(data), size);
  }

  std::string bytes;

 private:
  class Opened : public StringFILE {
   public:
    explicit Opened(const std::string& t) : StringFILE(text), text(t) {}

   private:
    std::string text;
  };
};
