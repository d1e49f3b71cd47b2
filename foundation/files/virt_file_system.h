// foundation/files/virt_file_system.h - VirtFileSystem, the interface that turns names into files, and the global open calls.
//
// One file system (usually a chain of them, see AppFilesystem) is installed as
// VirtFILE::vfs at start-up. Paths use "/" as separator; a path beginning
// with "/" is absolute. File systems are static or member objects, never
// deleted through this interface, so the destructor is protected.
#pragma once

class VirtFILE;
class VirtDIR;

class VirtFileSystem {
 public:
  VirtFileSystem() = default;
  VirtFileSystem(const VirtFileSystem&) = delete;
  VirtFileSystem& operator=(const VirtFileSystem&) = delete;

  // mode as in the C library ("r", "rb", "w", "a", ...). Null when it cannot be opened.
  virtual VirtFILE* Vfopen(const char* path, const char* mode);
  virtual bool Vfexists(const char* path);
  virtual VirtDIR* Vopendir(const char* path);
  virtual bool Vmkdir(const char* path);
  // Creates the missing parents, then the directory. An existing directory
  // that is not writable fails; so does the empty path (the current
  // directory) when it is not writable.
  virtual bool Vmkdirs(const char* path);
  virtual bool Vdirexists(const char* path, bool writable);
  // Renames a file, replacing one that has the new name (in one step where
  // the system allows, as POSIX rename does).
  virtual bool Vrename(const char* from, const char* to);
  virtual bool Vremove(const char* path);
  // Gives an existing file a second name (a hard link); false where the
  // system has no such links or newPath exists.
  virtual bool Vlink(const char* existing, const char* newPath);

 protected:
  ~VirtFileSystem() = default;
};

// Each goes through VirtFILE::vfs; null or false when none is installed.
VirtFILE* Vfopen(const char* path, const char* mode);
bool Vfexists(const char* path);
VirtDIR* Vopendir(const char* path);
bool Vmkdir(const char* path);
bool Vmkdirs(const char* path);
bool Vdirexists(const char* path, bool writable);
bool Vrename(const char* from, const char* to);
bool Vremove(const char* path);
bool Vlink(const char* existing, const char* newPath);
