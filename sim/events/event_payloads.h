// sim/events/event_payloads.h - the event objects the simulator's sources send: SimStep, Checkpoint, ListChange, ValueChange, Msg.
//
// Each record is described by its property table; a source saves the record
// through it, and a reader (the slave coordinator) loads the text back into one.
#pragma once

#include "foundation/param/param_entry.h"
#include "foundation/text/sstring.h"
#include "foundation/value/ext_value.h"
#include <cstdint>

class EventSource;

struct SimStepPayload {
  int32_t ticks = 0;
  static const ParamEntry* getParamTable();
};

struct CheckpointPayload {
  int32_t ticks = 0;
  ExtValue data;
  static const ParamEntry* getParamTable();
};

struct ListChangePayload {
  enum Type : int32_t { ADD = 0, REMOVE = 1, MODIFY = 2 };
  int32_t type = ADD;
  int32_t pos = 0;  // < 0 with MODIFY: every item changed
  SString id;       // the affected member's key, empty when not known
  static const ParamEntry* getParamTable();
};

struct ValueChangePayload {
  int32_t value = 0;
  static const ParamEntry* getParamTable();
};

// One log message.
struct MsgPayload {
  SString className;
  SString func;
  SString message;
  int32_t level = 0;
  static const ParamEntry* getParamTable();
  // One logged message as a Msg event on source.
  static void send(EventSource& source, const char* object, const char* method, int level, const char* text);
};
