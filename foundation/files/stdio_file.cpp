// foundation/files/stdio_file.cpp - StdioFILE and the standard-stream files.
#include "foundation/files/stdio_file.h"

#include "foundation/log/log.h"
#include <cassert>
#include <cerrno>
#include <unistd.h>

// Passes virtual file calls on to one C stream. Vclose sets the pointer to null so that the
// destructor does not close the stream twice; reads and writes need the pointer, so none may
// follow Vclose on an owning object. StdioFILEDontClose keeps its stream open and flushes the log
// before it writes. initStdioVirtualFiles installs three such objects as the standard streams.
StdioFILE::StdioFILE(FILE* file, const char* path) : VirtFILE(path), file(file) { assert(file); }

StdioFILE::~StdioFILE() {
  if (file) ::fclose(file);
}

size_t StdioFILE::Vread(void* buffer, size_t size, size_t count) { return ::fread(buffer, size, count, file); }
size_t StdioFILE::Vwrite(const void* data, size_t size, size_t count) { return ::fwrite(data, size, count, file); }
int StdioFILE::Veof() { return ::feof(file); }
int StdioFILE::Vputc(int c) { return ::fputc(c, file); }
int StdioFILE::Vputs(const char* text) { return ::fputs(text, file); }
int StdioFILE::Vgetc() { return ::fgetc(file); }
int StdioFILE::Vseek(long offset, int origin) { return ::fseek(file, offset, origin); }
long StdioFILE::Vtell() { return ::ftell(file); }
void StdioFILE::Vrewind() { ::rewind(file); }
int StdioFILE::Vflush() { return ::fflush(file); }

int StdioFILE::Vclose() {
  if (!file) return 0;
  // The flush comes before fsync, which covers only data that has left the C library's buffer.
  // ferror also brings up an earlier failed write that nobody checked.
  bool ok = ::fflush(file) == 0 && !::ferror(file);
  // Streams that cannot be synced (pipes, terminals) answer EINVAL: nothing to lose there.
  if (ok && ::fsync(::fileno(file)) != 0 && errno != EINVAL) ok = false;
  // fclose stands left of && so that the stream is closed even when ok is already false.
  ok = ::fclose(file) == 0 && ok;
  file = nullptr;
  return ok ? 0 : -1;
}
char* StdioFILE::Vgets(char* buffer, int size) { return ::fgets(buffer, size, file); }
int StdioFILE::Vprintf(const char* format, va_list args) { return ::vfprintf(file, format, args); }

// Runs before the base destructor, which then finds null and skips fclose.
StdioFILEDontClose::~StdioFILEDontClose() { file = nullptr; }

size_t StdioFILEDontClose::Vwrite(const void* data, size_t size, size_t count) {
  logFlush();
  return StdioFILE::Vwrite(data, size, count);
}
int StdioFILEDontClose::Vputc(int c) {
  logFlush();
  return StdioFILE::Vputc(c);
}
int StdioFILEDontClose::Vputs(const char* text) {
  logFlush();
  return StdioFILE::Vputs(text);
}
int StdioFILEDontClose::Vprintf(const char* format, va_list args) {
  logFlush();
  return StdioFILE::Vprintf(format, args);
}

// The pointer is kept, so the object can still be written to afterwards.
int StdioFILEDontClose::Vclose() { return ::fflush(file) == 0 ? 0 : -1; }

void initStdioVirtualFiles() {
  // Never deleted: code may still print through them while the process exits.
  static StdioFILEDontClose* const in = new StdioFILEDontClose(stdin);
  static StdioFILEDontClose* const out = new StdioFILEDontClose(stdout);
  static StdioFILEDontClose* const err = new StdioFILEDontClose(stderr);
  VirtFILE::setVstdin(in);
  VirtFILE::setVstdout(out);
  VirtFILE::setVstderr(err);
}
