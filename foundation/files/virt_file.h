// foundation/files/virt_file.h - VirtFILE, the file handle of the whole system, and its C-style functions.
//
// Every file is read and written through a VirtFILE, whose operations mirror the
// C standard I/O calls. Files are opened by name through the installed
// file-system chain (VirtFILE::vfs, see foundation/files/virt_file_system.h), never
// with the C library directly. Whoever opens a VirtFILE deletes it (fclose).
// A file object is used by one thread at a time.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

class VirtFileSystem;

class VirtFILE {
 public:
  // path: the name the file was opened with; null or "" for memory files and standard streams.
  explicit VirtFILE(const char* path);
  virtual ~VirtFILE();
  VirtFILE(const VirtFILE&) = delete;
  VirtFILE& operator=(const VirtFILE&) = delete;

  // Number of whole elements read.
  virtual size_t Vread(void* buffer, size_t size, size_t count) = 0;
  // Number of elements written.
  virtual size_t Vwrite(const void* data, size_t size, size_t count) = 0;
  // Non-zero at end of file.
  virtual int Veof() = 0;
  // The byte written (0..255), or -1 on failure. Default: one-byte Vwrite.
  virtual int Vputc(int c);
  // Non-negative on success.
  virtual int Vputs(const char* text) = 0;
  // Next byte as 0..255, or -1 at end. Default: one-byte Vread.
  virtual int Vgetc();
  // origin: 0 from the start, 1 from the current position, 2 from the end (SEEK_SET/CUR/END). 0 on success.
  virtual int Vseek(long offset, int origin) = 0;
  virtual long Vtell() = 0;
  // Default: Vseek(0, 0).
  virtual void Vrewind();
  virtual int Vflush() = 0;
  // Ends the file now and tells whether everything written reached it: 0, or
  // -1 when a flush, a sync to storage or the close failed. Only the
  // destructor may follow. Default: Vflush().
  virtual int Vclose();
  // Reads a line (line feed kept) of at most size - 1 bytes; null at end.
  virtual char* Vgets(char* buffer, int size) = 0;
  // Default: formats into a string and Vwrites it; returns the Vwrite result (bytes).
  virtual int Vprintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  virtual const char* VgetPath();
  // Size in bytes; the current position is kept.
  virtual long getSize();

  int printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Process-wide standard streams (null until installed, see initStdioVirtualFiles).
  static VirtFILE* getVstdin() { return Vstdin; }
  static VirtFILE* getVstdout() { return Vstdout; }
  static VirtFILE* getVstderr() { return Vstderr; }
  static void setVstdin(VirtFILE* file) { Vstdin = file; }
  static void setVstdout(VirtFILE* file) { Vstdout = file; }
  static void setVstderr(VirtFILE* file) { Vstderr = file; }

  // The installed file system, null at start. Installed during start-up, before
  // other threads exist, and only read afterwards.
  static VirtFileSystem* vfs;
  static void selectFileSystem(VirtFileSystem* fs) { vfs = fs; }

 protected:
  std::string path;

 private:
  static VirtFILE* Vstdin;
  static VirtFILE* Vstdout;
  static VirtFILE* Vstderr;
};

// The C library's names and argument orders over a VirtFILE.
size_t fread(void* buffer, size_t size, size_t count, VirtFILE* file);
size_t fwrite(const void* data, size_t size, size_t count, VirtFILE* file);
int feof(VirtFILE* file);
int fputc(int c, VirtFILE* file);
int fputs(const char* text, VirtFILE* file);
int fgetc(VirtFILE* file);
int fseek(VirtFILE* file, long offset, int origin);
long ftell(VirtFILE* file);
void rewind(VirtFILE* file);
int fflush(VirtFILE* file);
// fflush(nullptr) keeps meaning "flush every C stream" where this header is seen.
inline int fflush(std::nullptr_t) { return ::fflush(static_cast<FILE*>(nullptr)); }
char* fgets(char* buffer, int size, VirtFILE* file);
int fprintf(VirtFILE* file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Deletes the file; null is allowed. Returns 0.
int fclose(VirtFILE* file);

// One line without its line break (trailing CRs and LFs removed); "" at end of file.
std::string readLine(VirtFILE* file);
