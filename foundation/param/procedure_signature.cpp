// foundation/param/procedure_signature.cpp - the argument count a procedure's type declares.
#include "foundation/param/procedure_signature.h"

#include <cstring>

int procedureArgumentCount(const char* type) {
  const char* open = type ? strchr(type, '(') : nullptr;
  if (!open) return -1;
  int count = 0;
  bool item = false;
  for (const char* p = open + 1; *p && *p != ')'; p++) {
    if (*p == ',') {
      count++;
      item = false;
    } else if (*p != ' ') {
      item = true;
    }
  }
  return count + ((item || count > 0) ? 1 : 0);
}
