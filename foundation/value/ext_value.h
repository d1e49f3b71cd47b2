// foundation/value/ext_value.h - ExtValue, the dynamic value that scripts and native code exchange.
//
// A tag and one payload: nothing, an int32, a double, an SString, an ExtObject
// or the marker "invalid". A value owns its payload: copying duplicates the text
// and takes one more object reference; overwriting releases the old payload.
// Conversions never fail hard: they log (object "ExtValue") and fall back to
// 0, 0.0, "" or null. Arithmetic, comparison and "%" formatting are in
// ext_value_arithmetic.cpp and value_format.cpp.
#pragma once

#include "foundation/value/ext_object.h"
#include "foundation/text/sstring.h"
#include <cassert>
#include <cstdint>
#include <new>
#include <vector>

class ParamInterface;

enum ExtValueType : int32_t {
  TypeNull = 0,
  TypeInt = 1,
  TypeFloat = 2,
  TypeString = 3,
  TypeObject = 4,
  TypeInvalid = 5,
};

// Result of ExtValue::compare.
enum ExtValueCompareResult : int {
  CompareLess = -1,
  CompareEqual = 0,
  CompareGreater = 1,
  CompareSame = 2,           // equal without order: null/null, invalid/invalid, same object
  CompareNullLikeZero = 3,   // null or invalid against the int 0: loosely equal
  CompareDifferent = 4,      // unequal without order
  CompareMismatchZero = 5,   // incomparable types, one side the int 0
  CompareMismatch = 6,       // incomparable types
};

// Operator codes of ExtValue::interpretCompare.
enum ExtValueOperator : int {
  OperatorEqual = 0,       // ==
  OperatorNotEqual = 1,    // !=
  OperatorGreaterEq = 2,   // >=
  OperatorLessEq = 3,      // <=
  OperatorGreater = 4,     // >
  OperatorLess = 5,        // <
  OperatorLooseEqual = 6,  // ~=
  OperatorLooseNotEq = 7,  // !~
};

class ExtValue {
 public:
  ExtValue() : type(TypeNull), intValue(0) {}
  explicit ExtValue(int32_t value) : type(TypeInt), intValue(value) {}
  explicit ExtValue(double value) : type(TypeFloat), doubleValue(value) {}
  explicit ExtValue(const SString& text);
  explicit ExtValue(const char* text);
  explicit ExtValue(const ExtObject& object);
  // Numbers, null and invalid own nothing: their copies, assignments and
  // destruction stay inline, since every machine step makes several. So do
  // an object's copies and moves into a value that holds no payload, which
  // take or pass one reference; texts and releases go out of line.
  ExtValue(const ExtValue& other) : type(other.type) {
    if (other.type == TypeFloat)
      doubleValue = other.doubleValue;
    else if (other.type == TypeObject)
      new (&objectValue) ExtObject(other.objectValue);
    else if (other.type == TypeString)
      copyPayloadFrom(other);
    else
      intValue = other.intValue;
  }
  // A moved-from value is null.
  ExtValue(ExtValue&& other) noexcept : type(TypeNull) {
    if (other.type == TypeObject)
      takeObject(other);
    else if (other.type == TypeString)
      movePayload(other);
    else
      takeNumber(other);
  }
  ExtValue& operator=(const ExtValue& other) {
    if (!holdsPayload()) {
      if (!other.holdsPayload()) {
        copyNumber(other);
        return *this;
      }
      if (other.type == TypeObject) {
        new (&objectValue) ExtObject(other.objectValue);
        type = TypeObject;
        return *this;
      }
    }
    return assignPayload(other);
  }
  ExtValue& operator=(ExtValue&& other) noexcept {
    if (!holdsPayload()) {
      if (!other.holdsPayload()) {
        takeNumber(other);
        return *this;
      }
      if (other.type == TypeObject) {
        takeObject(other);
        return *this;
      }
    }
    return movePayloadFrom(other);
  }
  ~ExtValue() {
    if (holdsPayload()) releasePayload();
  }

