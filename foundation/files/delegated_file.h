// foundation/files/delegated_file.h - DelegatedFILE, a VirtFILE presented under another name.
#pragma once

#include "foundation/files/virt_file.h"

// Forwards every operation to the wrapped file, except VgetPath, which gives the
// name this file was opened under.
class DelegatedFILE : public VirtFILE {
 public:
  // Takes ownership of wrapped (not null): the destructor deletes it.
  DelegatedFILE(const char* path, VirtFILE* wrapped);
  ~DelegatedFILE() override;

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
  int Vclose() override;
  char* Vgets(char* buffer, int size) override;
  int Vprintf(const char* format, va_list args) override;
  long getSize() override;

 private:
  VirtFILE* wrapped;
};
