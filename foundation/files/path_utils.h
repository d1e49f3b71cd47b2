// foundation/files/path_utils.h - splitting "/"-separated paths into directory, file name and extension; joining; names that stay inside.
#pragma once

#include <string>
#include <string_view>

// Not null and starting with "/".
bool isAbsolutePath(const char* path);
// Whether a name given by a script stays inside the directory it is taken in:
// it does not start with "/" or "\" or a drive ("C:\"), has no ".." part
// and holds no zero byte (the file system would see a shorter name).
bool staysInside(std::string_view path);
// staysInside, and no "/" or "\" at all: a file of that very directory.
bool isPlainFileName(std::string_view name);
// Before the last "/"; "" without one (a/b/c -> a/b, /x -> "", name -> "").
std::string getDirectory(std::string_view path);
// After the last "/", or the whole path.
std::string getFileName(std::string_view path);
// From the last "." of the file name, dot included (a/b.txt -> .txt, dir.d/file -> "").
std::string getExtension(std::string_view path);
// The path without getExtension's part.
std::string removeExtension(std::string_view path);
// dir + "/" + name; no "/" is put after an empty dir or one that ends with "/".
std::string joinPath(std::string_view dir, std::string_view name);
