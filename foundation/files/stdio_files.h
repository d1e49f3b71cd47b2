// foundation/files/stdio_files.h - disk files and directories through the C library (no virtual file layer).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The file can be opened for reading.
bool fileExists(const char* path);
// The path ("" means ".") is a directory, and writable by us when asked.
bool directoryExists(const char* path, bool writable);
// One directory, mode 0777 before the umask.
bool makeDirectory(const char* path);
// The directory and any missing parents; true when it exists afterwards.
bool makeDirectories(const char* path);
bool removeFile(const char* path);
// Size in bytes, -1 when the file cannot be opened or measured.
long getFileSize(const char* path);
// Size of an open stream; its position is kept. -1 when it cannot be measured.
long getStreamSize(FILE* file);

// One line without its line break (trailing CRs and LFs removed); "" at end of file.
std::string readLineStdio(FILE* file);

// Writes all bytes (binary). On failure returns false and, when warn, logs
// a warning "Couldn't write file '<path>'".
bool writeCompleteFile(const char* path, const void* data, size_t length, bool warn);
bool writeCompleteFile(const char* path, const std::vector<char>& data, bool warn);
bool writeCompleteFile(const char* path, const std::string& data, bool warn);

// Reads the whole file (binary). data is changed only on success. On failure
// returns false and, when warn, logs a warning "Couldn't open file '<path>'".
bool readCompleteFile(const char* path, std::vector<char>& data, bool warn);
bool readCompleteFile(const char* path, std::string& data, bool warn);
