// script/value_deserializer.cpp - ValueDeserializer, which reads the serialized text of a value back.
#include "script/value_deserializer.h"

#include "foundation/value/ext_value.h"
#include "foundation/log/log.h"
#include "foundation/param/param_interface.h"
#include "script/classes/dictionary_object.h"
#include "script/serialization_thread_state_internal.h"
#include "script/classes/vector_object.h"
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {

const char* readValue(const char* p, ExtValue& out, SerializationThreadState& state);

const char* skipSpace(const char* p) {
  while (isspace((unsigned char)*p)) p++;
  return p;
}

__attribute__((format(printf, 1, 2))) void fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  logPrintfV("ExtValue", "deserialize", LOG_ERROR, format, args);
  va_end(args);
}

// string -> '"' characters '"'; a backslash escapes the character after it.
const char* readString(const char* p, ExtValue& out) {
  const char* start = p + 1;
  const char* stopped = start;  // where the last unescaped run began
  const char* q = start;
  while (*q && *q != '"') {
    if (*q == '\\') {
      if (!q[1]) {
        q++;
        break;
      }
      q += 2;
      stopped = q;
    } else {
      q++;
    }
  }
  if (*q != '"') {
    fail("Missing '\"' in string: '%s'", stopped);
    return nullptr;
  }
  SString text(start, (int)(q - start));
  text.unescapeC();
  out.setString(text);
  return q + 1;
}

// items -> [item {',' item}] closing; p is just after the opening bracket.
// readItem reads one item and returns the position after it, or null on failure.
template <typename ReadItem>
const char* readItems(const char* p, char closing, const char* className, ReadItem readItem) {
  const char* previous = nullptr;
  bool afterComma = false;
  while (true) {
    p = skipSpace(p);
    if (!*p) {
      fail("Missing '%c' in %s", closing, className);
      return nullptr;
    }
    if (*p == closing) {
      if (afterComma) {
        fail("No element after ',' in %s", className);
        return nullptr;
      }
      return p + 1;
    }
    if (previous && !afterComma) {
      fail("Missing ',' in %s: '%s'", className, previous);
      return nullptr;
    }
    previous = p;
    p = readItem(p);
    if (!p) return nullptr;
    afterComma = *p == ',';
    if (afterComma) p++;
  }
}

// vector -> '[' items ']'
const char* readVector(const char* p, ExtValue& out, SerializationThreadState& state) {
  VectorObject* vector = new VectorObject();
  out.setObject(VectorObject::makeDynamicObject(vector));
  state.add(out.asObject());
  return readItems(p + 1, ']', "Vector", [&](const char* item) -> const char* {
    ExtValue element;
    item = readValue(item, element, state);
    if (!item) return nullptr;
    if (vector->add(element) < 0) return nullptr;  // over the size limit, logged
    return item;
  });
}

// dictionary -> '{' items '}', each item string ':' value
const char* readDictionary(const char* p, ExtValue& out, SerializationThreadState& state) {
  DictionaryObject* dictionary = new DictionaryObject();
  out.setObject(DictionaryObject::makeDynamicObject(dictionary));
  state.add(out.asObject());
  return readItems(p + 1, '}', "Dictionary", [&](const char* item) -> const char* {
    ExtValue key;
    item = readValue(item, key, state);
    if (!item || key.getType() != TypeString) return nullptr;
    if (*item != ':') {
      fail("Missing ':' in Dictionary: '%s'", item);
      return nullptr;
    }
    ExtValue value;
    item = readValue(item + 1, value, state);
    if (!item) return nullptr;
    dictionary->set(key.asString(), value);
    return item;
  });
}

const char* readPlaceholder(const char* p, ExtValue& out) {
  const char* close = strchr(p + 1, '>');
  if (!close) {
    fail("Missing '>'");
    return nullptr;
  }
  SString message("Unserializable class: ");
  message += SString(p + 1, (int)(close - p - 1));
  out.setError(message);
  return close + 1;
}

