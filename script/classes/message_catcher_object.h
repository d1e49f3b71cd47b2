// script/classes/message_catcher_object.h - MessageCatcherObj, the script class MessageCatcher that captures log messages.
//
// MessageCatcher.new puts a memory logger on top of the calling thread's
// logger stack: that thread's later messages are counted (and kept, as the
// store option says) instead of shown, until close or the last reference goes.
// Only the thread that called new is caught. A catcher released on another
// thread still detaches from the stack it was put on, not the releasing one's.
#pragma once

#include "foundation/value/destr_base.h"
#include "foundation/value/ext_object.h"
#include "foundation/log/logger_to_memory.h"

class Param;
struct ParamEntry;

class MessageCatcherObj : public DestrBase {
 public:
  // LOGGER_ENABLE in options attaches the logger at once.
  MessageCatcherObj(int options, int minLevel);

  // The memory logger with its keep options settable from scripts.
  class Catcher : public LoggerToMemory {
   public:
    using LoggerToMemory::LoggerToMemory;
    // 0 keep nothing, 1 the first message, 2 all; other values keep nothing.
    int getStore() const;
    void setStore(int store);
  };
  Catcher logger;

  static const ParamEntry* getParamTable();
  static Param& getStaticParam();
  // The class's own object, for calls on the class (MessageCatcher.new); never attached.
  static MessageCatcherObj& getClassObject();
};
