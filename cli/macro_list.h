// cli/macro_list.h - Macro and MacroList, the command-line shorthands expanded before a line is compiled.
//
// A macro is found by its name and argument count; a negative count accepts
// any number of arguments. In a definition "$0" stands for the whole rest of
// the line, "$1".."$9" (and the characters after '9' for more) for the
// argument words, "$$" for one "$".
#pragma once

#include "foundation/text/sstring.h"
#include <vector>

struct Macro {
  SString name;
  int numargs;
  SString definition;
  SString helptext;

  // tokens[0] is the macro name, tokens[1] the rest of the line, then the words.
  SString expand(const std::vector<SString>& tokens) const;
};

class MacroList {
 public:
  MacroList() = default;
  ~MacroList();
  MacroList(const MacroList&) = delete;
  MacroList& operator=(const MacroList&) = delete;

  // The first macro named name whose numargs is count or negative; count -2 matches any.
  Macro* find(const SString& name, int count) const;
  // Replaces the first macro find(name, numargs) returns, appending the new one at the end.
  void add(const SString& name, int numargs, const SString& definition, const SString& helptext);
  // Removes the first macro find returns; numargs -2 removes every macro of that name.
  void remove(const SString& name, int numargs);
  // The line with its macro expanded; unchanged when no macro matches; empty
  // for a text with no word.
  SString expandMacros(const SString& text) const;

  int size() const { return (int)macros.size(); }
  const Macro* get(int index) const { return macros[index]; }

 private:
  // Removes one macro, given by find.
  void erase(Macro* macro);

  std::vector<Macro*> macros;  // owned, in order of addition
};
