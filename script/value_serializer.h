// script/value_serializer.h - ValueSerializer, the one-line serialized text of values, and its JSON mode.
//
// Mode 0 writes the text that ValueDeserializer reads back: shared and cyclic
// objects are written once and then referred to as "^n" (n = the order in
// which objects were met). Mode 1 writes JSON: an object met again on the
// current path (a cycle) is written as null, one met in another branch is
// written again, until kMaxJsonRepeatBytes of text were written so (shared
// references can expand a short value exponentially); later ones are written
// as null, with one error per top-level call. Writing never fails: a value
// nested deeper than kMaxDepth objects is written as null, with one error per
// top-level call.
#pragma once

#include "foundation/text/sstring.h"
#include <cstdint>

class ExtObject;
class ExtValue;

class ValueSerializer {
 public:
  enum Mode { Serialization = 0, Json = 1 };
  static constexpr int kMaxDepth = 1000;
  static constexpr int64_t kMaxJsonRepeatBytes = 1 << 22;

  static SString serialize(const ExtValue& value, int mode);
  // The top-level entry for objects: shares one object list with nested calls.
  static SString serializeObject(const ExtObject& object, int mode);
};
