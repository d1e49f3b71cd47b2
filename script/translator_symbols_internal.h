// script/translator_symbols_internal.h - TranslatorSymbols, the compile-time model of the stack and the names of one translation.
//
// Part of its translation's TranslatorContext, whose function state decides
// which locals are visible and whose code supplies the code's globals.
//
// depth follows the machine's stack pointer m0 relative to its value when the
// code starts: a push lowers it, a pop raises it. A local variable is the cell
// at its recorded position, addressed as "s" + (position - depth).
#pragma once

#include "foundation/value/ext_value.h"
#include "foundation/text/sstring.h"
#include <map>
#include <string>
#include <vector>

// One enclosing loop or switch.
struct LoopRecord {
  int labelId;
  int depth;        // at the start of the construct
  int caseCounter;  // switch only
};

using LoopStack = std::vector<LoopRecord>;

class TranslatorContext;

class TranslatorSymbols {
 public:
  static constexpr int NOT_FOUND = 999999;
  enum DefinitionKind { DEFINE_VAR = 1, DEFINE_GLOBAL = 2, DEFINE_CONST = 3 };

  explicit TranslatorSymbols(const TranslatorContext& context) : context(context) {}
  TranslatorSymbols(const TranslatorSymbols&) = delete;
  TranslatorSymbols& operator=(const TranslatorSymbols&) = delete;

  // Pushes a cell for the name; returns its position.
  int addLocal(const SString& name);
  // The newest entry with the name, or NOT_FOUND.
  int findLocal(const SString& name) const;
  // findLocal, but inside a function the locals of the code around it are not visible.
  int visibleLocalPosition(const SString& name) const;
  // Drops the locals below d and sets depth to d.
  void dropLocals(int d);

  const ExtValue* findConstant(const SString& name) const;
  void setConstant(const SString& name, const ExtValue& value);

  // Declared with "global" in this translation, or a global of the code being compiled.
  bool isGlobalName(const SString& name) const;
  void addUnitGlobal(const SString& name) { unitGlobals.push_back(name); }
  // False (with the message written to the context's error output) when the name already
  // has a meaning that the new definition may not hide.
  bool checkDefinition(const SString& name, DefinitionKind kind) const;

  // The parameters of a function that the text defines, or -1.
  int functionParameterCount(const SString& name) const;

  int depth = 0;
  LoopStack loops;
  // Name -> parameter count of the text's functions, found before the parse.
  std::map<std::string, int> functionParameters;

 private:
  struct Local {
    SString name;
    int position;
  };
  const TranslatorContext& context;
  std::vector<Local> locals;
  std::vector<SString> unitGlobals;
  std::map<std::string, ExtValue> constants;
};
