// foundation/files/virt_file.cpp - VirtFILE defaults and the C-style functions.
#include "foundation/files/virt_file.h"

#include "foundation/text/string_printf.h"
#include <cstring>

// Holds the process-wide streams and file system, the default VirtFILE operations, and free
// functions named after the C library's. The defaults are built on the pure virtual calls, so a
// subclass supplying Vread, Vwrite, Vseek, Vtell and Vflush gets the rest from them. The free
// functions mostly just forward and do not check for a null file.
VirtFILE* VirtFILE::Vstdin = nullptr;
VirtFILE* VirtFILE::Vstdout = nullptr;
VirtFILE* VirtFILE::Vstderr = nullptr;
VirtFileSystem* VirtFILE::vfs = nullptr;

VirtFILE::VirtFILE(const char* path) : path(path ? path : "") {}

VirtFILE::~VirtFILE() = default;

int VirtFILE::Vputc(int c) {
  unsigned char byte = (unsigned char)c;
  // Going through unsigned char keeps a written 0xFF (255) apart from the failure value -1.
  return Vwrite(&byte, 1, 1) == 1 ? byte : -1;
}

int VirtFILE::Vgetc() {
  unsigned char byte;
  return Vread(&byte, 1, 1) == 1 ? byte : -1;
}

void VirtFILE::Vrewind() { Vseek(0, SEEK_SET); }

int VirtFILE::Vprintf(const char* format, va_list args) {
  std::string text = stringPrintfV(format, args);
  // Elements of size 1 make the count returned by Vwrite a number of bytes.
  return (int)Vwrite(text.data(), 1, text.size());
}

int VirtFILE::Vclose() { return Vflush() == 0 ? 0 : -1; }

const char* VirtFILE::VgetPath() { return path.c_str(); }

// Measures by seeking to the end and back, so it moves the shared position for a moment and relies
// on Vseek and Vtell working.
long VirtFILE::getSize() {
  long saved = Vtell();
  Vseek(0, SEEK_END);
  long size = Vtell();
  Vseek(saved, SEEK_SET);
  return size;
}

int VirtFILE::printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = Vprintf(format, args);
  va_end(args);
  return result;
}

size_t fread(void* buffer, size_t size, size_t count, VirtFILE* file) { return file->Vread(buffer, size, count); }
size_t fwrite(const void* data, size_t size, size_t count, VirtFILE* file) { return file->Vwrite(data, size, count); }
int feof(VirtFILE* file) { return file->Veof(); }
int fputc(int c, VirtFILE* file) { return file->Vputc(c); }
int fputs(const char* text, VirtFILE* file) { return file->Vputs(text); }
int fgetc(VirtFILE* file) { return file->Vgetc(); }
int fseek(VirtFILE* file, long offset, int origin) { return file->Vseek(offset, origin); }
long ftell(VirtFILE* file) { return file->Vtell(); }
void rewind(VirtFILE* file) { file->Vrewind(); }
int fflush(VirtFILE* file) { return file->Vflush(); }
char* fgets(char* buffer, int size, VirtFILE* file) { return file->Vgets(buffer, size); }

int fprintf(VirtFILE* file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int result = file->Vprintf(format, args);
  va_end(args);
  return result;
}

// The result is 0 whatever the destructor meets; a caller that must know whether its data arrived
// calls Vclose first, then this.
int fclose(VirtFILE* file) {
  delete file;
  return 0;
}

// Joins Vgets pieces of up to 99 bytes until one ends in a line break or nothing is left. An empty
// line also returns "", so use feof to detect the end.
std::string readLine(VirtFILE* file) {
  std::string line;
  char piece[100];
  while (file->Vgets(piece, sizeof piece)) {
    size_t n = strlen(piece);
    bool lineBreak = n > 0 && (piece[n - 1] == '\n' || piece[n - 1] == '\r');
    while (n > 0 && (piece[n - 1] == '\n' || piece[n - 1] == '\r')) n--;
    line.append(piece, n);
    if (lineBreak) break;
  }
  return line;
}
