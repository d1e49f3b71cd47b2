// foundation/log/logger_base.h - LoggerBase, the base of every logger, and the logger options.
//
// An enabled logger sits on one thread's LoggerStack and is offered that
// thread's messages (see LoggerStack::send for the delivery order). A logger is
// enabled, disabled and destroyed on the thread whose stack holds it.
#pragma once

enum {
  LOGGER_PASSTHROUGH = 1,     // after handling, the message goes on to the loggers below
  LOGGER_ALWAYS_RECEIVE = 2,  // receives messages even when a logger above consumed them
  LOGGER_ENABLE = 4,          // the constructor enables the logger at once
  LOGGER_PAUSED = 8,          // skipped by delivery, consumes nothing (pause / resume)
  MEMORY_KEEP_FIRST = 16,     // LoggerToMemory: keep the text of the first stored message only
  MEMORY_KEEP_ALL = 32,       // LoggerToMemory: keep the texts of all stored messages
};

class LoggerStack;

class LoggerBase {
 public:
  explicit LoggerBase(int options = 0);
  // Detaches the logger from its stack.
  virtual ~LoggerBase();
  LoggerBase(const LoggerBase&) = delete;
  LoggerBase& operator=(const LoggerBase&) = delete;

  // One whole message. Default: splits it into lines for handleSingleLine; lines
  // after the first get "..." in front, and a carriage return before a line
  // feed or at the end is dropped. Pausing inside stops the remaining lines.
  virtual void handle(const char* object, const char* method, int level, const char* text);
  // One line of a message. Default: nothing.
  virtual void handleSingleLine(const char* object, const char* method, int level, const char* line);
  // Writes out what the logger holds back (logFlush). Default: nothing.
  virtual void flush() {}

  // Puts the logger on top of the calling thread's stack; nothing when already enabled.
  // Inline (in logger_stack.h, included below): every script run enables a logger and disables it again.
  inline void enable();
  // Takes the logger off the stack that holds it; nothing when not enabled.
  inline void disable();
  bool isEnabled() const { return stack != nullptr; }
  void pause() { options |= LOGGER_PAUSED; }
  void resume() { options &= ~LOGGER_PAUSED; }
  int getOptions() const { return options; }
  LoggerStack* getStack() const { return stack; }

  // Hands a message to the loggers below this one; nothing when not enabled.
  void passDown(const char* object, const char* method, int level, const char* text);
  void passDownPrintf(const char* object, const char* method, int level, const char* format, ...)
      __attribute__((format(printf, 5, 6)));

 protected:
  int options;

 private:
  friend class LoggerStack;
  LoggerStack* stack = nullptr;  // the stack holding the logger, null when disabled
};

// enable and disable, which need the stack's class.
#include "foundation/log/logger_stack.h"
