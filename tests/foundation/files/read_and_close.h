// tests/foundation/files/read_and_close.h - readAndClose, the rest of an opened VirtFILE as text.
#pragma once

#include "foundation/files/virt_file.h"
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
