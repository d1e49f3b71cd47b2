// script/translator_context.cpp - the translator's shared state and its position-adding logger.
#include "script/translator_context.h"

#include "foundation/log/log.h"
#include "foundation/files/string_file.h"

TranslatorContext::TranslatorContext() : LoggerBase(0) { reset(); }

TranslatorContext::~TranslatorContext() { restoreOutput(); }

TranslatorContext& TranslatorContext::instance() {
  static TranslatorContext context;
  return context;
}

void TranslatorContext::reset() {
  functionDepth = NO_FUNCTION;
  functionLocalLimit = NO_FUNCTION;
  lineChanged = 1;
  fileChanged = 1;
  labelCounter = 0;
  line = 1;
  fileName = "";
  fileFromMarker = 1;
  restoreOutput();
  skipLabel = -1;
}

void TranslatorContext::emitPosition() {
  if (fileChanged) {
    fileChanged = 0;
    out->printf("#file %s\n", fileName.c_str());
  }
  if (lineChanged) {
    lineChanged = 0;
    out->printf("#line %d\n", line);
  }
}

void TranslatorContext::redirectOutput() {
  savedOut = out;
  out = new StringFILE(buffer);
}

void TranslatorContext::restoreOutput() {
  if (!savedOut) return;
  delete out;
  out = savedOut;
  savedOut = nullptr;
}

void TranslatorContext::handle(const char*, const char*, int level, const char* text) {
  // Paused, this logger lets the new message reach the loggers below it.
  pause();
  SString message(text);
  SString position;
  position.sprintf(" (%s line %d)", fileName.c_str(), line);
  message += position;
  logMessage("ZyloScriptCompiler", "translate", level, message.c_str());
  resume();
}
