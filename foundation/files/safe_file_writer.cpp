// foundation/files/safe_file_writer.cpp - SafeFileWriter: a file written under a temporary name and put in place whole.
#include "foundation/files/safe_file_writer.h"

#include "foundation/files/virt_file_system.h"
#include <atomic>
#include <cstring>
#include <unistd.h>

// Forwards to the writer's file (not owned) and records every failed write.
class SafeFileWriter::CheckedFILE : public VirtFILE {
 public:
  CheckedFILE(const char* path, VirtFILE* file, bool* failed) : VirtFILE(path), file(file), failed(failed) {}

  size_t Vread(void* buffer, size_t size, size_t count) override { return file->Vread(buffer, size, count); }
  size_t Vwrite(const void* data, size_t size, size_t count) override {
    size_t written = file->Vwrite(data, size, count);
    if (written != count) *failed = true;
    return written;
  }
  int Veof() override { return file->Veof(); }
  int Vputs(const char* text) override {
    size_t length = strlen(text);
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
}  // namespace

SafeFileWriter::SafeFileWriter(const std::string& target)
    : target(target),
      temporary(target + ".tmp" + std::to_string(static_cast<long>(getpid())) + "-" + std::to_string(++writersMade)) {}

SafeFileWriter::~SafeFileWriter() { abandon(); }

bool SafeFileWriter::open() {
  abandon();
  failed = false;
  file.reset(Vfopen(temporary.c_str(), "wt"));
  if (!file) return false;
  checked = std::make_unique<CheckedFILE>(target.c_str(), file.get(), &failed);
  return true;
}

VirtFILE* SafeFileWriter::makeHandle() {
  return file ? new CheckedFILE(target.c_str(), file.get(), &failed) : nullptr;
}

void SafeFileWriter::abandon() {
  if (!file) return;
  checked.reset();
  file->Vclose();
  file.reset();
  Vremove(temporary.c_str());
}

bool SafeFileWriter::keepOld(const char* keepOldAs) {
  Vremove(keepOldAs);
  if (Vlink(target.c_str(), keepOldAs)) return true;
  VirtFILE* old = Vfopen(target.c_str(), "rb");
  if (!old) return false;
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
  bool closed = file->Vclose() == 0;
  file.reset();
  Result result = COMMITTED;
  if (failed || !closed)
    result = WRITE_FAILED;
  else if (keepOldAs && Vfexists(target.c_str()) && !keepOld(keepOldAs))
    result = KEEP_OLD_FAILED;
  else if (!Vrename(temporary.c_str(), target.c_str()))
    result = RENAME_FAILED;
  if (result != COMMITTED) Vremove(temporary.c_str());
  return result;
}