  static ExtValue invalid();

  ExtValueType getType() const { return type; }
  bool isNull() const { return type == TypeNull; }
  bool isInvalid() const { return type == TypeInvalid; }

  // Payload access without conversion; the tag must match.
  int32_t asInt() const {
    assert(type == TypeInt);
    return intValue;
  }
  double asDouble() const {
    assert(type == TypeFloat);
    return doubleValue;
  }
  const SString& asString() const;
  // Inline: every member access through an object in a cell reads it.
  const ExtObject& asObject() const {
    assert(type == TypeObject);
    return objectValue;
  }

  void setInt(int32_t value) {
    if (holdsPayload()) releasePayload();
    type = TypeInt;
    intValue = value;
  }
  void setDouble(double value) {
    if (holdsPayload()) releasePayload();
    type = TypeFloat;
    doubleValue = value;
  }
  void setString(const SString& text);
  void setObject(const ExtObject& object);  // takes the new reference before releasing the old
  // Takes over object's reference: none is taken and dropped. Inline over a
  // number: a native call's result, as Populations[0], lands in a cell holding one.
  void setObject(ExtObject&& object) {
    if (holdsPayload()) return replacePayload(std::move(object));
    new (&objectValue) ExtObject(std::move(object));
    type = TypeObject;
  }
  void setNull();
  // Inline: every handler run pushes an invalid result cell.
  void setInvalid() {
    if (holdsPayload()) releasePayload();
    type = TypeInvalid;
  }
  // A new Error object carrying the message.
  void setError(const SString& message);

  // Assignment and setNull for code that must run no other code: they leave
  // the last reference to an object alone (its deletion may run a script
  // destructor) and return false, this unchanged.
  // Numbers and objects stay inline: the machine's loops move them most
  // (an object between cells and over numbers); texts go out of line.
  bool assignUnlessLast(const ExtValue& other) {
    if (!holdsPayload() && !other.holdsPayload()) {
      copyNumber(other);
      return true;
    }
    if (other.type == TypeObject) {
      if (type == TypeObject) return objectValue.assignUnlessLast(other.objectValue);
      if (type != TypeString) {
        new (&objectValue) ExtObject(other.objectValue);
        type = TypeObject;
        return true;
      }
    } else if (type == TypeObject && other.type != TypeString) {
      // Not the last reference, so nothing is deleted and other stays alive.
      if (!objectValue.releaseUnlessLast()) return false;
      copyNumber(other);  // the emptied reference needs no destruction
      return true;
    }
    return assignPayloadUnlessLast(other);
  }
  // An object, mostly pushed for a member read into its cell, is released inline.
  bool releaseUnlessLast() {
    if (type == TypeObject) {
      if (!objectValue.releaseUnlessLast()) return false;
      type = TypeNull;
      return true;
    }
    return type != TypeString || releasePayloadUnlessLast();
  }

  // Conversions with the exact warnings of the system.
  // Numbers of the asked kind are returned inline; the rest is converted out of line.
  int32_t getInt() const { return type == TypeInt ? intValue : convertToInt(); }
  double getDouble() const {
    if (type == TypeFloat) return doubleValue;
    return type == TypeInt ? intValue : convertToDouble();
  }
  SString getString() const;
  ExtObject getObject() const;  // a new reference; empty unless TypeObject
  // The held SString, or null unless TypeString.
  // Inline: every call by name reads its target's name through it.
  const SString* getStringPtr() const { return type == TypeString ? &stringValue : nullptr; }
  // The native object when this refers to an object of the class (through wrappers).
  void* getObjectTarget(const char* className, bool warn) const;

  // Reads a number at text into this value. kind: TypeNull = int or float,
  // TypeInt = integer only, TypeFloat = always float. Returns the position after
  // the number, or null (value untouched) when there is none.
  const char* parseNumber(const char* text, ExtValueType kind = TypeNull);
  // The whole text must be the number (trailing blanks refused).
  static bool parseInt(const char* text, int32_t& result, bool strict, bool warn);
  static bool parseDouble(const char* text, double& result, bool warn);
  static int32_t textToInt(const char* text, bool strict);
  static double textToDouble(const char* text);

