// script/callee_arguments.cpp - the parameter counts of a text's functions, from its tokens; the extra-arguments warning.
#include "script/callee_arguments_internal.h"

#include "foundation/files/string_file.h"
#include "script/translator_context_internal.h"
#include "zyloscript_parser.tab.h"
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
