// script/classes/message_catcher_object.cpp - MessageCatcherObj, the script class MessageCatcher that captures log messages.
#include "script/classes/message_catcher_object.h"

#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/param/param_entry.h"

namespace {

// Below debug: every message counts as stored.
constexpr int storeAllLevels = LOG_DEBUG - 1;

// Lets scripts capture log messages in memory and ask for their counts and text. The class's new
// builds a catcher that is enabled at once and hands it over as a counted reference; the other
// members work on the memory logger inside that object. The script's store option is not a field
// of its own but is translated to and from two keep bits in the logger's options. A separate class
// object, built without the enabling option, serves calls on the class.
MessageCatcherObj::Catcher& logger(void* object) { return static_cast<MessageCatcherObj*>(object)->logger; }

void p_new(ExtValue*, ExtValue* result) {
  // No keep option is passed, so a new catcher only counts until the script sets store to 1 or 2.
  MessageCatcherObj* catcher = new MessageCatcherObj(LOGGER_ENABLE, storeAllLevels);
  // The result carries the reference that owns the catcher; if the script drops it, the capture
  // ends with the object.
  result->setObject(ExtObject::refCounted(catcher, &MessageCatcherObj::getStaticParam()));
}

void p_close(void* object, ExtValue*, ExtValue* result) {
  // Only the logger is disabled; the object lives until its last reference goes.
  logger(object).disable();
  result->setNull();
}

void get_store(void* object, ExtValue* result) { result->setInt(logger(object).getStore()); }

int set_store(void* object, const ExtValue* value) {
  int store = value->getInt();
  // Assigning the current setting is no change: the options stay untouched and 0 is returned.
  if (store == logger(object).getStore()) return 0;
  logger(object).setStore(store);
  return PSET_CHANGED;
}

void get_errorCount(void* object, ExtValue* result) { result->setInt(logger(object).getErrorCount()); }
void get_warningCount(void* object, ExtValue* result) { result->setInt(logger(object).getWarningCount()); }
void get_infoCount(void* object, ExtValue* result) { result->setInt(logger(object).getInfoCount()); }
void get_storedCount(void* object, ExtValue* result) { result->setInt(logger(object).getStoredCount()); }
void get_messages(void* object, ExtValue* result) { result->setString(logger(object).getMessages()); }
void get_summary(void* object, ExtValue* result) { result->setString(logger(object).getCountSummary()); }

// new has no PARAM_INSTANCEMEMBER flag, as it is called on the class; the other 8 of the 9 members
// need a catcher.
constexpr ParamEntry messageCatcherTable[] = {
    {"MessageCatcher", 1, 9, "MessageCatcher", "Capture error messages.", 0, nullptr, nullptr, nullptr},
    {"new", 0, 0, "create and deploy the new MessageCatcher", "p oMessageCatcher()", 0, p_new, nullptr, nullptr},
    {"close", 0, PARAM_INSTANCEMEMBER, "stop using this MessageCatcher", "p()", 0, p_close, nullptr, nullptr},
    {"store", 0, PARAM_INSTANCEMEMBER, "message storing options",
     "d 0 2 0 ~Don't store~Store first message~Store all messages", 0, get_store, set_store, nullptr},
    {"error_count", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "error count", "d", 0, get_errorCount, nullptr, nullptr},
    {"warning_count", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "warning count", "d", 0, get_warningCount, nullptr,
     nullptr},
    {"info_count", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "info count", "d", 0, get_infoCount, nullptr, nullptr},
    {"stored_count", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "number of stored messages", "d", 0, get_storedCount,
     nullptr, nullptr},
    {"messages", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "stored messages", "s", 0, get_messages, nullptr, nullptr},
    {"summary", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "error summary", "s", 0, get_summary, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(messageCatcherTable));

}  // namespace

int MessageCatcherObj::Catcher::getStore() const {
  // Tested first, so it decides if the constructor options hold both keep bits.
  if (options & MEMORY_KEEP_FIRST) return 1;
  if (options & MEMORY_KEEP_ALL) return 2;
  return 0;
}

void MessageCatcherObj::Catcher::setStore(int store) {
  // Clears both bits first so that at most one is set afterwards: going from 2 to 1 drops
  // MEMORY_KEEP_ALL. The remaining options, such as LOGGER_ENABLE, are kept.
  options &= ~(MEMORY_KEEP_FIRST | MEMORY_KEEP_ALL);
  if (store == 1) options |= MEMORY_KEEP_FIRST;
  if (store == 2) options |= MEMORY_KEEP_ALL;
}

MessageCatcherObj::MessageCatcherObj(int options, int minLevel) : logger(options, minLevel) {}

const ParamEntry* MessageCatcherObj::getParamTable() { return messageCatcherTable; }

Param& MessageCatcherObj::getStaticParam() {
  // Bound to no object: one table view is shared by all catchers, and each reference pairs it with
  // its own catcher.
  static Param param(messageCatcherTable);
  return param;
}

MessageCatcherObj& MessageCatcherObj::getClassObject() {
  static MessageCatcherObj classObject(0, storeAllLevels);
  return classObject;
}
