// script/translator_symbols.cpp - locals, constants, globals and loops of one translation.
#include "script/translator_symbols_internal.h"

#include "foundation/files/virt_file.h"
#include "script/translator_context_internal.h"

// Tracks at compile time where each local sits on a stack that grows downward, so newer locals
// have lower positions. addLocal only moves the model and writes no code. Lookups run from the
// newest entry back, which lets an inner declaration shadow an outer one until dropLocals removes
// it.
int TranslatorSymbols::addLocal(const SString& name) {
  depth--;
  locals.push_back({name, depth});
  return depth;
}

int TranslatorSymbols::findLocal(const SString& name) const {
  for (auto it = locals.rbegin(); it != locals.rend(); ++it)
    if (it->name == name) return it->position;
  return NOT_FOUND;
}

int TranslatorSymbols::visibleLocalPosition(const SString& name) const {
  int position = findLocal(name);
  // Positions at or above the limit belong to the surrounding code: with a limit of -2, -1 and -2
  // are hidden and -3 is visible.
  if (context.functionDepth != TranslatorContext::NO_FUNCTION &&
      position >= context.functionLocalLimit)
    return NOT_FOUND;
  return position;
}

int TranslatorSymbols::functionParameterCount(const SString& name) const {
  auto found = functionParameters.find(std::string(name.c_str(), name.len()));
  return found == functionParameters.end() ? -1 : found->second;
}

// With locals at -1, -2 and -3, dropLocals(-1) pops the last two and keeps the one at -1.
void TranslatorSymbols::dropLocals(int d) {
  while (!locals.empty() && locals.back().position < d) locals.pop_back();
  depth = d;
}

const ExtValue* TranslatorSymbols::findConstant(const SString& name) const {
  auto it = constants.find(name.c_str());
  return it == constants.end() ? nullptr : &it->second;
}

void TranslatorSymbols::setConstant(const SString& name, const ExtValue& value) {
  constants[name.c_str()] = value;
}

bool TranslatorSymbols::isGlobalName(const SString& name) const {
  for (const SString& global : unitGlobals)
    if (global == name) return true;
  return context.isCodeGlobal(name.c_str());
}

// A new var may reuse a visible var's name, but a global or const may not.
bool TranslatorSymbols::checkDefinition(const SString& name, DefinitionKind kind) const {
  const char* previous = nullptr;
  if (isGlobalName(name))
    previous = "global";
  else if (findConstant(name))
    previous = "const";
  else if (kind != DEFINE_VAR && visibleLocalPosition(name) != NOT_FOUND)
    previous = "var";
  if (!previous) return true;
  static const char* const kindNames[] = {"", "var", "global", "const"};
  context.err->printf("Can't define '%s %s' (previously defined as %s)", kindNames[kind],
                      name.c_str(), previous);
  return false;
}
