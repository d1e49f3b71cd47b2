// tests/foundation/files/faulty_file_system.h - FaultyFileSystem, a file-system layer that fails or kills on request.
#pragma once

#include "foundation/files/chain_file_system.h"
#include "foundation/files/delegated_file.h"
#include "foundation/files/virt_file.h"
#include <csignal>
#include <cstring>

// Installed above the file system in force (and put back when destroyed), it
// lets files opened for writing take only so many bytes, closes fail, links
// and renames fail, and ends the process with SIGKILL just before or just
// after a rename, so a test decides exactly where a save stops.
class FaultyFileSystem final : public ChainFileSystem {
 public:
  enum KillPoint { NO_KILL, KILL_BEFORE_RENAME, KILL_AFTER_RENAME };

  FaultyFileSystem() : ChainFileSystem(VirtFILE::vfs), previous(VirtFILE::vfs) { VirtFILE::selectFileSystem(this); }
  ~FaultyFileSystem() { VirtFILE::selectFileSystem(previous); }

  long failAfter = -1;  // bytes each file opened for writing takes; -1: no limit
  bool failClose = false;
  bool failLink = false;
  bool failRename = false;
  KillPoint kill = NO_KILL;
  int renames = 0;

  VirtFILE* Vfopen(const char* path, const char* mode) override {
    VirtFILE* file = ChainFileSystem::Vfopen(path, mode);
    if (file && mode && mode[0] == 'w') return new LimitedFILE(path, file, *this);
    return file;
  }
  bool Vlink(const char* existing, const char* newPath) override {
    return !failLink && ChainFileSystem::Vlink(existing, newPath);
  }
  bool Vrename(const char* from, const char* to) override {
    if (kill == KILL_BEFORE_RENAME) raise(SIGKILL);
    bool renamed = !failRename && ChainFileSystem::Vrename(from, to);
    renames += renamed;
    if (kill == KILL_AFTER_RENAME) raise(SIGKILL);
    return renamed;
  }

 private:
  class LimitedFILE : public DelegatedFILE {
   public:
    LimitedFILE(const char* path, VirtFILE* file, FaultyFileSystem& owner)
        : DelegatedFILE(path, file), left(owner.failAfter), failClose(owner.failClose) {}
    size_t Vwrite(const void* data, size_t size, size_t count) override {
      if (left < 0 || size == 0) return DelegatedFILE::Vwrite(data, size, count);
      size_t fits = static_cast<size_t>(left) / size < count ? static_cast<size_t>(left) / size : count;
      size_t written = fits ? DelegatedFILE::Vwrite(data, size, fits) : 0;
      left -= static_cast<long>(written * size);
      return written;
    }
    int Vclose() override {
      int closed = DelegatedFILE::Vclose();
      return failClose ? -1 : closed;
    }

   private:
    long left;
    bool failClose;
  };

  VirtFileSystem* previous;
};
