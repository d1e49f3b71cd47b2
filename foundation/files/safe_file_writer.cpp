// foundation/files/safe_file_writer.cpp - SafeFileWriter: a file written under a temporary name and put in place whole.
#include "foundation/files/safe_file_writer.h"

#include "foundation/files/path_utils.h"
#include "foundation/files/virt_dir.h"
#include "foundation/files/virt_file_system.h"
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <unistd.h>
#include <vector>

// Forwards to the writer's file (not owned) and records every failed write.
class SafeFileWriter::CheckedFILE : public VirtFILE {
 public:
  // The flag pointer leads into the writer, so a failure seen by a handle still counts at commit
  // after that handle is deleted.
  CheckedFILE(const char* path, VirtFILE* file, bool* failed) : VirtFILE(path), file(file), failed(failed) {}

  size_t Vread(void* buffer, size_t size, size_t count) override { return file->Vread(buffer, size, count); }
  size_t Vwrite(const void* data, size_t size, size_t count) override {
    size_t written = file->Vwrite(data, size, count);
    // A short write counts as a failure too: 9 of 10 items sets the flag. It is only ever set
    // here, so a later successful write cannot hide an earlier loss.
    if (written != count) *failed = true;
    return written;
  }
  int Veof() override { return file->Veof(); }
  int Vputs(const char* text) override {
    size_t length = strlen(text);
    // Going through this class's Vwrite lets a short write set the flag; an item size of 1 makes
    // the count a number of bytes.
    return Vwrite(text, 1, length) == length ? 0 : -1;
  }
  int Vgetc() override { return file->Vgetc(); }
  int Vseek(long offset, int origin) override { return file->Vseek(offset, origin); }
  long Vtell() override { return file->Vtell(); }
  int Vflush() override {
    int result = file->Vflush();
    if (result != 0) *failed = true;
    return result;
  }
  char* Vgets(char* buffer, int size) override { return file->Vgets(buffer, size); }
  long getSize() override { return file->getSize(); }

 private:
  VirtFILE* file;
  bool* failed;
};

namespace {
// Writers of one process never share a temporary file, even for one target.
std::atomic<unsigned> writersMade{0};

// The digits at text (one to 18 of them) as a number, text moved past them.
bool readNumber(const char*& text, long long& value) {
  value = 0;
  const char* start = text;
  for (; *text >= '0' && *text <= '9'; text++) {
    // 18 digits stay below the long long limit of about 9.2e18, so a longer run is refused before
    // it can overflow.
    if (text - start == 18) return false;
    value = value * 10 + (*text - '0');
  }
  return text > start;
}

// The process id of a name "<prefix><pid>-<n>", or 0 for any other name.
pid_t temporaryOwner(const char* name, const std::string& prefix) {
  if (strncmp(name, prefix.c_str(), prefix.size()) != 0) return 0;
  const char* p = name + prefix.size();
  long long pid, serial;
  // Each test moves p on, so their order matters: after the prefix, "120-3" gives pid 120, steps
  // over '-', reads 3 and must then be at the end of the name.
  if (!readNumber(p, pid) || *p++ != '-' || !readNumber(p, serial) || *p) return 0;
  // A number too large for pid_t could be cast to some other process's id, so it counts as no
  // owner.
  return pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}
}  // namespace

void SafeFileWriter::removeStaleTemporaries(const std::string& target) {
  size_t slash = target.rfind('/');
  std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);  // with its '/'
  std::string prefix = getFileName(target) + ".tmp";
  VirtDIR* listing = Vopendir(directory.empty() ? "." : directory.c_str());
  if (!listing) return;
  // Paths are gathered first and removed after the listing is closed, so the directory does not
  // change while it is being read.
  std::vector<std::string> stale;
  while (dirent* entry = readdir(listing)) {
    // Signal 0 delivers nothing and only checks that the process exists. The owner > 0 test must
    // come first, because kill with 0 addresses the caller's whole process group.
    pid_t owner = temporaryOwner(entry->d_name, prefix);
    // Only a process that is certainly gone: EPERM means one that lives under another user.
    if (owner > 0 && kill(owner, 0) == -1 && errno == ESRCH) stale.push_back(directory + entry->d_name);
  }
  closedir(listing);
  for (const std::string& path : stale) Vremove(path.c_str());
}

SafeFileWriter::SafeFileWriter(const std::string& target)
    : target(target),
      temporary(target + ".tmp" + std::to_string(static_cast<long>(getpid())) + "-" + std::to_string(++writersMade)) {}

SafeFileWriter::~SafeFileWriter() { abandon(); }

bool SafeFileWriter::open() {
  abandon();
  failed = false;
  file.reset(Vfopen(temporary.c_str(), "wt"));
  if (!file) return false;
  // The temporary file just made carries this live process's id, so the cleanup leaves it alone.
  removeStaleTemporaries(target);
  checked = std::make_unique<CheckedFILE>(target.c_str(), file.get(), &failed);
  return true;
}

VirtFILE* SafeFileWriter::makeHandle() {
  return file ? new CheckedFILE(target.c_str(), file.get(), &failed) : nullptr;
}

void SafeFileWriter::abandon() {
  if (!file) return;
  // The checked file holds a plain pointer to file, so it goes first.
  checked.reset();
  file->Vclose();
  file.reset();
  Vremove(temporary.c_str());
}

bool SafeFileWriter::keepOld(const char* keepOldAs) {
  // A POSIX link does not replace an existing name, so the older kept file has to go first.
  Vremove(keepOldAs);
  if (Vlink(target.c_str(), keepOldAs)) return true;
  VirtFILE* old = Vfopen(target.c_str(), "rb");
  if (!old) return false;
  // The copy uses a writer of its own, so keepOldAs appears only once the copy is complete. If
  // copying stops early, the destructor of copy removes its temporary file.
  SafeFileWriter copy(keepOldAs);
  bool ok = copy.open();
  char buffer[16384];
  size_t got;
  while (ok && (got = old->Vread(buffer, 1, sizeof buffer)) > 0) ok = copy.getFile()->Vwrite(buffer, 1, got) == got;
  fclose(old);
  return ok && copy.commit(nullptr) == COMMITTED;
}

SafeFileWriter::Result SafeFileWriter::commit(const char* keepOldAs) {
  if (!file) return NOT_OPEN;
  checked.reset();
  // Buffered data may fail to reach the disk only now, so the result of closing counts as much as
  // that of the writes.
  bool closed = file->Vclose() == 0;
  file.reset();
  Result result = COMMITTED;
  // Each step runs only if those before it succeeded. The old file must be kept before the rename,
  // since afterwards the target name leads to the new contents. Without an existing target there
  // is nothing to keep and the rename follows directly.
  if (failed || !closed)
    result = WRITE_FAILED;
  else if (keepOldAs && Vfexists(target.c_str()) && !keepOld(keepOldAs))
    result = KEEP_OLD_FAILED;
  else if (!Vrename(temporary.c_str(), target.c_str()))
    result = RENAME_FAILED;
  if (result != COMMITTED) Vremove(temporary.c_str());
  return result;
}
