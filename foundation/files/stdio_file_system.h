// foundation/files/stdio_file_system.h - StdioFileSystem, the operating system's own files and directories.
#pragma once

#include "foundation/files/virt_file_system.h"

class StdioFileSystem : public VirtFileSystem {
 public:
  // Others build on the disk's own calls, so it may be a base.
  virtual ~StdioFileSystem() = default;

  VirtFILE* Vfopen(const char* path, const char* mode) override;
  // The file can be opened for reading.
  bool Vfexists(const char* path) override;
  VirtDIR* Vopendir(const char* path) override;
  bool Vmkdir(const char* path) override;
  // The empty path means the current directory.
  bool Vdirexists(const char* path, bool writable) override;
  bool Vrename(const char* from, const char* to) override;
  bool Vremove(const char* path) override;
  bool Vlink(const char* existing, const char* newPath) override;
};
