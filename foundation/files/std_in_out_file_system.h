// foundation/files/std_in_out_file_system.h - StdInOutFileSystem: the name "-" is standard input (reading) or output.
#pragma once

#include "foundation/files/chain_file_system.h"

class StdInOutFileSystem final : public ChainFileSystem {
 public:
  explicit StdInOutFileSystem(VirtFileSystem* next = nullptr) : ChainFileSystem(next) {}

  // "-" gives a file over stdin for modes beginning with 'r', else over
  // stdout; closing it leaves the stream open. Other names go to next.
  VirtFILE* Vfopen(const char* path, const char* mode) override;
};

// The name is exactly "-".
bool isStdInOutName(const char* name);
