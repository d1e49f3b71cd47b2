// desktop/windows/windows_paths.h - the edition's paths and file helpers: the executable, Documents, UTF-8 file calls.
//
// Paths are UTF-8 byte strings with "\\" as separator; they become UTF-16
// only at the Windows calls. Only getExecutablePath logs; the others report
// failure by their result alone.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace windows {

// The running program's full path; "." when it cannot be found (logged,
// with the Windows error code).
std::string getExecutablePath();
// getExecutablePath up to its last "\\"; empty when it has none.
std::string getExecutableDir();
// Documents, created when missing; empty when that fails.
std::u16string getDocumentsDir();
// getDocumentsDir in UTF-8 + "\\Zylotica".
std::string getUserDataDir();
// Each byte becomes the UTF-16 unit of its value (for ASCII: URLs, modes, verbs).
std::u16string widenAscii(std::string_view text);
// Opens a file by its UTF-8 name; null when it cannot be opened.
std::FILE* fopenUtf8(const char* name, const char* mode);
// The file can be opened for reading.
bool platformFileExists(const char* name);
// The path ("" is ".") is a directory. With mustBeWritable the directory is
// created first when missing, and a probe file "test_file.write" in it must
// be created; the probe is removed again.
bool platformDirExists(const char* path, bool mustBeWritable);

}  // namespace windows
