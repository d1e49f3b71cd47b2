// tests/foundation/files/read_back.h - what an opened VirtFILE or VirtDIR holds, read to its end and closed.
#pragma once

#include "foundation/files/virt_dir.h"
#include "foundation/files/virt_file.h"
#include <set>
#include <string>

// The remaining characters of f, which is closed afterwards; "<none>" when
// f is null (the file did not open).
inline std::string readAndClose(VirtFILE* f) {
  if (!f) return "<none>";
  std::string text;
  for (int c; (c = f->Vgetc()) >= 0;) text += static_cast<char>(c);
  fclose(f);
  return text;
}

// The names in dir but "." and "..", which is closed afterwards.
inline std::multiset<std::string> namesOf(VirtDIR* dir) {
  std::multiset<std::string> names;
  while (dirent* e = readdir(dir))
    if (e->d_name[0] != '.') names.insert(e->d_name);
  closedir(dir);
  return names;
}
