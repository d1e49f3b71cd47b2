// script/translator_context_internal.h - TranslatorContext, the state of one ZyloScript translation.
//
// ZyloScriptCompiler::translate makes one context per text and hands it to the
// parser, which hands it to the scanner; nothing of a translation lives
// anywhere else, so several threads translate at once without a lock. The
// context holds the output and error files, the position lines due in the
// assembler text, the label counter, the state of the function being
// translated, the symbols, the scanner, the code generator, and the logger that
// adds the source position to every message logged during the parse (enabled
// on the translating thread only, so other threads' messages never pass it).
#pragma once

#include "foundation/log/logger_base.h"
#include "foundation/text/sstring.h"
#include "script/code_generator_internal.h"
#include "script/translator_symbols_internal.h"
#include "script/zyloscript_scanner_internal.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class VMCode;
class VirtFILE;

class TranslatorContext : public LoggerBase {
 public:
  // Outside function definitions.
  static constexpr int NO_FUNCTION = 999;

  TranslatorContext();
  ~TranslatorContext() override;

  // Writes the "#file" and "#line" lines that are due.
  void emitPosition();
  // Sends the output into buffer (the caller empties it first) until restoreOutput.
  void redirectOutput();
  void restoreOutput();

  // A class name of the code's object context; false without a code.
  bool isObjectName(const char* text) const;
  // A global of the code; false without a code.
  bool isCodeGlobal(const char* text) const;

  // Re-logs as ZyloScriptCompiler.translate with the source position appended.
  void handle(const char* object, const char* method, int level, const char* text) override;

  SString fileName;
  VirtFILE* out = nullptr;
  VirtFILE* err = nullptr;
  VirtFILE* savedOut = nullptr;  // the output replaced by a redirection
  std::string buffer;            // the redirection's text
  const std::string* mainOutput = nullptr;  // what out writes when not redirected
  // Line (from 1) -> argument count of each call whose callee only the
  // machine knows, of the main output; the assembler puts them in the call
  // words, so the text stays as it is.
  std::map<int, int> callCounts;
  // Those of the redirection's text, by its own lines.
  std::map<int, int> bufferCallCounts;
  // Those of each for loop's increment, taken with its text until it is written after the body.
  std::vector<std::map<int, int>> incrementCallCounts;
  // Records count for the call on the next line written.
  void countCall(int count);
  // Writes a redirected text taken before, with the counts taken with it.
  void writeRedirected(const char* text, const std::map<int, int>& counts);
  int labelCounter = 0;
  int functionDepth = NO_FUNCTION;       // stack depth at the start of the function body
  int functionLocalLimit = NO_FUNCTION;  // stack depth before the function's parameters
  int skipLabel = -1;                    // pending "_skipfun_" label, -1 when none
  int line = 1;
  uint8_t fileFromMarker = 1;
  // The first emitPosition of a translation writes both lines.
  uint8_t lineChanged = 1;
  uint8_t fileChanged = 1;

  // The number of the main output's next line.
  int nextMainLine();
  size_t countedBytes = 0;  // of the main output, whose lines nextMainLine counted
  int countedLines = 0;
  VMCode* code = nullptr;     // the code being compiled; null: no objects, no code globals
  VirtFILE* input = nullptr;  // what the scanner reads

  TranslatorSymbols symbols;
  ZyloScriptScanner scanner;
  CodeGenerator gen;
};
