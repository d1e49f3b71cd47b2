// script/serialization_thread_state_internal.h - SerializationThreadState, the objects met so far by the serialized-text writer and reader.
//
// One per thread. An object's index in the list is its back-reference number
// ("^n"). Each listed entry holds a reference, so listed objects stay alive
// until the top-level operation ends. Writing looks objects up by pointer
// through a hash index, so a text of n objects costs O(n), not O(n^2).
#pragma once

#include "foundation/value/ext_object.h"
#include "foundation/text/sstring.h"
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SerializationThreadState {
 public:
  // The calling thread's state, made on first use and released when the thread ends.
  static SerializationThreadState& get();

  // Brackets one (possibly nested) operation: the outermost begin and end
  // release and empty the list. depth counts the open operations.
  void begin();
  void end();
  int getDepth() const { return depth; }

  int size() const { return (int)objects.size(); }
  const ExtObject& at(int i) const { return objects[i]; }
  // The lowest index holding the same object (ExtObject ==), -1 when none.
  int find(const ExtObject& object) const;
  // Appends object; its index.
  int add(const ExtObject& object);
  void set(int i, const ExtObject& object);
  void removeLast();

  // Set once a nesting-limit error was logged in the current top-level operation.
  bool nestingReported = false;

  // JSON writes an object met in another branch again. These bound what the
  // current top-level operation writes so: true the first time object is met.
  bool firstJsonWrite(const ExtObject& object) { return jsonWritten.insert(object.getObject()).second; }
  int64_t jsonRepeatedBytes = 0;          // written for objects met before, closed repeats
  const SString* jsonRepeatText = nullptr;  // the text an open outermost repeat is written into
  int jsonRepeatStart = 0;                // where in it the open repeat began
  bool jsonRepeatReported = false;

 private:
  void releaseAll();
  // Drops the hash index entry of slot i.
  void unindex(int i);

  std::vector<ExtObject> objects;
  std::unordered_multimap<const void*, int> indexByPointer;
  std::unordered_set<const void*> jsonWritten;
  int depth = 0;
};
