// foundation/files/path_utils.cpp - splitting "/"-separated paths into directory, file name and extension; joining; names that stay inside.
#include "foundation/files/path_utils.h"

namespace {
// Index of the extension's dot, or npos.
size_t extensionStart(std::string_view path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: in "dir.d/file" the dot is at 3 and the
  // slash at 5, so there is no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
    return std::string_view::npos;
  return dot;
}
}  // namespace

bool isAbsolutePath(const char* path) {
  return path && path[0] == '/';
}

bool staysInside(std::string_view path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return false;
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return false;
  if (path.find('\0') != std::string_view::npos) return false;
  // Parts are compared whole, so "a..b" passes while "a/.." fails at its second part. With <= an
  // empty path or a trailing "/" yields one last empty part; start then becomes size + 1 and ends
  // the loop.
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool isPlainFileName(std::string_view name) {
  return staysInside(name) && name.find_first_of("/\\") == std::string_view::npos;
}

std::string getDirectory(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string getFileName(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string getExtension(std::string_view path) {
  size_t dot = extensionStart(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string removeExtension(std::string_view path) {
  // Without an extension the count is npos, which substr takes as "to the end", so the whole path
  // comes back.
  return std::string(path.substr(0, extensionStart(path)));
}

std::string joinPath(std::string_view dir, std::string_view name) {
  std::string path(dir);
  // An empty dir must add no "/", or the relative name would turn into an absolute one.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}
