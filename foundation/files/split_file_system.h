// foundation/files/split_file_system.h - SplitFileSystem: names read from several directories in turn, written to one.
//
// Each reader and the writer is a directory prefix on some file system. A
// relative name is looked up under every reader's prefix in order (the home
// directory first, then the resources directory) and written under the
// writer's prefix only. Absolute names are used as they are. A relative name
// whose ".." parts climb above its prefix is refused with an error, so these
// names cannot reach outside the directories.
#pragma once

#include "foundation/files/merged_dir.h"
#include "foundation/files/virt_file_system.h"
#include <string>
#include <vector>

class SplitFileSystem final : public VirtFileSystem {
 public:
  struct Entry {
    VirtFileSystem* fs = nullptr;  // not owned; null: nothing there
    std::string prefix;            // directory; empty: names are used as they are
  };

  std::vector<Entry> readers;  // searched in order for reading
  Entry writer;                // its fs may be null: nothing can be written
  // Log a warning when a file opened from one reader also exists in a later one.
  bool warnDuplicates = false;

  // prefix + "/" + name for a relative name and a non-empty prefix; otherwise
  // the name. A null name gives the empty text.
  static std::string makePath(const Entry& entry, const char* name);

  // Modes beginning with 'w' open in the writer only; every other mode
  // (reading, appending, updating) tries the readers in order. The file
  // reports the name as asked (VgetPath), not the full path.
  VirtFILE* Vfopen(const char* name, const char* mode) override;
  // The writer, then the readers.
  bool Vfexists(const char* name) override;
  // All readers merged, each name once (not null for an accepted name).
  VirtDIR* Vopendir(const char* name) override;
  // The writer only.
  bool Vmkdir(const char* name) override;
  bool Vmkdirs(const char* name) override;
  // writable: the writer only; otherwise any reader.
  bool Vdirexists(const char* name, bool writable) override;
  // The writer only: files are renamed, removed and linked where they are written.
  bool Vrename(const char* from, const char* to) override;
  bool Vremove(const char* name) override;
  bool Vlink(const char* existing, const char* newName) override;

  class SplitDIR : public MergedDIR {
   public:
    SplitDIR(SplitFileSystem* owner, const char* path);

   protected:
    VirtDIR* openSource(int i) override;

   private:
    SplitFileSystem* owner;
    std::string path;
  };

 private:
  // False (with an error under method) for a name that climbs out of its prefix.
  static bool acceptName(const char* name, const char* method);
};
