// foundation/files/delegated_file.cpp - DelegatedFILE.
#include "foundation/files/delegated_file.h"

#include <cassert>

// Wraps another VirtFILE, which must not be null, and hands every call to its counterpart there,
// so a derived class can change some operations and inherit the others. The wrapped file belongs
// to this object from construction on.
DelegatedFILE::DelegatedFILE(const char* path, VirtFILE* wrapped) : VirtFILE(path), wrapped(wrapped) {
  assert(wrapped);
}

DelegatedFILE::~DelegatedFILE() { delete wrapped; }

// Each operation goes directly to wrapped, so overriding Vwrite alone does not catch text sent
// through Vputc, Vputs or Vprintf.
size_t DelegatedFILE::Vread(void* buffer, size_t size, size_t count) { return wrapped->Vread(buffer, size, count); }
size_t DelegatedFILE::Vwrite(const void* data, size_t size, size_t count) { return wrapped->Vwrite(data, size, count); }
int DelegatedFILE::Veof() { return wrapped->Veof(); }
int DelegatedFILE::Vputc(int c) { return wrapped->Vputc(c); }
int DelegatedFILE::Vputs(const char* text) { return wrapped->Vputs(text); }
int DelegatedFILE::Vgetc() { return wrapped->Vgetc(); }
int DelegatedFILE::Vseek(long offset, int origin) { return wrapped->Vseek(offset, origin); }
long DelegatedFILE::Vtell() { return wrapped->Vtell(); }
void DelegatedFILE::Vrewind() { wrapped->Vrewind(); }
int DelegatedFILE::Vflush() { return wrapped->Vflush(); }
// Closing does not delete wrapped; the destructor still does that.
int DelegatedFILE::Vclose() { return wrapped->Vclose(); }
char* DelegatedFILE::Vgets(char* buffer, int size) { return wrapped->Vgets(buffer, size); }
// The wrapped call may use up args, so an override that needs them twice must va_copy them first.
int DelegatedFILE::Vprintf(const char* format, va_list args) { return wrapped->Vprintf(format, args); }
long DelegatedFILE::getSize() { return wrapped->getSize(); }
