// script/value_deserializer.h - ValueDeserializer, which reads the serialized text of a value back.
//
// Reads what ValueSerializer writes in mode 0 (and JSON): numbers, strings,
// vectors, dictionaries, null/true/false/invalid, "^n" back-references, "<...>"
// placeholders and class-prefixed objects rebuilt through the serializable
// class registry. Errors are logged under "ExtValue"/"deserialize". Nesting
// deeper than kMaxDepth containers fails with an error instead of exhausting
// the native stack. The vectors and dictionaries a read drops (all of them on
// a failure, a value replaced under a repeated key) are emptied, so that one
// holding itself ("[[^1]x]") is freed too.
#pragma once

class ExtValue;

class ValueDeserializer {
 public:
  static constexpr int kMaxDepth = 1000;

  // Reads one value at text into result; returns the position after it and
  // the white space that follows, or null on failure (result then holds its
  // previous content or the part read so far, and must not be used).
  static const char* deserialize(const char* text, ExtValue& result);
};
