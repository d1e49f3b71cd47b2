// script/value_serializer.cpp - ValueSerializer, the one-line serialized text of values, and its JSON mode.
#include "script/value_serializer.h"

#include "foundation/value/ext_value.h"
#include "foundation/containers/hash_table.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "script/classes/dictionary_object.h"
#include "script/serialization_thread_state_internal.h"
#include "script/classes/vector_object.h"
#include <cassert>

namespace {

// Builds the text by mutual recursion. writeValue dispatches on the type, and an object passes
// through writeObject (nesting limit), writeListedObject (objects met before) and writeContents
// (vector, dictionary or the class's own conversion), which comes back to writeValue or
// writeObject for what the object holds. Each step appends to the caller's string. The object list
// and the JSON repeat counters live in a SerializationThreadState, which nested calls share, so
// begin() and end() must stay paired around an object.
void writeObject(const ExtObject& object, int mode, SString& out);

void writeEscaped(const SString& text, SString& out) {
  // escapeC works in place, hence the copy of the const text.
  SString escaped(text);
  escaped.escapeC();
  out += '"';
  out += escaped;
  out += '"';
}

void writeValue(const ExtValue& value, int mode, SString& out) {
  switch (value.getType()) {
    case TypeNull: out += "null"; break;
    case TypeInt: out += SString::valueOf((int)value.asInt()); break;
    case TypeFloat: out += SString::valueOf(value.asDouble()); break;
    case TypeString: writeEscaped(value.asString(), out); break;
    case TypeObject: writeObject(value.asObject(), mode, out); break;
    case TypeInvalid: out += mode == ValueSerializer::Json ? "null" : "invalid"; break;
  }
}

void writeVector(const VectorObject* vector, int mode, SString& out) {
  out += '[';
  // Re-read the size each time and hold each element: writing an object may
  // run code (its "toString") that changes this vector.
  for (int i = 0; i < vector->size(); i++) {
    if (i > 0) out += ',';
    const ExtValue* element = vector->element(i);
    if (!element) {
      out += "null";
      continue;
    }
    ExtValue held(*element);
    writeValue(held, mode, out);
  }
  out += ']';
}

void writeDictionary(const DictionaryObject* dictionary, int mode, SString& out) {
  out += '{';
  // Writing a value may run script code that clears the dictionary. A count that differs
  // afterwards ends the walk before e.next() uses an entry that is gone; the closing brace is
  // still written, so the text stays balanced.
  int32_t clears = dictionary->clearCount;
  HashEnumerator e(dictionary->table);
  bool first = true;
  while (e.isValid()) {
    if (!first) out += ',';
    first = false;
    writeEscaped(e.getKey(), out);
    out += ':';
    if (!e.getValue()) {
      out += "null";
    } else {
      // The copy keeps the value alive while it is written, even if its entry is replaced or
      // removed meanwhile.
      ExtValue held(*static_cast<const ExtValue*>(e.getValue()));
      writeValue(held, mode, out);
    }
    if (dictionary->clearCount != clears || !e.isValid()) break;  // changed while written
    e.next();
  }
  out += '}';
}

// Steps 3 to 6 of writing an object; false when the class offers no text form.
bool writeContents(const ExtObject& object, int mode, SString& out) {
  if (const VectorObject* vector = VectorObject::fromObject(object, false)) {
    writeVector(vector, mode, out);
    return true;
  }
  if (const DictionaryObject* dictionary = DictionaryObject::fromObject(object, false)) {
    writeDictionary(dictionary, mode, out);
    return true;
  }
  Param temp;
  ParamInterface* access = object.getParamInterface(temp);
  if (!access) return false;
  const char* className = object.getClassName();
  int member = access->findId("toVector");
  // toDictionary is tried only when there is no toVector. The data goes through writeObject, so in
  // mode 0 it takes its own "^n" number after that of the object: with the object as 0, its vector
  // is 1. A vector of 1 and 2 gives Name[1,2] in mode 0 and {"class":"Name","data":[1,2]} in JSON.
  if (member < 0) member = access->findId("toDictionary");
  if (member >= 0) {
    ExtObject data = access->getObject(member);
    if (mode == ValueSerializer::Json) {
      SString head;
      head.sprintf("{\"class\":\"%s\",\"data\":", className);
      out += head;
      writeObject(data, mode, out);
      out += '}';
    } else {
      out += className;
      writeObject(data, mode, out);
    }
    return true;
  }
  member = access->findId("toString");
  if (member < 0) return false;
  SString text = access->getString(member);
  if (mode == ValueSerializer::Json) {
    SString head;
    head.sprintf("{\"class\":\"%s\",\"data\":", className);
    out += head;
    writeEscaped(text, out);
    out += '}';
  } else {
    out += className;
    writeEscaped(text, out);
  }
  return true;
}

void writeListedObject(const ExtObject& object, int mode, SString& out, SerializationThreadState& state) {
  if (!object.getParam()) {
    out += "null";
    return;
  }
  // In mode 0 the list holds the objects written so far, in JSON only those still being written,
  // so a hit there means a cycle.
  int found = state.find(object);
  if (found >= 0) {
    if (mode == ValueSerializer::Json) {
      out += "null";
    } else {
      out += '^';
      out += SString::valueOf(found);
    }
    return;
  }
  // An object written before in another branch, in JSON: the text it adds counts against the limit.
  bool repeat = mode == ValueSerializer::Json && !state.firstJsonWrite(object);
  // Only the outermost repeat measures its text. A repeated object of 100 bytes that contains
  // another repeat of 40 adds 100, not 140.
  bool outermostRepeat = repeat && !state.jsonRepeatText;
  if (repeat) {
    // Text of an outermost repeat still being written is not yet in jsonRepeatedBytes, so it is
    // added here. With 4000000 bytes counted and 200000 open, the sum passes 4194304 and null is
    // written. The start offset belongs to one string, so it is not used when a nested call writes
    // to another.
    int64_t open = outermostRepeat || state.jsonRepeatText != &out ? 0 : out.len() - state.jsonRepeatStart;
    if (state.jsonRepeatedBytes + open > ValueSerializer::kMaxJsonRepeatBytes) {
      if (!state.jsonRepeatReported)
        logPrintf("ExtValue", "serialize", LOG_ERROR,
                  "Shared objects expand the JSON text past %lld bytes, written as null",
                  (long long)ValueSerializer::kMaxJsonRepeatBytes);
      state.jsonRepeatReported = true;
      out += "null";
      return;
    }
    if (outermostRepeat) {
      state.jsonRepeatText = &out;
      state.jsonRepeatStart = out.len();
    }
  }
  // The object is listed before its contents are written, so that a reference from inside finds
  // it: a vector holding only itself becomes [^0] in mode 0 and [null] in JSON.
  [[maybe_unused]] int index = state.add(object);
  bool written = writeContents(object, mode, out);
  if (outermostRepeat) {
    state.jsonRepeatedBytes += out.len() - state.jsonRepeatStart;
    state.jsonRepeatText = nullptr;
  }
  // JSON remembers only the current path; an object without a text form is never referred to.
  if (mode == ValueSerializer::Json || !written) {
    assert(index == state.size() - 1);
    state.removeLast();
  }
  if (written) return;
  // Without a text form only the class name remains, followed in mode 0 by an address that tells
  // objects of one class apart.
  SString text;
  if (mode == ValueSerializer::Json)
    text.sprintf("{\"class\":\"%s\"}", object.getClassName());
  else
    text.sprintf("%s<%p>", object.getClassName(),
                 object.getObject() ? object.getObject() : static_cast<void*>(object.getParam()));
  out += text;
}

void writeObject(const ExtObject& object, int mode, SString& out) {
  SerializationThreadState& state = SerializationThreadState::get();
  state.begin();
  if (state.getDepth() > ValueSerializer::kMaxDepth) {
    if (!state.nestingReported)
      logPrintf("ExtValue", "serialize", LOG_ERROR, "Nesting deeper than %d levels, written as null",
                ValueSerializer::kMaxDepth);
    state.nestingReported = true;
    out += "null";
  } else {
    writeListedObject(object, mode, out, state);
  }
  // Reached from both branches, because begin() ran before the depth was tested.
  state.end();
}

}  // namespace

SString ValueSerializer::serialize(const ExtValue& value, int mode) {
  SString out;
  // Plain values never touch the thread state; writeObject opens it when an object is met.
  writeValue(value, mode, out);
  return out;
}

SString ValueSerializer::serializeObject(const ExtObject& object, int mode) {
  SString out;
  writeObject(object, mode, out);
  return out;
}
