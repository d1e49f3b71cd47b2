// tests/desktop/sound/system_files.h - SystemFiles, the operating system's files as the virtual file layer while it lives.
#pragma once

#include "foundation/files/stdio_file_system.h"
#include "foundation/files/virt_file.h"

class SystemFiles {
 public:
  SystemFiles() : saved(VirtFILE::vfs) { VirtFILE::selectFileSystem(&files); }
  ~SystemFiles() { VirtFILE::selectFileSystem(saved); }
  SystemFiles(const SystemFiles&) = delete;
  SystemFiles& operator=(const SystemFiles&) = delete;

 private:
  StdioFileSystem files;
  VirtFileSystem* saved;
};
