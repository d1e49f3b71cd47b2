// foundation/files/chain_file_system.h - ChainFileSystem, a file system that hands what it does not serve to the next one.
#pragma once

#include "foundation/files/merged_dir.h"
#include "foundation/files/virt_file_system.h"

class ChainFileSystem : public VirtFileSystem {
 public:
  // next may be null; it is not owned.
  explicit ChainFileSystem(VirtFileSystem* next = nullptr) : next(next) {}

  VirtFileSystem* getNext() const { return next; }
  void setNext(VirtFileSystem* fs) { next = fs; }

  // The operations below forward to next (null or false without one).
  VirtFILE* Vfopen(const char* path, const char* mode) override;
  bool Vfexists(const char* path) override;
  // Without next: this member's own entries. With next: this member's
  // entries merged with next's (never null).
  VirtDIR* Vopendir(const char* path) override;
  bool Vmkdir(const char* path) override;
  bool Vmkdirs(const char* path) override;
  bool Vdirexists(const char* path, bool writable) override;
  bool Vrename(const char* from, const char* to) override;
  bool Vremove(const char* path) override;
  bool Vlink(const char* existing, const char* newPath) override;

  // This member's own directory entries; none by default.
  virtual VirtDIR* internalopendir(const char* path);

  // Listing of a chain member (first) and its next.
  class Dir : public MergedDIR {
   public:
    Dir(ChainFileSystem* owner, const char* path);

   protected:
    VirtDIR* openSource(int i) override;

   private:
    ChainFileSystem* owner;
    VirtFileSystem* next;
    std::string path;
  };

 protected:
  ~ChainFileSystem() = default;

 private:
  VirtFileSystem* next;
};
