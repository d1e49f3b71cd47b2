// genetics/f2/f2_text.cpp - the in-place text cutting that the f2 and f3 readers share.
#include "genetics/f2/f2_text.h"

#include <cctype>
#include <cstring>

char* trimWhitespace(char* text) {
  if (!text) return nullptr;
  while (*text && isspace((unsigned char)*text)) text++;
  size_t n = strlen(text);
  while (n > 0 && isspace((unsigned char)text[n - 1])) text[--n] = 0;
  return text;
}

char* cutToken(char*& cursor, char delimiter) {
  if (!cursor) return nullptr;
  char* token = cursor;
  char* found = strchr(cursor, delimiter);
  if (found) {
    *found = 0;
    cursor = found + 1;
  } else {
    cursor = nullptr;
  }
  return token;
}