const char* readReference(const char* p, ExtValue& out, SerializationThreadState& state) {
  ExtValue number;
  const char* end = number.parseNumber(p + 1, TypeInt);
  if (!end || number.getType() != TypeInt || number.asInt() < 0 || number.asInt() >= state.size()) {
    fail("Invalid reference: '%s'", p);
    return nullptr;
  }
  out.setObject(state.at(number.asInt()));
  return end;
}

// The member of class that rebuilds an object from data, or -1.
int findRebuilder(ParamInterface* objectClass, const ExtValue& data) {
  if (!objectClass) return -1;
  if (data.getType() == TypeObject) {
    if (VectorObject::fromObject(data.asObject(), false)) return objectClass->findId("newFromVector");
    if (DictionaryObject::fromObject(data.asObject(), false)) return objectClass->findId("newFromDictionary");
    return -1;
  }
  return data.getType() == TypeString ? objectClass->findId("newFromString") : -1;
}

// classed -> name value, the value rebuilt by the class's newFrom... member
const char* readClassed(const char* p, ExtValue& out, SerializationThreadState& state) {
  const char* nameEnd = p;
  while (isalpha((unsigned char)*nameEnd) || *nameEnd == '_') nameEnd++;
  if (nameEnd == p) {
    fail("Bad syntax: '%s'", p);
    out.setNull();
    return nullptr;
  }
  SString className(p, (int)(nameEnd - p));
  int reserved = state.add(ExtObject());
  const char* dataStart = skipSpace(nameEnd);
  ExtValue data;
  const char* end = readValue(dataStart, data, state);
  if (!end) return nullptr;
  ParamInterface* objectClass = ExtValue::findSerializableClass(className.c_str());
  int member = findRebuilder(objectClass, data);
  if (member < 0) {
    logPrintf("ExtValue", "deserialize", LOG_WARN, "object of class \"%s\" could not be deserialized",
              className.c_str());
    out.setNull();
    // A placeholder takes no number of its own, so the reserved one is given back.
    if (*dataStart == '<' && reserved == state.size() - 1) state.removeLast();
    return end;
  }
  ExtValue arguments[1] = {data};
  ExtValue result;
  objectClass->call(member, arguments, &result);
  state.set(reserved, result.getObject());
  out = result;
  return end;
}

const char* readWord(const char* p, ExtValue& out) {
  struct Word {
    const char* text;
    int kind;  // 0 null, 1 true, 2 false, 3 invalid
  };
  static const Word words[] = {{"null", 0}, {"true", 1}, {"false", 2}, {"invalid", 3}};
  for (const Word& word : words) {
    size_t length = strlen(word.text);
    if (strncmp(p, word.text, length) != 0) continue;
    switch (word.kind) {
      case 0: out.setNull(); break;
      case 1: out.setInt(1); break;
      case 2: out.setInt(0); break;
      default: out.setInvalid(); break;
    }
    return p + length;
  }
  return nullptr;
}

// nonfinite -> ['-'] "Inf" [".0"] | ['-'] "NaN" hexdigits [".0"], as SString::valueOf
// writes infinities and NaNs (the payload is not kept); null when p holds none.
const char* readNonFinite(const char* p, ExtValue& out) {
  const char* q = p + (*p == '-' ? 1 : 0);
  double value;
  if (strncmp(q, "Inf", 3) == 0) {
    value = HUGE_VAL;
    q += 3;
  } else if (strncmp(q, "NaN", 3) == 0) {
    value = NAN;
    for (q += 3; isxdigit((unsigned char)*q);) q++;
  } else {
    return nullptr;
  }
  if (q[0] == '.' && q[1] == '0') q += 2;
  // A longer word, or a class name followed by its data.
  if (isalnum((unsigned char)*q) || (*q && strchr("_[{\"<", *q))) return nullptr;
  out.setDouble(*p == '-' ? -value : value);
  return q;
}

const char* readContents(const char* p, ExtValue& out, SerializationThreadState& state) {
  if (const char* end = readNonFinite(p, out)) return end;
  if (isdigit((unsigned char)*p) || *p == '-' || *p == '+' || *p == '.') {
    if (const char* end = out.parseNumber(p, TypeNull)) return end;
  }
  switch (*p) {
    case '"': return readString(p, out);
    case '[': return readVector(p, out, state);
    case '{': return readDictionary(p, out, state);
    case '<': return readPlaceholder(p, out);
    case '^': return readReference(p, out, state);
    default: break;
  }
  if (const char* end = readWord(p, out)) return end;
  return readClassed(p, out, state);
}

