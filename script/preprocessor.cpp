// script/preprocessor.cpp - "@include" expansion.
#include "script/preprocessor_internal.h"

#include "script/line_numbers_internal.h"

#include "foundation/log/log.h"
#include <cstdlib>
#include <cstring>

bool loadIncludeFile(SString path, SString& content) {
  for (;;) {
    if (loadSString(path.c_str(), content, nullptr, nullptr, true)) return true;
    int lastSlash = -1;
    for (int i = 0; i < path.len(); i++)
      if (path.c_str()[i] == '/') lastSlash = i;
    // A path without a slash has just been tried as it stands, so nothing is left to shorten.
    if (lastSlash < 0) return false;
    // Drop the last directory: "lib/a/b/x.inc" becomes "lib/a/x.inc".
    int previousSlash = -1;
    // With a single slash previousSlash stays -1, so "lib/x.inc" becomes "x.inc". Each round
    // removes at least one slash, which ends the outer loop.
    for (int i = 0; i < lastSlash; i++)
      if (path.c_str()[i] == '/') previousSlash = i;
    path = path.substr(0, previousSlash + 1) + path.substr(lastSlash + 1);
  }
}

namespace {

// Walks from the innermost include outwards. Only includes still being expanded are on the chain,
// so including one file twice in a row is not circular.
bool isIncludedBy(const SString& name, const IncludeChain* chain) {
  for (; chain; chain = chain->parent)
    if (chain->name == name) return true;
  return false;
}

}  // namespace

bool preprocessScript(SString& text, const char* fileName, const IncludeChain* chain,
                      const char* includeDir) {
  SString currentName(fileName ? fileName : "");
  // The location of messages: "in NAME", or nothing for an unnamed source.
  const char* inWord = currentName.len() ? "in " : "";
  int line = 1;
  int pos = 0;
  while (pos < text.len()) {
    const char* p = text.c_str() + pos;
    if (*p == '\n') {
      line = nextLineNumber(line);
      pos++;
      continue;
    }
    if (*p != '@') {
      pos++;
      continue;
    }
    if (strncmp(p + 1, "file ", 5) == 0) {
      const char* nameStart = p + 6;
      const char* nameEnd = strchr(nameStart, '\n');
      int length = nameEnd ? (int)(nameEnd - nameStart) : (int)strlen(nameStart);
      currentName = SString(nameStart, length);
      inWord = currentName.len() ? "in " : "";
      // Only the "@" is skipped; the rest of the marker is scanned as ordinary text, and its
      // newline counts as a line until an "@line" sets the number.
      pos++;
    } else if (strncmp(p + 1, "line ", 5) == 0) {
      line = readLineNumber(p + 6);
      const char* lineEnd = strchr(p, '\n');
      // The number belongs to the line after the marker, so the marker's own newline is skipped
      // uncounted.
      pos = lineEnd ? (int)(lineEnd - text.c_str()) + 1 : pos + 1;
    } else if (strncmp(p + 1, "include", 7) == 0 && (p[8] == ' ' || p[8] == '\t') && p[9] == '"') {
      const char* nameStart = p + 10;
      const char* closing = strchr(nameStart, '"');
      if (!closing) {
        logPrintf("ZyloScriptCompiler", "compile", LOG_ERROR,
                  "compile error %s%s: bad include filename", inWord, currentName.c_str());
        return false;
      }
      SString name;
      for (const char* c = nameStart; c < closing; c++) name += *c == '\\' ? '/' : *c;
      // Kept as an offset because p and closing point into text, which is reassigned below.
      int directiveEnd = (int)(closing - text.c_str()) + 1;
      if (isIncludedBy(name, chain)) {
        // pos stays put, so the scan goes on with what followed the removed directive.
        text = text.substr(0, pos) + text.substr(directiveEnd);
        logPrintf("ZyloScriptCompiler", "compile", LOG_WARN, "circular @include \"%s\" ignored in %s",
                  name.c_str(), currentName.c_str());
        continue;
      }
      SString path = includeDir ? SString(includeDir) + "/" + name : name;
      SString content;
      if (!loadIncludeFile(path, content)) {
        logPrintf("ZyloScriptCompiler", "compile", LOG_ERROR,
                  "compile error %s%s: file not found: \"%s\"", inWord, currentName.c_str(),
                  name.c_str());
        return false;
      }
      // The record lives on this stack frame and is needed only during the recursive call, which
      // expands content fully before it is inserted.
      IncludeChain link{name, chain};
      if (!preprocessScript(content, name.c_str(), &link, includeDir)) return false;
      SString inserted("@file ");
      inserted += name;
      inserted += "\n@line 1\n";
      inserted += content;
      inserted += "@file ";
      inserted += currentName;
      inserted += "\n@line ";
      inserted += SString::valueOf(line);
      inserted += "\n";
      text = text.substr(0, pos) + inserted + text.substr(directiveEnd);
      // Skips the inserted text, already expanded, so line and currentName still describe the
      // includer.
      pos += inserted.len();
    } else {
      pos++;
    }
  }
  return true;
}
