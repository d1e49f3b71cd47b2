// script/translator_context.h - TranslatorContext, the process-wide state of one ZyloScript translation.
//
// The scanner and the parser share it while one text is translated, under the
// translator lock held by ZyloScriptCompiler: the output and error files, the
// position lines due in the assembler text, the label counter, the state of
// the function being translated, and the logger that adds the source position
// to every message logged during the parse.
#pragma once

#include "foundation/log/logger_base.h"
#include "foundation/text/sstring.h"
#include <cstdint>
#include <string>

class VMCode;
class VirtFILE;

class TranslatorContext : public LoggerBase {
 public:
  // Outside function definitions.
  static constexpr int NO_FUNCTION = 999;

  TranslatorContext();
  ~TranslatorContext() override;

  // The one instance of the process.
  static TranslatorContext& instance();

  void reset();
  // Writes the "#file" and "#line" lines that are due.
  void emitPosition();
  // Sends the output into buffer (the caller empties it first) until restoreOutput.
  void redirectOutput();
  void restoreOutput();

  // Re-logs as ZyloScriptCompiler.translate with the source position appended.
  void handle(const char* object, const char* method, int level, const char* text) override;

  SString fileName;
  VirtFILE* out = nullptr;
  VirtFILE* err = nullptr;
  VirtFILE* savedOut = nullptr;  // the output replaced by a redirection
  std::string buffer;            // the redirection's text
  int labelCounter = 0;
  int functionDepth = NO_FUNCTION;       // stack depth at the start of the function body
  int functionLocalLimit = NO_FUNCTION;  // stack depth before the function's parameters
  int skipLabel = -1;                    // pending "_skipfun_" label, -1 when none
  int line = 1;
  uint8_t fileFromMarker = 0;
  uint8_t lineChanged = 0;
  uint8_t fileChanged = 0;

  // Valid while a translation runs.
  VMCode* code = nullptr;     // the code being compiled; null: no objects, no code globals
  VirtFILE* input = nullptr;  // what the scanner reads
};
