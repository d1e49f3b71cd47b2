// model/f0_line.cpp - the line kinds of the f0 text and how one line splits into kind and value.
#include "model/f0_line.h"

#include <cstring>

namespace {
// ORDER F0 LINE KINDS
const char* const kindNames[] = {"m:", "p:", "j:", "n:", "c:", "checkpoint:"};

bool isBlank(char c) { return c == ' ' || c == '\r' || c == '\t'; }
}  // namespace

int getF0LineKind(const char* text) {
  for (int k = 0; k < (int)(sizeof(kindNames) / sizeof(kindNames[0])); k++)
    if (strncmp(text, kindNames[k], strlen(kindNames[k])) == 0) return k + 1;
  return F0_UNKNOWN;
}

bool splitF0Line(const SString& text, int begin, int end, int& kind, SString& value) {
  const char* t = text.c_str();
  int start = begin;
  while (start < end && isBlank(t[start])) start++;
  if (start >= end || t[start] == '#') return false;
  int colon = start;
  while (colon < end && t[colon] != ':') colon++;
  if (colon >= end) {
    kind = F0_UNKNOWN;
    value = SString();
    return true;
  }
  int nameLength = colon + 1 - start;
  int k = getF0LineKind(t + start);
  // The whole name up to the ':' must match, so "px:" is not "p:".
  kind = (k != F0_UNKNOWN && (int)strlen(kindNames[k - 1]) == nameLength) ? k : F0_UNKNOWN;
  int valueStart = colon + 1;
  while (valueStart < end && isBlank(t[valueStart])) valueStart++;
  value.copyFrom(t + valueStart, end - valueStart);
  return true;
}
