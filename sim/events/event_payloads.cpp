// sim/events/event_payloads.cpp - the event objects the simulator's sources send: SimStep, Checkpoint, ListChange, ValueChange, Msg.
#include "sim/events/event_payloads.h"

#include "foundation/param/member_offset.h"
#include "sim/events/event_source.h"

namespace {

// Ties the members of five plain records to property names and types, so that a source can save a
// record as text without knowing its C++ type. Each table opens with a class row and ends with a
// null row; the getParamTable functions hand the tables out, since they are local here. A source
// is built on one table and must then be given only records of that struct. MsgPayload::send shows
// the whole path: fill a record, pass its address to sendEvent.
constexpr ParamEntry simStepTable[] = {
    {"SimStep", 1, 1, "SimStep", "simstep", 0, nullptr, nullptr, nullptr},
    {"ticks", 0, 0, "ticks", "d", MEMBER_OFFSET(SimStepPayload, ticks), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The second number of the class row goes with the count of property rows, here 1 for ticks, so
// adding a row means raising that number too.
static_assert(paramFieldCountMatches(simStepTable));

constexpr ParamEntry checkpointTable[] = {
    {"Checkpoint", 1, 2, "Checkpoint", "checkpoint", 0, nullptr, nullptr, nullptr},
    {"ticks", 0, 0, "ticks", "d", MEMBER_OFFSET(CheckpointPayload, ticks), nullptr, nullptr, nullptr},
    {"data", 0, 0, "checkpoint data", "x", MEMBER_OFFSET(CheckpointPayload, data), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(checkpointTable));

// The labels of type follow the order of ListChangePayload::Type, 0 Add, 1 Remove, 2 Modify; a new
// enum value needs a label in the same place and a wider range.
constexpr ParamEntry listChangeTable[] = {
    {"ListChange", 1, 3, "ListChange", "listchange", 0, nullptr, nullptr, nullptr},
    {"type", 0, 0, "type", "d 0 2 ~Add~Remove~Modify", MEMBER_OFFSET(ListChangePayload, type), nullptr, nullptr,
     nullptr},
    {"pos", 0, 0, "position", "d", MEMBER_OFFSET(ListChangePayload, pos), nullptr, nullptr,
     "modify position<0 means 'all items modified'"},
    {"id", 0, 0, "identifier", "s", MEMBER_OFFSET(ListChangePayload, id), nullptr, nullptr,
     "unique identifier of the affected item, empty if not available"},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(listChangeTable));

constexpr ParamEntry valueChangeTable[] = {
    {"ValueChange", 1, 1, "ValueChange", "valuechange", 0, nullptr, nullptr, nullptr},
    {"value", 0, 0, "value", "d", MEMBER_OFFSET(ValueChangePayload, value), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(valueChangeTable));

// The labels of level start at the lower bound -1, so 0 reads as Info and 3 as Critical error.
constexpr ParamEntry msgTable[] = {
    {"Msg", 1, 4, "Msg", "msg", 0, nullptr, nullptr, nullptr},
    {"class", 0, 0, "class", "s", MEMBER_OFFSET(MsgPayload, className), nullptr, nullptr, nullptr},
    {"func", 0, 0, "function", "s", MEMBER_OFFSET(MsgPayload, func), nullptr, nullptr, nullptr},
    {"message", 0, 0, "message", "s", MEMBER_OFFSET(MsgPayload, message), nullptr, nullptr, nullptr},
    {"level", 0, 0, "level", "d -1 3 ~Debug~Info~Warning~Error~Critical error", MEMBER_OFFSET(MsgPayload, level),
     nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(msgTable));

}  // namespace

// The tables are static constants, so the returned pointers stay valid as long as the program
// runs.
const ParamEntry* SimStepPayload::getParamTable() { return simStepTable; }
const ParamEntry* CheckpointPayload::getParamTable() { return checkpointTable; }
const ParamEntry* ListChangePayload::getParamTable() { return listChangeTable; }
const ParamEntry* ValueChangePayload::getParamTable() { return valueChangeTable; }
const ParamEntry* MsgPayload::getParamTable() { return msgTable; }

// source must have been built on the Msg table, because sendEvent takes an untyped address and
// reads it through the source's own table. The level is passed on unchecked.
void MsgPayload::send(EventSource& source, const char* object, const char* method, int level, const char* text) {
  MsgPayload message;
  message.className = object;
  message.func = method;
  message.message = text;
  message.level = level;
  // A local record is enough: links are offered the saved text, not the record. Without links the
  // call returns before anything is saved.
  source.sendEvent(&message);
}
