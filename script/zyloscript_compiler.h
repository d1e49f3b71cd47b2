// script/zyloscript_compiler.h - ZyloScriptCompiler, the VMCompiler that turns ZyloScript into VM code.
//
// Four stages: the preprocessor expands "@include" directives (preprocessor.h);
// the scanner and the parser translate the text into VM assembler text with
// "#file"/"#line" position lines; the member AsmCompiler assembles that text
// into the code. Texts starting with "# " or "#asm" are assembler already. One
// instance serves every code that names it, from any number of threads at
// once: each translation keeps its state in a TranslatorContext of its own.
#pragma once

#include "foundation/text/sstring.h"
#include "script/asm_compiler.h"
#include "script/preprocessor_internal.h"
#include "script/vm_compiler.h"
#include <map>
#include <string>

class ZyloScriptCompiler : public VMCompiler {
 public:
  // text null: the code's own source. The outcome is the code's status and the log.
  void compile(VMCode* code, const char* text) override;

  static bool preprocess(SString& text, const char* fileName, const IncludeChain* chain,
                         const char* includeDir) {
    return preprocessScript(text, fileName, chain, includeDir);
  }

  // Translates preprocessed text into assembler text. code supplies the object
  // names and globals (null: none); name is the source's file name (may be
  // null). A failure is logged as "compile error ..." and returns false.
  // What the machine needs beside the words, when facts is given.
  struct CallFacts {
    std::map<std::string, int> parameters;  // of each function the text defines
    std::map<int, int> callCounts;          // TranslatorContext::callCounts
  };
  static bool translate(VMCode* code, const char* name, const SString& text, SString& assembler,
                        CallFacts* facts = nullptr);

 private:
  AsmCompiler assembler;
};
