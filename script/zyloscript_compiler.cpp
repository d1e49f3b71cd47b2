// script/zyloscript_compiler.cpp - the ZyloScript compiler driver.
#include "script/zyloscript_compiler.h"

#include "foundation/log/log.h"
#include "foundation/files/string_file.h"
#include "script/translator_context.h"
#include "script/translator_symbols.h"
#include "script/vm_code.h"
#include "script/zyloscript_parser.h"
#include "script/zyloscript_scanner.h"
#include <mutex>
#include <string>

namespace {

// The scanner, the parser, the context and the symbols are single process-wide objects.
std::mutex translatorMutex;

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
                                   SString& assembler) {
  std::lock_guard<std::mutex> lock(translatorMutex);
  std::string outText, errText, inText(text.c_str(), text.len());
  StringFILE out(outText), err(errText), input(inText);

  TranslatorContext& context = TranslatorContext::instance();
  context.reset();
  context.fileName = name ? name : "";
  context.fileFromMarker = 0;
  TranslatorSymbols::instance().clear();
  context.out = &out;
  context.err = &err;
  context.input = &input;
  context.code = code;
  ZyloScriptScanner::restart();

  context.enable();
  int result = ZyloScriptParser::parse();
  context.disable();
  ZyloScriptScanner::release();
  context.restoreOutput();
  context.out = context.err = context.input = nullptr;
  context.code = nullptr;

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
  return true;
}

void ZyloScriptCompiler::compile(VMCode* code, const char* text) {
  SString source = text ? SString(text) : code->getSource();
  if (!preprocess(source, code->name, nullptr, findInheritedText(code))) {
    code->setStatus(VMCode::INVALID);
    return;
  }
  if (isAssemblerText(source)) {
    assembler.compile(code, text);
    return;
  }
  SString assemblerText;
  if (!translate(code, code->name, source, assemblerText)) {
    code->setStatus(VMCode::INVALID);
    return;
  }
  assembler.compile(code, assemblerText.c_str());
  if (code->getStatus() == VMCode::INVALID)
    logPrintf("ZyloScriptCompiler", "compile", LOG_ERROR, "assembly error %s%s",
              code->name ? "in " : "", code->name ? code->name : "");
}
