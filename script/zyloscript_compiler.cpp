// script/zyloscript_compiler.cpp - the ZyloScript compiler driver.
#include "script/zyloscript_compiler.h"

#include "foundation/log/log.h"
#include "foundation/files/string_file.h"
#include "script/callee_arguments_internal.h"
#include "script/translator_context_internal.h"
#include "script/vm_code.h"
#include "script/zyloscript_parser_internal.h"
#include <string>

namespace {

const char* findInheritedText(VMCode* code) {
  for (; code; code = code->getParent())
    if (code->inheritedText) return code->inheritedText;
  return nullptr;
}

bool isAssemblerText(const SString& text) {
  return text.startsWith("# ") || text.startsWith("#asm");
}

}  // namespace

bool ZyloScriptCompiler::translate(VMCode* code, const char* name, const SString& text,
                                   SString& assembler, CallFacts* facts) {
  std::string outText, errText, inText(text.c_str(), text.len());
  StringFILE out(outText), err(errText), input(inText);

  // Everything of this translation lives in the context, so translations
  // in other threads go on at the same time.
  TranslatorContext context;
  context.fileName = name ? name : "";
  context.fileFromMarker = 0;
  context.out = &out;
  context.err = &err;
  context.input = &input;
  context.code = code;
  context.symbols.functionParameters = scanFunctionParameters(inText, code);
  context.mainOutput = &outText;

  context.enable();
  int result = ZyloScriptParser::parse(context);
  context.disable();

  if (result != 0) {
    SString location;
    if (context.fileName.len()) {
      const char* quote = context.fileFromMarker ? "'" : "";
      location.sprintf(" in %s%s%s", quote, context.fileName.c_str(), quote);
    } else if (name && *name) {
      location.sprintf(" in %s", name);
    }
    if (!errText.empty() && errText.back() == '\n') errText.pop_back();
    logPrintf("ZyloScriptCompiler", "compile", LOG_ERROR, "compile error%s near line %d: %s",
              location.c_str(), context.line, errText.c_str());
    return false;
  }
  assembler = SString(outText.c_str(), (int)outText.size());
  if (facts) {
    facts->parameters = context.symbols.functionParameters;
    facts->callCounts = context.callCounts;
  }
  return true;
}

void ZyloScriptCompiler::compile(VMCode* code, const char* text) {
  SString source = text ? SString(text) : code->getSource();
  if (!preprocess(source, code->name, nullptr, findInheritedText(code))) {
    code->setStatus(VMCode::INVALID);
    return;
  }
  if (isAssemblerText(source)) {
    // The assembler gets the text as it was given (null: the code's own
    // source), not the preprocessed copy: where they differ, the copy holds the
    // "@file"/"@line" markers and the included texts that only the ZyloScript
    // scanner reads; to the assembler a marker is an unknown instruction, and
    // it keeps source positions through its own "#file"/"#line" lines. The
    // preprocessing above still runs, so that a missing include file makes
    // such a text invalid too.
    assembler.compile(code, text);
    return;
  }
  SString assemblerText;
  CallFacts facts;
  if (!translate(code, code->name, source, assemblerText, &facts)) {
    code->setStatus(VMCode::INVALID);
    return;
  }
  assembler.compile(code, assemblerText.c_str(), facts.callCounts);
  if (code->getStatus() == VMCode::COMPILED)
    for (const auto& [function, count] : facts.parameters) code->setParameterCount(SString(function.c_str()), count);
  if (code->getStatus() == VMCode::INVALID)
    logPrintf("ZyloScriptCompiler", "compile", LOG_ERROR, "assembly error %s%s",
              code->name ? "in " : "", code->name ? code->name : "");
}