// A failed read leaves its containers behind, some of them reachable from
// nothing but the list of objects read, and a back-reference may have made one
// hold itself: emptied, they are freed with the list.
void emptyContainers(const SerializationThreadState& state) {
  for (int i = 0; i < state.size(); i++) {
    if (VectorObject* vector = VectorObject::fromObject(state.at(i), false))
      vector->clear();
    else if (DictionaryObject* dictionary = DictionaryObject::fromObject(state.at(i), false))
      dictionary->clear();
  }
}

const char* readValue(const char* p, ExtValue& out, SerializationThreadState& state) {
  state.begin();
  const char* end = nullptr;
  if (state.getDepth() > ValueDeserializer::kMaxDepth)
    logPrintf("ExtValue", "deserialize", LOG_ERROR, "Nesting deeper than %d levels", ValueDeserializer::kMaxDepth);
  else
    end = readContents(skipSpace(p), out, state);
  if (!end && state.getDepth() == 1) emptyContainers(state);
  state.end();
  return end ? skipSpace(end) : nullptr;
}

// The vector or dictionary that value holds, or null; with elements, what it
// holds is appended there.
const void* containerOf(const ExtValue& value, std::vector<ExtValue>* elements = nullptr) {
  if (value.getType() != TypeObject) return nullptr;
  if (VectorObject* vector = VectorObject::fromObject(value.asObject(), false)) {
    for (int i = 0; elements && i < vector->size(); i++)
      if (const ExtValue* element = vector->element(i)) elements->push_back(*element);
    return vector;
  }
  if (DictionaryObject* dictionary = DictionaryObject::fromObject(value.asObject(), false)) {
    for (int i = 0; elements && i < dictionary->size(); i++)
      if (HashEntry* entry = dictionary->entryAt(i); entry && entry->value)  // null values are not stored
        elements->push_back(*static_cast<ExtValue*>(entry->value));
    return dictionary;
  }
  return nullptr;
}

// Every container reached from the pending values through containers.
std::unordered_set<const void*> reachedFrom(std::vector<ExtValue> pending) {
  std::unordered_set<const void*> reached;
  while (!pending.empty()) {
    ExtValue next = pending.back();
    pending.pop_back();
    const void* container = containerOf(next);
    if (container && reached.insert(container).second) containerOf(next, &pending);
  }
  return reached;
}

// Empties the containers this read listed (from first on) that it drops and
// that would never be freed: after a failure all of them; after a success
// those the result does not reach and that reach themselves (a value replaced
// under a repeated key). A container kept only by a rebuilt object is not
// reached from the result, so one outside a cycle is left alone.
void breakDroppedCycles(SerializationThreadState& state, int first, const ExtValue* kept) {
  std::unordered_set<const void*> keptContainers;
  if (kept) keptContainers = reachedFrom({*kept});
  for (int i = first; i < state.size(); i++) {
    ExtValue listed(state.at(i));
    std::vector<ExtValue> elements;
    const void* container = containerOf(listed, &elements);
    if (!container || keptContainers.count(container)) continue;
    if (kept && !reachedFrom(std::move(elements)).count(container)) continue;
    if (VectorObject* vector = VectorObject::fromObject(listed.asObject(), false)) vector->clear();
    if (DictionaryObject* dictionary = DictionaryObject::fromObject(listed.asObject(), false)) dictionary->clear();
  }
}

}  // namespace

const char* ValueDeserializer::deserialize(const char* text, ExtValue& result) {
  if (!text) return nullptr;
  SerializationThreadState& state = SerializationThreadState::get();
  state.begin();  // keeps what the read lists until the dropped cycles are broken
  int first = state.size();
  const char* end = readValue(text, result, state);
  breakDroppedCycles(state, first, end ? &result : nullptr);
  state.end();
  return end;
}
