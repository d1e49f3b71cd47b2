// script/translator_context.cpp - the state of one translation and its position-adding logger.
#include "script/translator_context_internal.h"

#include "foundation/files/string_file.h"
#include "foundation/log/log.h"
#include "script/vm_code.h"
#include <algorithm>
#include <cstring>

// Carries one translation's output state: position lines are written only when flagged as due,
// text can be diverted into a buffer, and call argument counts are filed under the line they
// belong to. Counts taken while diverted use the buffer's own lines until writeRedirected moves
// them to main output lines.
TranslatorContext::TranslatorContext() : LoggerBase(0), symbols(*this), scanner(*this), gen(*this) {}

TranslatorContext::~TranslatorContext() { restoreOutput(); }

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
  // Makes a repeated call harmless, including the destructor's after a normal restore.
  if (!savedOut) return;
  delete out;
  out = savedOut;
  savedOut = nullptr;
}

void TranslatorContext::countCall(int count) {
  if (savedOut)
    bufferCallCounts[1 + (int)std::count(buffer.begin(), buffer.end(), '\n')] = count;
  else
    callCounts[nextMainLine()] = count;
}

void TranslatorContext::writeRedirected(const char* text, const std::map<int, int>& counts) {
  const int first = nextMainLine();
  for (const auto& [line, count] : counts) callCounts[first + line - 1] = count;
  out->Vputs(text);
}

int TranslatorContext::nextMainLine() {
  if (!mainOutput) return 0;
  // Resumes where the last call stopped, so each byte is scanned once; this relies on the main
  // output only growing.
  for (; countedBytes < mainOutput->size(); countedBytes++) countedLines += (*mainOutput)[countedBytes] == '\n';
  return countedLines + 1;
}

bool TranslatorContext::isObjectName(const char* text) const {
  int readOnly = 0;
  return code && code->findObject(text, (int)strlen(text), &readOnly) != nullptr;
}

bool TranslatorContext::isCodeGlobal(const char* text) const {
  int index = 0;
  return code && code->findGlobal(text, (int)strlen(text), &index) != nullptr;
}

void TranslatorContext::handle(const char*, const char*, int level, const char* text) {
  // Down the stack only, so the loggers above see the message once.
  SString message(text);
  SString position;
  position.sprintf(" (%s line %d)", fileName.c_str(), line);
  message += position;
  passDown("ZyloScriptCompiler", "translate", level, message.c_str());
}
