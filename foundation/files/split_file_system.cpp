// foundation/files/split_file_system.cpp - SplitFileSystem: names read from several directories in turn, written to one.
#include "foundation/files/split_file_system.h"

#include "foundation/files/delegated_file.h"
#include "foundation/log/log.h"
#include "foundation/files/path_utils.h"

// Turns a requested name into one path per Entry and passes the call to that entry's file system.
// Names are first checked by acceptName, then joined to a prefix by makePath. Lookups walk the
// readers in order and stop at the first hit, while changes go to the writer alone. A null fs is
// skipped among the readers and makes changes fail in the writer. Opened files are wrapped in a
// DelegatedFILE, and listings are merged by SplitDIR.
std::string SplitFileSystem::makePath(const Entry& entry, const char* name) {
  if (!name)
    return std::string();
  if (!entry.prefix.empty() && !isAbsolutePath(name))
    return entry.prefix + "/" + name;
  return name;
}

// Counts the depth of a relative name part by part; ".." may only go back
// into folders the name itself entered.
static bool climbsOut(const char* name) {
  // For "a/../b" the depth runs 1, 0, 1 and the name is accepted; for "a/../../b" it runs 1, 0, -1
  // and is refused.
  int depth = 0;
  const char* p = name;
  while (*p) {
    const char* end = p;
    while (*end && *end != '/')
      end++;
    size_t n = end - p;
    if (n == 2 && p[0] == '.' && p[1] == '.') {
      // Tested at each part, not at the end: "../a" would finish at 0 although it has already left
      // the prefix.
      if (--depth < 0)
        return true;
    } else if (n > 0 && !(n == 1 && p[0] == '.')) {
      // Empty parts and "." enter no folder. Counting them would let "./../x" pass with 1, 0, 1.
      depth++;
    }
    p = *end ? end + 1 : end;
  }
  return false;
}

bool SplitFileSystem::acceptName(const char* name, const char* method) {
  // Absolute names pass because makePath puts no prefix before them; null passes too and becomes
  // an empty path there.
  if (!name || isAbsolutePath(name) || !climbsOut(name))
    return true;
  logPrintf("SplitFileSystem", method, LOG_ERROR,
            "'%s' leads outside the home and resources directories", name);
  return false;
}

VirtFILE* SplitFileSystem::Vfopen(const char* name, const char* mode) {
  if (!name || !mode || !acceptName(name, "Vfopen"))
    return nullptr;
  VirtFILE* file = nullptr;
  if (mode[0] == 'w') {
    if (!writer.fs)
      return nullptr;
    file = writer.fs->Vfopen(makePath(writer, name).c_str(), mode);
  } else {
    size_t winner = 0;
    for (; winner < readers.size() && !file; winner++)
      if (readers[winner].fs)
        file = readers[winner].fs->Vfopen(makePath(readers[winner], name).c_str(), mode);
    if (file && warnDuplicates && !isAbsolutePath(name)) {
      // The loop steps winner once more after a hit: a file from reader 0 leaves winner at 1, so
      // the finder is winner - 1 and the search for duplicates starts at winner.
      const Entry& found = readers[winner - 1];
      for (size_t i = winner; i < readers.size(); i++) {
        if (readers[i].fs && readers[i].fs->Vfexists(makePath(readers[i], name).c_str())) {
          logPrintf("SplitFileSystem", "Vfopen", LOG_WARN,
                    "'%s' exists in multiple locations: '%s' and '%s'", name,
                    found.prefix.c_str(), readers[i].prefix.c_str());
          // One warning per opened file is enough, so further copies are not looked for.
          break;
        }
      }
    }
  }
  // The wrapper takes over the opened file and deletes it with itself.
  return file ? new DelegatedFILE(name, file) : nullptr;
}

bool SplitFileSystem::Vfexists(const char* name) {
  if (!acceptName(name, "Vfexists"))
    return false;
  if (writer.fs && writer.fs->Vfexists(makePath(writer, name).c_str()))
    return true;
  for (const Entry& reader : readers)
    if (reader.fs && reader.fs->Vfexists(makePath(reader, name).c_str()))
      return true;
  return false;
}

VirtDIR* SplitFileSystem::Vopendir(const char* name) {
  if (!acceptName(name, "Vopendir"))
    return nullptr;
  // No source is opened yet, so a directory that no reader has gives an empty listing, not null.
  // The listing keeps a pointer to this file system and must not outlive it.
  return new SplitDIR(this, name);
}

bool SplitFileSystem::Vmkdir(const char* name) {
  return acceptName(name, "Vmkdir") && writer.fs && writer.fs->Vmkdir(makePath(writer, name).c_str());
}

bool SplitFileSystem::Vmkdirs(const char* name) {
  return acceptName(name, "Vmkdirs") && writer.fs && writer.fs->Vmkdirs(makePath(writer, name).c_str());
}

bool SplitFileSystem::Vdirexists(const char* name, bool writable) {
  if (!acceptName(name, "Vdirexists"))
    return false;
  if (writable)
    return writer.fs && writer.fs->Vdirexists(makePath(writer, name).c_str(), true);
  for (const Entry& reader : readers)
    if (reader.fs && reader.fs->Vdirexists(makePath(reader, name).c_str(), false))
      return true;
  return false;
}

bool SplitFileSystem::Vrename(const char* from, const char* to) {
  // Both names are checked before the writer is called, so a refused one changes nothing.
  return acceptName(from, "Vrename") && acceptName(to, "Vrename") && writer.fs &&
         writer.fs->Vrename(makePath(writer, from).c_str(), makePath(writer, to).c_str());
}

bool SplitFileSystem::Vremove(const char* name) {
  return acceptName(name, "Vremove") && writer.fs && writer.fs->Vremove(makePath(writer, name).c_str());
}

bool SplitFileSystem::Vlink(const char* existing, const char* newName) {
  return acceptName(existing, "Vlink") && acceptName(newName, "Vlink") && writer.fs &&
         writer.fs->Vlink(makePath(writer, existing).c_str(), makePath(writer, newName).c_str());
}

// The number of readers is fixed here, but openSource indexes the current vector, so readers must
// not be removed while a listing is in use.
SplitFileSystem::SplitDIR::SplitDIR(SplitFileSystem* owner, const char* path)
    : MergedDIR(static_cast<int>(owner->readers.size())), owner(owner), path(path ? path : "") {}

VirtDIR* SplitFileSystem::SplitDIR::openSource(int i) {
  const Entry& reader = owner->readers[i];
  return reader.fs ? reader.fs->Vopendir(makePath(reader, path.c_str()).c_str()) : nullptr;
}
