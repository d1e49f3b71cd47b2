// foundation/files/chain_file_system.cpp - ChainFileSystem, a file system that hands what it does not serve to the next one.
#include "foundation/files/chain_file_system.h"

// Passes each file operation on to the next file system and answers null or false when there is
// none, so a derived class overrides just what it serves. Directory listing differs: Vopendir
// joins the member's own entries, from internalopendir, with those of next through Dir.
VirtFILE* ChainFileSystem::Vfopen(const char* path, const char* mode) {
  return next ? next->Vfopen(path, mode) : nullptr;
}

bool ChainFileSystem::Vfexists(const char* path) {
  return next && next->Vfexists(path);
}

VirtDIR* ChainFileSystem::Vopendir(const char* path) {
  // Dir calls next without a null test, so it may be created only when there is one.
  if (!next)
    return internalopendir(path);
  return new Dir(this, path);
}

bool ChainFileSystem::Vmkdir(const char* path) {
  return next && next->Vmkdir(path);
}

bool ChainFileSystem::Vmkdirs(const char* path) {
  return next && next->Vmkdirs(path);
}

bool ChainFileSystem::Vdirexists(const char* path, bool writable) {
  return next && next->Vdirexists(path, writable);
}

bool ChainFileSystem::Vrename(const char* from, const char* to) {
  return next && next->Vrename(from, to);
}

bool ChainFileSystem::Vremove(const char* path) {
  return next && next->Vremove(path);
}

bool ChainFileSystem::Vlink(const char* existing, const char* newPath) {
  return next && next->Vlink(existing, newPath);
}

VirtDIR* ChainFileSystem::internalopendir(const char*) {
  return nullptr;
}

// next is read once here, so a later setNext does not redirect this listing, while owner must stay
// alive as long as sources are opened. A null path becomes "" because std::string cannot be built
// from null.
ChainFileSystem::Dir::Dir(ChainFileSystem* owner, const char* path)
    : MergedDIR(2), owner(owner), next(owner->getNext()), path(path ? path : "") {}

VirtDIR* ChainFileSystem::Dir::openSource(int i) {
  return i == 0 ? owner->internalopendir(path.c_str()) : next->Vopendir(path.c_str());
}
