// foundation/files/stdio_file.h - StdioFILE, a VirtFILE over a C library stream.
#pragma once

#include "foundation/files/virt_file.h"
#include <cstdio>

// Each operation is the C library call of the same meaning, with its result.
class StdioFILE : public VirtFILE {
 public:
  // Takes ownership of file (not null): the destructor closes it.
  StdioFILE(FILE* file, const char* path);
  ~StdioFILE() override;

  size_t Vread(void* buffer, size_t size, size_t count) override;
  size_t Vwrite(const void* data, size_t size, size_t count) override;
  int Veof() override;
  int Vputc(int c) override;
  int Vputs(const char* text) override;
  int Vgetc() override;
  int Vseek(long offset, int origin) override;
  long Vtell() override;
  void Vrewind() override;
  int Vflush() override;
  // Flushes, syncs the data to storage (fsync) and closes the stream.
  int Vclose() override;
  char* Vgets(char* buffer, int size) override;
  int Vprintf(const char* format, va_list args) override;

 protected:
  FILE* file;
};

// A StdioFILE that leaves its stream open: for the process's standard streams.
// Writes call logFlush first, so a console logger's held repeat count shows
// before what a script writes to the console.
class StdioFILEDontClose : public StdioFILE {
 public:
  StdioFILEDontClose(FILE* file, const char* path = "") : StdioFILE(file, path) {}
  ~StdioFILEDontClose() override;
  size_t Vwrite(const void* data, size_t size, size_t count) override;
  int Vputc(int c) override;
  int Vputs(const char* text) override;
  int Vprintf(const char* format, va_list args) override __attribute__((format(printf, 2, 0)));
  // Only flushes: the stream stays open.
  int Vclose() override;
};

// Installs VirtFILE objects over stdin, stdout and stderr as Vstdin, Vstdout and
// Vstderr. They are created on the first call and live until process exit.
void initStdioVirtualFiles();
