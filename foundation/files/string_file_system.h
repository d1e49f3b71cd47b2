// foundation/files/string_file_system.h - StringFileSystem: "string://TEXT" opened for reading is a file holding TEXT.
#pragma once

#include "foundation/files/chain_file_system.h"

class StringFileSystem final : public ChainFileSystem {
 public:
  explicit StringFileSystem(VirtFileSystem* next = nullptr) : ChainFileSystem(next) {}

  // Only reading modes are served here; writing such a name goes to next.
  VirtFILE* Vfopen(const char* path, const char* mode) override;
};

// The name begins with "string://": a text, not a disk file.
bool isStringFileName(const char* name);
