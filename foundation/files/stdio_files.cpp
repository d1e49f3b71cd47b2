// foundation/files/stdio_files.cpp - disk files and directories through the C library (no virtual file layer).
#include "foundation/files/stdio_files.h"

#include "foundation/log/log.h"
#include "foundation/files/path_utils.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// Wraps stdio and POSIX calls so that null paths and system errors come back as false or -1. The
// whole-file readers and writers open, transfer and close within one call, so no stream outlives
// them. Reading first measures the stream with getStreamSize, then fills a buffer of that size.
// Only these whole-file calls can log, and only when warn is set.
bool fileExists(const char* path) {
  FILE* file = path ? fopen(path, "rb") : nullptr;
  if (!file) return false;
  fclose(file);
  return true;
}

bool directoryExists(const char* path, bool writable) {
  if (!path) return false;
  if (!*path) path = ".";
  struct stat info;
  if (stat(path, &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  return !writable || access(path, W_OK) == 0;
}

bool makeDirectory(const char* path) {
  return path && mkdir(path, 0777) == 0;
}

// Works upwards by recursion until it meets an existing directory, then creates the missing ones
// on the way back. For "a/b" with neither present, it makes "a" first, then "a/b".
bool makeDirectories(const char* path) {
  if (!path) return false;
  if (directoryExists(path, false)) return true;
  // Stops the recursion for "" when even the current directory cannot be confirmed.
  if (!*path) return false;
  std::string parent = getDirectory(path);
  if (!parent.empty() && !makeDirectories(parent.c_str())) return false;
  // Checked again rather than trusting mkdir: "a/b/" exists once "a/b" does,
  // and another process may create it meanwhile.
  return makeDirectory(path) || directoryExists(path, false);
}

// POSIX remove also deletes an empty directory.
bool removeFile(const char* path) {
  return path && remove(path) == 0;
}

long getStreamSize(FILE* file) {
  if (!file) return -1;
  long position = ftell(file);
  if (position < 0 || fseek(file, 0, SEEK_END) != 0) return -1;
  long size = ftell(file);
  // Puts the caller's position back, so measuring in the middle of a read does no harm.
  fseek(file, position, SEEK_SET);
  return size;
}

long getFileSize(const char* path) {
  FILE* file = path ? fopen(path, "rb") : nullptr;
  if (!file) return -1;
  long size = getStreamSize(file);
  fclose(file);
  return size;
}

// Collects the line in pieces of up to 99 bytes: 250 letters and a line feed arrive as 99, 99 and
// 53. An empty line and end of file both give "", so callers need feof to tell them apart.
std::string readLineStdio(FILE* file) {
  std::string line;
  if (!file) return line;
  char piece[100];
  while (fgets(piece, sizeof piece, file)) {
    size_t n = strlen(piece);
    bool lineBreak = n > 0 && (piece[n - 1] == '\n' || piece[n - 1] == '\r');
    while (n > 0 && (piece[n - 1] == '\n' || piece[n - 1] == '\r')) n--;
    line.append(piece, n);
    if (lineBreak) break;
  }
  return line;
}

bool writeCompleteFile(const char* path, const void* data, size_t length, bool warn) {
  FILE* file = path ? fopen(path, "wb") : nullptr;
  bool ok = file != nullptr;
  if (file) {
    // Length 0 skips fwrite, as data may then be null; the file is still created or emptied by the
    // open.
    ok = length == 0 || fwrite(data, 1, length, file) == length;
    // Buffered bytes may fail to reach the disk only at this point, so the result of fclose counts
    // too. It stands before "&& ok" so that the stream is closed even after a short write.
    ok = fclose(file) == 0 && ok;
  }
  if (!ok && warn) logPrintf("", "writeCompleteFile", LOG_WARN, "Couldn't write file '%s'", path ? path : "");
  return ok;
}

bool writeCompleteFile(const char* path, const std::vector<char>& data, bool warn) {
  return writeCompleteFile(path, data.data(), data.size(), warn);
}

bool writeCompleteFile(const char* path, const std::string& data, bool warn) {
  return writeCompleteFile(path, data.data(), data.size(), warn);
}

namespace {
// Reads the whole file into a fresh container; false leaves data untouched.
template <class Bytes>
bool readWhole(const char* path, Bytes& data, bool warn) {
  FILE* file = path ? fopen(path, "rb") : nullptr;
  bool ok = false;
  if (file) {
    long size = getStreamSize(file);
    if (size >= 0) {
      Bytes content(size_t(size), '\0');
      // A short read counts as failure, and content is then discarded with data still as it was.
      ok = size == 0 || fread(content.data(), 1, size_t(size), file) == size_t(size);
      if (ok) data.swap(content);
    }
    fclose(file);
  }
  if (!ok && warn) logPrintf("", "readCompleteFile", LOG_WARN, "Couldn't open file '%s'", path ? path : "");
  return ok;
}
}  // namespace

bool readCompleteFile(const char* path, std::vector<char>& data, bool warn) {
  return readWhole(path, data, warn);
}

bool readCompleteFile(const char* path, std::string& data, bool warn) {
  return readWhole(path, data, warn);
}
