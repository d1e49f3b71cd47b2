// script/classes/dictionary_object.cpp - DictionaryObject, the script class Dictionary: values under text keys.
#include "script/classes/dictionary_object.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "script/classes/dictionary_iterator_object.h"
#include "script/printing_list_internal.h"
#include "script/value_releaser_internal.h"
#include "script/value_serializer.h"
#include <vector>

namespace {

DictionaryObject* self(void* object) { return static_cast<DictionaryObject*>(static_cast<DestrBase*>(object)); }

// Int and float keys select by position, other types by key text. So get(3) reads the entry at
// index 3, while set(3,x) stores under the key "3".
bool isIndex(const ExtValue& key) { return key.getType() == TypeInt || key.getType() == TypeFloat; }

ExtValue copyOf(const void* stored) { return stored ? *static_cast<const ExtValue*>(stored) : ExtValue(); }

void p_clear(void* object, ExtValue*, ExtValue*) { self(object)->clear(); }
void get_size(void* object, ExtValue* result) { result->setInt(self(object)->size()); }
void p_remove(void* object, ExtValue* arguments, ExtValue* result) {
  // When an index is out of range, remove returns false and the result cell is left as it was. For
  // a text key remove returns true, so a missing one gives null.
  ExtValue removed;
  if (self(object)->remove(arguments[0], removed)) *result = removed;
}
void p_get(void* object, ExtValue* arguments, ExtValue* result) { *result = self(object)->get(arguments[0]); }
// A text key that is there, as d["k"] gives: its value copied straight into
// the result. A missing key is left to p_get, which logs it.
bool quick_get(void* object, ExtValue* arguments, ExtValue* result) {
  const SString* key = arguments[0].getType() == TypeString ? arguments[0].getStringPtr() : nullptr;
  int found = 0;
  const void* stored = key ? self(object)->table.get(*key, &found) : nullptr;
  // The test is on found and not on stored, because a key that holds null has a null pointer and
  // must still count as there.
  if (!found) return false;
  *result = copyOf(stored);
  return true;
}
void p_getKey(void* object, ExtValue* arguments, ExtValue* result) {
  // A key read by position goes through the dictionary's cursor, so calls with rising indexes
  // continue the walk instead of starting it again.
  HashEntry* entry = self(object)->entryAt(arguments[0].getInt());
  if (entry)
    result->setString(entry->key);
  else
    result->setNull();
}
void p_hasKey(void* object, ExtValue* arguments, ExtValue* result) {
  result->setInt(self(object)->hasKey(arguments[0].getString()) ? 1 : 0);
}
// The arguments lie in reverse order: for set(key,value) the value is arguments[0] and the key
// arguments[1].
void p_set(void* object, ExtValue* arguments, ExtValue* result) {
  *result = self(object)->set(arguments[1].getString(), arguments[0]);
}
// A text key, as d["k"] = x gives, whose previous value is no object (its
// reference may be the last: left to p_set).
bool quick_set(void* object, ExtValue* arguments, ExtValue* result) {
  const SString* key = arguments[1].getType() == TypeString ? arguments[1].getStringPtr() : nullptr;
  if (!key) return false;
  HashEntry* entry = self(object)->table.findOrAdd(*key);
  if (!entry) {  // logged; p_set would only fail again
    *result = ExtValue();
    return true;
  }
  const auto* previous = static_cast<const ExtValue*>(entry->value);
  // An entry that holds an object was there before this call, so findOrAdd has added nothing and
  // p_set can start over on an unchanged dictionary.
  if (previous && previous->getType() == TypeObject) return false;
  *result = DictionaryObject::replace(*entry, arguments[0]);
  return true;
}
void p_find(void* object, ExtValue* arguments, ExtValue* result) { *result = self(object)->find(arguments[0]); }
void p_new(ExtValue*, ExtValue* result) {
  result->setObject(DictionaryObject::makeDynamicObject(new DictionaryObject()));
}
void get_toString(void* object, ExtValue* result) { result->setString(self(object)->toString()); }
void p_clone(void* object, ExtValue*, ExtValue* result) {
  result->setObject(DictionaryObject::makeDynamicObject(self(object)->clone()));
}
void p_assign(void* object, ExtValue* arguments, ExtValue*) {
  // An argument that is no Dictionary gives null here without a warning, and assign then leaves
  // this dictionary empty.
  self(object)->assign(DictionaryObject::fromObject(arguments[0].getObject(), false));
}
// Serves both the "iterator" and the "keys" row. The object it returns walks over values; a loop
// over d.keys asks that object in turn for its own "iterator", and this second one walks over
// keys.
void get_iterator(void* object, ExtValue* result) {
  result->setObject(DictionaryIterator::makeDynamicObject(new DictionaryIterator(self(object), false)));
}

constexpr ParamEntry dictionaryTable[] = {
    {"Dictionary", 1, 14, "Dictionary",
     "Dictionary associates values with text keys. Its entries can also be enumerated by an integer index "
     "0..size-1, in no particular order.\n"
     "Examples:\n"
     "var d=Dictionary.new();\n"
     "d.set(\"name\",\"John\");\n"
     "d[\"age\"]=44;\n"
     "d->height=180;\n"
     "var d2={\"name\":\"John\",\"age\":44};\n"
     "for(var v in d) Simulator.print(v); //values\n"
     "for(var k in d.keys) Simulator.print(k+\" is \"+d[k]); //keys\n"
     "for(var i=0;i<d.size;i++) Simulator.print(d.getKey(i)+\" is \"+d.get(i)); //by index",
     0, nullptr, nullptr, nullptr},
    {"clear", 0, PARAM_INSTANCEMEMBER, "Clear data", "p()", 0, p_clear, nullptr, nullptr},
    {"size", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Element count", "d", 0, get_size, nullptr, nullptr},
    {"remove", 0, PARAM_INSTANCEMEMBER, "Remove", "p(x key)", 0, p_remove, nullptr,
     "Removes the named or indexed element (depending on the argument type: string or int)."},
    {"get", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Get element", "p x(x key)", 0, {p_get, quick_get}, nullptr,
     "Retrieves the named or indexed element (depending on the argument type: string or int). "
     "Accessing a missing key is an error.\n"
     "object.get(key) can be shortened to object[key]"},
    {"getKey", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Get a key", "p s(d index)", 0, p_getKey, nullptr,
     "Returns the key of the indexed element (0 <= index < size)."},
    {"hasKey", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Check if key exists", "p d(s key)", 0, p_hasKey, nullptr,
     nullptr},
    {"set", 0, PARAM_INSTANCEMEMBER, "Set element", "p x(x key,x value)", 0, {p_set, quick_set}, nullptr,
     "Set element value for the specified key. The key is always taken as text: set(3,x) sets the key \"3\".\n"
     "Returns the value previously associated with the given key.\n"
     "object.set(key,value) can be shortened to object[key]=value. Literal string keys can use even shorter "
     "notation: object->key=value instead of object.set(\"key\",value)\n"
     "Note the difference in the returned value:\n"
     "  var old_value=object.set(\"key\",new_value); // 'old_value' gets the value previously associated with \"key\"\n"
     "  var x=object[\"key\"]=new_value; // 'x' becomes 'new_value', consistently with the semantics of the "
     "assignment operator"},
    {"find", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Find", "p x(x value)", 0, p_find, nullptr,
     "Returns the element key or null if not found."},
    {"new", 0, 0, "Create a Dictionary", "p oDictionary()", 0, p_new, nullptr,
     "Empty directory can be also created using the {} expression."},
    {"toString", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Textual form", "s", 0, get_toString, nullptr, nullptr},
    {"clone", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Create a clone", "p oDictionary()", 0, p_clone, nullptr,
     "The resulting clone is a shallow copy (contains the same object references as the original). "
     "A deep copy can be obtained through serialization: String.deserialize(String.serialize(object));"},
    {"assign", 0, PARAM_INSTANCEMEMBER, "Assign from another object", "p(x)", 0, p_assign, nullptr,
     "Replaces current dictionary with dictionary contents from another object."},
    {"iterator", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Iterator", "o", 0, get_iterator, nullptr, nullptr},
    {"keys", 0, PARAM_READONLY | PARAM_INSTANCEMEMBER, "Keys", "o", 0, get_iterator, nullptr,
     "Iterate over this object to get all keys: for(k in dict.keys) ..."},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
// The 14 in the first row stands for the 14 member rows up to the closing null row, so it has to
// change together with them.
static_assert(paramFieldCountMatches(dictionaryTable));

// Detaches every value from table (which is left cleared) for the caller to release.
std::vector<ExtValue*> takeValues(HashTable& table) {
  // The pointers are collected before table.clear(), because afterwards no entry leads to them any
  // more. From then on the caller owns them and has to release each one.
  std::vector<ExtValue*> values;
  values.reserve(table.getCount());
  for (HashEnumerator e(table); e.isValid(); e.next()) values.push_back(static_cast<ExtValue*>(e.getValue()));
  table.clear();
  return values;
}

}  // namespace

DictionaryObject::~DictionaryObject() {
  for (ExtValue* value : takeValues(table)) ValueReleaser::release(value);
}

void DictionaryObject::clear() {
  // The values are taken out first and released last. Releasing one may drop the last reference to
  // an object, and whatever runs then finds an empty dictionary that is already set up again, not
  // one half cleared.
  std::vector<ExtValue*> values = takeValues(table);
  table.init(HashTable::kDefaultSize, HashTable::kDefaultLoadFactor);
  cursor = HashEnumerator(table);
  cursorIndex = -1;
  // Tells iterators and a running toString that their enumerators belong to the old table, even if
  // the new sync happens to match theirs.
  clearCount++;
  for (ExtValue* value : values) ValueReleaser::release(value);
}

ExtValue DictionaryObject::set(const SString& key, const ExtValue& value) {
  HashEntry* entry = table.findOrAdd(key);
  // Without an entry nothing is stored, and the caller gets null, the same as for a new key.
  return entry ? replace(*entry, value) : ExtValue();
}

// Puts the new copy in place before the old value is released, so code that a release sets off
// already sees the new value. With key "a" new, setting 1 gives null, then setting 2 gives 1, then
// setting null gives 2 and keeps the key with a null pointer.
ExtValue DictionaryObject::replace(HashEntry& entry, const ExtValue& value) {
  auto* previous = static_cast<ExtValue*>(entry.value);
  entry.value = value.isNull() ? nullptr : new ExtValue(value);
  // The old value is copied for the caller while it still exists; after the release its pointer
  // must not be used.
  ExtValue result = copyOf(previous);
  ValueReleaser::release(previous);
  return result;
}

ExtValue DictionaryObject::get(const SString& key) {
  int found = 0;
  void* stored = table.get(key, &found);
  // A missing key gives invalid, which differs from the null of a key that holds null; only found
  // tells the two apart.
  if (!found) {
    logPrintf("Dictionary", "get", LOG_ERROR, "Key '%s' not found", key.c_str());
    return ExtValue::invalid();
  }
  return copyOf(stored);
}

ExtValue DictionaryObject::get(const ExtValue& key) {
  if (isIndex(key)) {
    HashEntry* entry = entryAt(key.getInt());
    return entry ? copyOf(entry->value) : ExtValue();
  }
  return get(key.getString());
}

// By index, false means that there was no such entry. By key text the return is true even for a
// missing key, and removed is then null.
bool DictionaryObject::remove(const ExtValue& key, ExtValue& removed) {
  ExtValue* value = nullptr;
  if (isIndex(key)) {
    // Called for its side effect as well: it moves the cursor onto the entry that removeCurrent
    // takes out below.
    if (!entryAt(key.getInt())) return false;
    // The cursor moves on to the next entry, which now has the same index.
    value = static_cast<ExtValue*>(table.removeCurrent(cursor));
  } else {
    value = static_cast<ExtValue*>(table.remove(key.getString()));
  }
  removed = copyOf(value);
  ValueReleaser::release(value);
  return true;
}

bool DictionaryObject::hasKey(const SString& key) const {
  int found = 0;
  table.get(key, &found);
  return found != 0;
}

HashEntry* DictionaryObject::entryAt(int index) {
  if (index < 0 || index >= table.getCount()) return nullptr;
  // The cursor only moves forward. Standing on 5, a call for 7 takes two steps, while a call for 2
  // starts at the beginning and takes two from there. A cursor that is no longer valid also starts
  // again.
  if (!cursor.isValid() || cursorIndex < 0 || index < cursorIndex) {
    cursor = HashEnumerator(table);
    cursorIndex = 0;
  }
  while (cursorIndex < index && cursor.isValid()) {
    cursor.next();
    cursorIndex++;
  }
  return cursor.isValid() ? cursor.getCurrent() : nullptr;
}

// Looks through the entries one by one, so the time grows with the size; when several entries are
// equal to value, the first in table order gives the key.
ExtValue DictionaryObject::find(const ExtValue& value) const {
  for (HashEnumerator e(table); e.isValid(); e.next()) {
    const ExtValue* stored = static_cast<const ExtValue*>(e.getValue());
    if (stored ? *stored == value : value.isNull()) return ExtValue(e.getKey());
  }
  return ExtValue();
}

SString DictionaryObject::toString() const {
  // A dictionary may contain itself, directly or through other objects. The guard ends that
  // recursion: the inner call isn't entered and gives the short form.
  PrintingGuard guard(this, "DictionaryObject");
  if (!guard.entered()) return SString("{...}");
  SString text("{");
  int32_t clears = clearCount;
  // An object's text may run code that changes this dictionary: stop when it did.
  HashEnumerator e(table);
  while (e.isValid()) {
    // A length over 1 means that something follows the opening brace, so a comma is due. Two
    // entries give "{a:1,b:2}".
    if (text.len() > 1) text += ",";
    text += e.getKey();
    text += ":";
    if (!e.getValue()) {
      text += "null";
    } else {
      // The copy keeps the value alive while its text is made, since code run by getString may
      // replace or remove the entry that owns the original.
      ExtValue held(*static_cast<const ExtValue*>(e.getValue()));
      text += held.getString();
    }
    if (clearCount != clears || !e.isValid()) break;  // checked before stepping off a stale entry
    e.next();
  }
  text += "}";
  return text;
}

// Entries already here stay unless other has the same key. Values are copied one level deep, so
// object values in both dictionaries refer to the same objects.
void DictionaryObject::copyFrom(const DictionaryObject* other) {
  if (!other || other == this) return;
  for (HashEnumerator e(other->table); e.isValid(); e.next()) set(e.getKey(), copyOf(e.getValue()));
}

void DictionaryObject::assign(const DictionaryObject* other) {
  // This test has to come before clear(), which would otherwise empty the very dictionary to be
  // copied from.
  if (other == this) return;
  clear();
  copyFrom(other);
}

DictionaryObject* DictionaryObject::clone() const {
  // The copy starts uncounted and belongs to the caller; p_clone hands it to makeDynamicObject,
  // which takes it over.
  DictionaryObject* copy = new DictionaryObject();
  copy->copyFrom(this);
  return copy;
}

SString DictionaryObject::serialize(int mode) {
  // Not counted: this dictionary need not be referenced by anyone yet.
  return ValueSerializer::serializeObject(ExtObject(ExtObject::FlagBoundObject, this, &getStaticParam()), mode);
}

const ParamEntry* DictionaryObject::getParamTable() { return dictionaryTable; }

Param& DictionaryObject::getStaticParam() {
  static Param param(dictionaryTable);
  return param;
}

ExtObject DictionaryObject::makeDynamicObject(DictionaryObject* object) {
  return ExtObject::refCounted(object, &getStaticParam());
}

DictionaryObject* DictionaryObject::fromObject(const ExtObject& object, bool warn) {
  return static_cast<DictionaryObject*>(static_cast<DestrBase*>(object.getTarget("Dictionary", true, warn)));
}