  // "null", "int", "float", "string", the class name, "invalid".
  SString typeName() const;
  // The script's typeof: like typeName, but an object without param gives "".
  ExtValue typeOf() const;
  // Type and value for messages: int '5', string "abc", null.
  SString typeDescription() const;

  // Same tag and same value; objects as ExtObject ==.
  bool operator==(const ExtValue& other) const;
  bool operator!=(const ExtValue& other) const { return !(*this == other); }

  // --- Script operators (ext_value_arithmetic.cpp) ---
  // Each changes this value in place; type errors log and leave it unchanged.
  void add(const ExtValue& right);
  void subtract(const ExtValue& right);
  void multiply(const ExtValue& right);
  void divide(const ExtValue& right);
  void modulo(const ExtValue& right);
  ExtValueCompareResult compare(const ExtValue& right) const;
  // 1 true, 0 false, -1 type mismatch (logged, naming the operands when given).
  static int interpretCompare(int op, ExtValueCompareResult result,
                              const ExtValue* left = nullptr, const ExtValue* right = nullptr);
  // Replaces a shared Vector by a private copy; true when it did.
  bool makeUnique();

  // --- "%" formatting (value_format.cpp) ---
  // A null pointer in values stands for a missing value.
  static SString format(const SString& format, const ExtValue* const* values, int count);

  // kind 'i' duration, 't' local time, 'y' date, 'T' date and time, 'm' with milliseconds.
  static SString formatTime(char kind, double seconds);

  // --- Serialized text, filled in by the serialization layer ---
  // Reads a serialized value at text into this value; returns the position after
  // it, or null when it cannot (always null until setValueDeserializer,
  // foundation/process_hooks.h, installs a deserializer).
  const char* deserialize(const char* text);

  // Class descriptions that serialized text may name, in registration order.
  static std::vector<ParamInterface*>& getSerializableClasses();
  static ParamInterface* findSerializableClass(const char* className);

 private:
  void releasePayload();
  // setObject over a text or an object.
  void replacePayload(ExtObject&& object);
  bool holdsPayload() const { return type == TypeString || type == TypeObject; }
  // getInt and getDouble of the other kinds (with their messages).
  int32_t convertToInt() const;
  double convertToDouble() const;
  void copyPayloadFrom(const ExtValue& other);
  ExtValue& assignPayload(const ExtValue& other);
  void copyPayload(const ExtValue& other);
  void movePayload(ExtValue& other);
  ExtValue& movePayloadFrom(ExtValue& other);
  bool assignPayloadUnlessLast(const ExtValue& other);
  bool releasePayloadUnlessLast();
  // Copies other's number, null or invalid over this, which holds no payload.
  void copyNumber(const ExtValue& other) {
    type = other.type;
    if (type == TypeFloat)
      doubleValue = other.doubleValue;
    else
      intValue = other.intValue;
  }
  // Takes other's object reference (this holds no payload) and leaves other null.
  void takeObject(ExtValue& other) {
    new (&objectValue) ExtObject(std::move(other.objectValue));
    type = TypeObject;
    other.type = TypeNull;  // the emptied reference needs no destruction
  }
  // Takes other's number, null or invalid (this holds no payload) and leaves other null.
  void takeNumber(ExtValue& other) {
    ExtValueType taken = other.type;
    if (taken == TypeFloat)
      doubleValue = other.doubleValue;
    else
      intValue = other.intValue;
    other.type = TypeNull;
    type = taken;
  }

  ExtValueType type;
  union {
    int32_t intValue;
    double doubleValue;
    SString stringValue;
    ExtObject objectValue;
  };
};
// A tag and a two-word payload: vectors and stacks hold many of them.
static_assert(sizeof(ExtValue) == 24, "a value is a tag and two words");
