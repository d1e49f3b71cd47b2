// foundation/text/cstring_helpers.cpp - small helpers on zero-terminated texts.
#include "foundation/text/cstring_helpers.h"

#include <cstdio>
#include <cstring>

std::string escapeControlChars(const char* text) {
  std::string out;
  if (!text) return out;
  for (const unsigned char* p = (const unsigned char*)text; *p; p++) {
    if (*p == '\n') {
      out += "\\n";
    } else if (*p == '\r') {
      out += "\\r";
    } else if (*p < 32 || *p > 127) {
      char escape[8];
      snprintf(escape, sizeof escape, "\\x%X", *p);
      out += escape;
    } else {
      out += char(*p);
    }
  }
  return out;
}

bool strStartsWith(const char* text, const char* prefix) {
  if (!text || !prefix) return false;
  return strncmp(text, prefix, strlen(prefix)) == 0;
}

char* strmove(char* destination, const char* source) {
  if (!destination || !source) return nullptr;
  memmove(destination, source, strlen(source) + 1);
  return destination;
}
