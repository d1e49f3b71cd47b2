// foundation/files/virt_file_system.cpp - VirtFileSystem, the interface that turns names into files, and the global open calls.
#include "foundation/files/virt_file_system.h"

#include "foundation/files/path_utils.h"
#include "foundation/files/virt_file.h"

// Supplies refusing defaults for the file-system interface, so a subclass overrides only what it
// supports, and global functions that forward to the installed VirtFILE::vfs. Vmkdirs is the one
// default with logic of its own: it uses the virtual Vdirexists and Vmkdir, and so works for any
// subclass that provides both.
VirtFILE* VirtFileSystem::Vfopen(const char*, const char*) { return nullptr; }
bool VirtFileSystem::Vfexists(const char*) { return false; }
VirtDIR* VirtFileSystem::Vopendir(const char*) { return nullptr; }
bool VirtFileSystem::Vmkdir(const char*) { return false; }
bool VirtFileSystem::Vdirexists(const char*, bool) { return false; }
bool VirtFileSystem::Vrename(const char*, const char*) { return false; }
bool VirtFileSystem::Vremove(const char*) { return false; }
bool VirtFileSystem::Vlink(const char*, const char*) { return false; }

bool VirtFileSystem::Vmkdirs(const char* path) {
  // Asking for a writable directory makes this a test of whether something can be created inside,
  // which is what the recursive call on the parent needs.
  if (Vdirexists(path, true))
    return true;
  // Ends the recursion: a relative path finally reaches "", which has no parent to try.
  if (!path || !*path)
    return false;
  // "/x" has the empty parent, which would stand for the current directory;
  // the root is never created, so make "/x" directly.
  std::string parent = getDirectory(path);
  // For "a/b" the recursion settles "a" first, and Vmkdir runs only if that succeeded. For "/x"
  // the first condition holds and no recursion takes place.
  if ((parent.empty() && isAbsolutePath(path)) || Vmkdirs(parent.c_str()))
    return Vmkdir(path);
  return false;
}

VirtFILE* Vfopen(const char* path, const char* mode) {
  return VirtFILE::vfs ? VirtFILE::vfs->Vfopen(path, mode) : nullptr;
}

bool Vfexists(const char* path) {
  return VirtFILE::vfs && VirtFILE::vfs->Vfexists(path);
}

VirtDIR* Vopendir(const char* path) {
  return VirtFILE::vfs ? VirtFILE::vfs->Vopendir(path) : nullptr;
}

bool Vmkdir(const char* path) {
  return VirtFILE::vfs && VirtFILE::vfs->Vmkdir(path);
}

bool Vmkdirs(const char* path) {
  return VirtFILE::vfs && VirtFILE::vfs->Vmkdirs(path);
}

bool Vdirexists(const char* path, bool writable) {
  return VirtFILE::vfs && VirtFILE::vfs->Vdirexists(path, writable);
}

bool Vrename(const char* from, const char* to) {
  return VirtFILE::vfs && VirtFILE::vfs->Vrename(from, to);
}

bool Vremove(const char* path) {
  return VirtFILE::vfs && VirtFILE::vfs->Vremove(path);
}

bool Vlink(const char* existing, const char* newPath) {
  return VirtFILE::vfs && VirtFILE::vfs->Vlink(existing, newPath);
}
