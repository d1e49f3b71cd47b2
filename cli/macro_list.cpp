// cli/macro_list.cpp - Macro and MacroList, the command-line shorthands expanded before a line is compiled.
#include "cli/macro_list.h"

#include <algorithm>

// Splits a command line into words, finds a macro by the first word and the number of the others,
// and fills its definition from them. expandMacros and expand share one token layout: argument n
// is tokens[n + 1], and the argument count is the size less two. The list owns its macros, and
// where several match, the one added first wins.
SString Macro::expand(const std::vector<SString>& tokens) const {
  SString result;
  const char* p = definition.c_str();
  const char* end = p + definition.len();
  while (p < end) {
    if (*p != '$' || p + 1 >= end) {
      result += *p++;
      continue;
    }
    char c = p[1];
    int argument = c - '0';
    if (c == '0')
      result += tokens[1];
    else if (c == '$')
      result += '$';
    else if (argument >= 1 && argument <= numargs && argument + 1 < (int)tokens.size())
      result += tokens[argument + 1];
    else {
      // Anything else stays as written, such as "$3" in a macro of two arguments.
      result += '$';
      result += c;
    }
    p += 2;
  }
  return result;
}

MacroList::~MacroList() {
  for (Macro* macro : macros)
    delete macro;
}

Macro* MacroList::find(const SString& name, int count) const {
  for (Macro* macro : macros)
    if (macro->name == name && (count == -2 || macro->numargs == count || macro->numargs < 0))
      return macro;
  return nullptr;
}

void MacroList::erase(Macro* macro) {
  macros.erase(std::find(macros.begin(), macros.end(), macro));
  delete macro;
}

void MacroList::add(const SString& name, int numargs, const SString& definition, const SString& helptext) {
  if (Macro* old = find(name, numargs))
    erase(old);
  macros.push_back(new Macro{name, numargs, definition, helptext});
}

void MacroList::remove(const SString& name, int numargs) {
  while (Macro* macro = find(name, numargs)) {
    erase(macro);
    if (numargs != -2)
      break;
  }
}

SString MacroList::expandMacros(const SString& text) const {
  std::vector<SString> tokens;
  const char* p = text.c_str();
  const char* end = p + text.len();
  while (p < end && *p == ' ')
    p++;
  while (p < end) {
    if (*p == '"') {
      const char* close = skipQuotedText(p + 1, end);
      tokens.emplace_back(p + 1, (int)(close - p - 1));
      p = close < end ? close + 1 : end;
    } else {
      const char* start = p;
      while (p < end && *p != ' ')
        p++;
      tokens.emplace_back(start, (int)(p - start));
    }
    while (p < end && *p == ' ')
      p++;
    if (tokens.size() == 1)
      tokens.emplace_back(p, (int)(end - p));  // the rest of the line, for $0
  }
  if (tokens.size() < 2)
    return SString();
  // The line say "a b" c gives four tokens, so a macro say with 2 arguments is sought. The quotes
  // are gone from argument 1 but still present in the rest of the line.
  Macro* macro = find(tokens[0], (int)tokens.size() - 2);
  return macro ? macro->expand(tokens) : text;
}
