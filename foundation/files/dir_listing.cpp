// foundation/files/dir_listing.cpp - directory contents as lists of names, read through the virtual file system.
#include "foundation/files/dir_listing.h"

#include "foundation/text/string_list.h"
#include "foundation/files/virt_dir.h"
#include "foundation/files/virt_file_system.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Both public functions scan one directory through Vopendir, skip names that start with a dot and
// test endings with endsWith, a byte comparison in which an empty ending fits every name.
// listDirectoryNames gathers names first, closes the directory and then sorts, so its result does
// not depend on directory order. expandWildcardPath hands each match to the caller's list at once.
// Neither reports a directory that cannot be opened.
static bool endsWith(const char* name, size_t nameLength, const char* ending, size_t endingLength) {
  return nameLength >= endingLength && memcmp(name + nameLength - endingLength, ending, endingLength) == 0;
}

SString listDirectoryNames(const char* directory, const char* suffix, const char* markerSuffix,
                           const SString& include, const SString& exclude) {
  SString result;
  VirtDIR* dir = Vopendir(directory);
  if (!dir)
    return result;
  if (!suffix)
    suffix = "";
  size_t suffixLength = strlen(suffix);
  std::vector<std::string> kept;
  while (dirent* entry = dir->Vreaddir()) {
    const char* name = entry->d_name;
    size_t length = strlen(name);
    // With <= a name that is nothing but the suffix is dropped, so the cut below leaves at least
    // one character: for ".cfg", "a.cfg" has length 5 > 4 and gives "a", while an entry of length
    // 4 is skipped.
    if (name[0] == '.' || length <= suffixLength || !endsWith(name, length, suffix, suffixLength))
      continue;
    if (markerSuffix) {
      std::string path = std::string(directory) + "/" + name;
      // Some file systems do not fill in the entry type; ask them then.
      bool isDirectory =
          entry->d_type == DT_DIR || (entry->d_type == DT_UNKNOWN && Vdirexists(path.c_str(), false));
      if (!isDirectory || !Vfexists((path + markerSuffix).c_str()))
        continue;
    }
    // The wildcard lists see the name without its suffix, so their patterns must not contain it.
    SString candidate(name, static_cast<int>(length - suffixLength));
    if (candidate.matchesWildcardList(include) && !candidate.matchesWildcardList(exclude))
      kept.emplace_back(candidate.c_str());
  }
  closedir(dir);
  std::sort(kept.begin(), kept.end());
  for (const std::string& name : kept) {
    result += "~";
    result += name.c_str();
  }
  return result;
}

void expandWildcardPath(StringList& list, const SString& pattern) {
  std::string text = pattern.c_str();
  size_t slash = text.rfind('/');
  std::string directory = slash == std::string::npos ? "." : text.substr(0, slash);
  std::string namePattern = slash == std::string::npos ? text : text.substr(slash + 1);
  // A '*' in the directory part is not expanded.
  size_t star = namePattern.find('*');
  if (star == std::string::npos)
    return;
  std::string begin = namePattern.substr(0, star);
  // Only the first '*' is a wildcard; a later one stays in the ending and is compared literally:
  // "a*b*c" gives begin "a" and end "b*c".
  std::string end = namePattern.substr(star + 1);
  VirtDIR* dir = Vopendir(directory.c_str());
  if (!dir)
    return;
  while (dirent* entry = dir->Vreaddir()) {
    const char* name = entry->d_name;
    size_t length = strlen(name);
    if (name[0] == '.' || strncmp(name, begin.c_str(), begin.size()) != 0 ||
        !endsWith(name, length, end.c_str(), end.size()))
      continue;
    list.addUnique((directory + "/" + name).c_str());
  }
  closedir(dir);
}
