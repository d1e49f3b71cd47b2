// viewer/style/style_names.h - the names of style functions: a style text split into name and arguments, and the function names tried for an element.
#pragma once

#include "foundation/text/sstring.h"
#include <vector>

struct StyleText {
  SString style;
  SString args;  // comma-separated name=value pairs

  // "blob(size=2,c=1)": style "blob", args "size=2,c=1"; a missing ")" ends at the text's end.
  static StyleText parse(const SString& text);
  // The value of name in args; empty when absent.
  SString getArg(const SString& name) const;
};

// The functions a style defines for an element, most specific first:
// for every suffix of style after a "_" (ending with "default" unless the last
// one already is), every suffix of elementStyle, style_element_action. Each
// text gives at most its 16 most specific suffixes.
std::vector<SString> styleFunctionNames(const SString& style, const SString& elementStyle, const char* action);
