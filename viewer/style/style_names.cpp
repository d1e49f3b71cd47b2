// viewer/style/style_names.cpp - the names of style functions: a style text split into name and arguments, and the function names tried for an element.
#include "viewer/style/style_names.h"

#include <cstddef>

namespace {

// Style texts come from genotypes: without a bound, a name of many "_" would
// make a list of names quadratic in its length.
constexpr size_t MAX_SUFFIXES = 16;

// text, then the rest after each "_" in turn (the most specific MAX_SUFFIXES).
std::vector<SString> suffixes(const SString& text) {
  std::vector<SString> parts{text};
  for (int at = text.indexOf('_'); at >= 0 && parts.size() < MAX_SUFFIXES; at = text.indexOf('_', at + 1))
    parts.push_back(text.substr(at + 1));
  return parts;
}

}  // namespace

StyleText StyleText::parse(const SString& text) {
  int open = text.indexOf('(');
  if (open < 0) return {text, SString()};
  int close = text.indexOf(')', open + 1);
  return {text.substr(0, open), close < 0 ? text.substr(open + 1) : text.substr(open + 1, close - open - 1)};
}

SString StyleText::getArg(const SString& name) const { return args.getKeyValue(name); }

std::vector<SString> styleFunctionNames(const SString& style, const SString& elementStyle, const char* action) {
  std::vector<SString> styles = suffixes(style);
  if (styles.back() != "default") styles.push_back(SString("default"));
  std::vector<SString> names;
  for (const SString& s : styles)
    for (const SString& e : suffixes(elementStyle)) names.push_back(s + "_" + e + "_" + action);
  return names;
}
