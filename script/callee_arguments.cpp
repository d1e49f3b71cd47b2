// script/callee_arguments.cpp - a text's parameter counts from its tokens, its calls' counts from its translation.
#include "script/callee_arguments_internal.h"

#include "foundation/files/string_file.h"
#include "script/translator_context_internal.h"
#include "zyloscript_parser.tab.h"
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

struct Token {
  int kind;
  std::string name;  // of an identifier
};

// definition -> "function" IDENT {',' IDENT} '(' [IDENT {',' IDENT}] ')', from tokens[at] on.
void readDefinition(const std::vector<Token>& tokens, size_t at, std::map<std::string, int>& into) {
  auto is = [&tokens](size_t i, int kind) { return i < tokens.size() && tokens[i].kind == kind; };
  // IDENT {',' IDENT} at i: their names, i past them.
  auto identifiers = [&](size_t& i, std::vector<const std::string*>& names) {
    if (!is(i, TOK_IDENT)) return;
    names.push_back(&tokens[i++].name);
    for (; is(i, ',') && is(i + 1, TOK_IDENT); i += 2) names.push_back(&tokens[i + 1].name);
  };
  size_t i = at + 1;
  std::vector<const std::string*> names, parameters;
  identifiers(i, names);
  if (names.empty() || !is(i++, '(')) return;
  identifiers(i, parameters);
  if (!is(i, ')')) return;
  for (const std::string* name : names) into.emplace(*name, (int)parameters.size());
}

}  // namespace

std::map<std::string, int> scanFunctionParameters(const std::string& text, VMCode* code) {
  std::string input = text, output, errors;
  StringFILE in(input), out(output), err(errors);
  TranslatorContext context;
  context.input = &in;
  context.out = &out;
  context.err = &err;
  context.code = code;
  std::vector<Token> tokens;
  TranslatorValue value;
  for (int kind; (kind = context.scanner.nextToken(value)) != 0;) {
    const SString* name = kind == TOK_IDENT ? value.value.getStringPtr() : nullptr;
    tokens.push_back({kind, name ? std::string(name->c_str(), name->len()) : std::string()});
  }
  std::map<std::string, int> parameters;
  // "call function f(x)" calls a reference to f: no definition.
  for (size_t i = 0; i < tokens.size(); i++)
    if (tokens[i].kind == TOK_FUNCTION && (i == 0 || tokens[i - 1].kind != TOK_CALL))
      readDefinition(tokens, i, parameters);
  return parameters;
}

SString droppedArgumentsWarning(const char* function, int declared, int given) {
  SString text;
  text.sprintf("%s() takes %d argument%s, %d given: the extra ones are dropped", function, declared,
               declared == 1 ? "" : "s", given);
  return text;
}

std::map<int, int> unboundCallCounts(const std::string& assembler, const std::map<std::string, int>& functions,
                                     const std::set<int>& asmLines) {
  std::vector<std::string_view> lines;
  for (size_t at = 0; at <= assembler.size();) {
    size_t end = std::min(assembler.find('\n', at), assembler.size());
    lines.emplace_back(assembler.data() + at, end - at);
    at = end + 1;
  }
  auto line = [&lines](size_t i) { return i < lines.size() ? lines[i] : std::string_view(); };
  // A count of digits, or -1.
  auto number = [](std::string_view text) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string_view::npos) return -1;
    return std::atoi(std::string(text).c_str());
  };
  std::map<int, int> counts;
  for (size_t i = 0; i < lines.size(); i++) {
    std::string_view call = lines[i];
    if (call.substr(0, 5) != "call " || call.find(',') != std::string_view::npos || asmLines.count((int)i + 1))
      continue;
    std::string_view target = call.substr(5);
    if (target.empty()) continue;
    const int cell = target[0] == 's' ? number(target.substr(1)) : -1;
    if (cell < 0 && (target[0] != ':' || functions.count(std::string(target.substr(1))))) continue;
    int count;
    if (i > 0 && lines[i - 1] == "dec m0") {
      count = 0;
    } else if (cell >= 0) {
      count = cell;
    } else {
      // "add k,m0" "xmove s-k,s0" after a call of k + 1 arguments.
      std::string_view add = line(i + 1);
      const int dropped = add.substr(0, 4) == "add " && add.size() > 7 && add.substr(add.size() - 3) == ",m0"
                              ? number(add.substr(4, add.size() - 7))
                              : -1;
      count = dropped > 0 && line(i + 2) == "xmove s-" + std::to_string(dropped) + ",s0" ? dropped + 1 : 1;
    }
    counts[(int)i + 1] = count;
  }
  return counts;
}
