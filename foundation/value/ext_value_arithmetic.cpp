// foundation/value/ext_value_arithmetic.cpp - ExtValue's script operators: + - * / %, comparison and its interpretation.
#include "foundation/value/ext_value.h"

#include "foundation/value/destr_base.h"
#include "foundation/value/int32_arithmetic.h"
#include "foundation/log/log.h"
#include "foundation/param/param_interface.h"
#include "foundation/value/vector_operations.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A text longer than this, repeated or joined, is refused before any copying
// rather than exhausting memory (and time: a script doubling a text in a loop).
constexpr int64_t maxTextLength = 1 << 30;

// With no vector operations registered, no value counts as a vector. A true result therefore also
// tells callers that getVectorOperations() is not null, and they use it unchecked.
bool isVector(const ExtValue& value) {
  const VectorOperations* vectors = getVectorOperations();
  return vectors && value.getType() == TypeObject && vectors->isVector(value.asObject());
}

// An object without a property interface counts as null too, so compare() gives the same answer
// for it as for a plain null.
bool isNullLike(const ExtValue& value) {
  return value.getType() == TypeNull || (value.getType() == TypeObject && !value.asObject().getParam());
}

// Integers only: a float 0.0 compared with null gives CompareDifferent, not CompareNullLikeZero.
bool isIntZero(const ExtValue& value) { return value.getType() == TypeInt && value.asInt() == 0; }

template <typename T>
ExtValueCompareResult orderOf(T a, T b) {
  return a < b ? CompareLess : (a > b ? CompareGreater : CompareEqual);
}

// A NaN difference counts as equal.
ExtValueCompareResult orderOfDifference(double difference) {
  return difference < 0 ? CompareLess : (difference > 0 ? CompareGreater : CompareEqual);
}

}  // namespace

// The left operand's type picks the operation and the result replaces this value. Order matters:
// text + 1 appends the number's text, while 1 + text is refused. A refusal logs an error and
// leaves this value as it was.
void ExtValue::add(const ExtValue& right) {
  switch (type) {
    case TypeString: {
      SString converted;
      if (right.type != TypeString) converted = right.getString();
      const SString& tail = right.type == TypeString ? right.stringValue : converted;  // may be this value
      // Summed in 64 bits, since two texts at the limit total 2147483648 characters, one more than
      // a 32-bit int can hold.
      if (static_cast<int64_t>(stringValue.len()) + tail.len() > maxTextLength) {
        logPrintf("ExtValue", "add", LOG_ERROR, "Joining texts of %d and %d characters is too long",
                  stringValue.len(), tail.len());
        return;
      }
      stringValue.append(tail.c_str(), tail.len());
      return;
    }
    case TypeInt:
      if (right.type == TypeFloat) {
        // The integer becomes a float here: 1 + 0.5 gives 1.5.
        setDouble(static_cast<double>(intValue) + right.doubleValue);
        return;
      }
      if (right.type != TypeString) {
        // The remaining right operands, null and objects included, take part through getInt().
        intValue = wrapAdd(intValue, right.getInt());
        return;
      }
      break;
    case TypeFloat:
      if (right.type != TypeString) {
        doubleValue += right.getDouble();
        return;
      }
      break;
    case TypeObject:
      if (isVector(*this) && isVector(right)) {
        getVectorOperations()->appendCopies(objectValue, right.objectValue);
        return;
      }
      break;
    default: break;
  }
  // Successful cases have returned, so only refused pairs get here, such as number + text or a
  // vector + something that is no vector.
  logPrintf("ExtValue", "add", LOG_ERROR, "Can't add %s to %s", right.typeDescription().c_str(),
            typeDescription().c_str());
}

// Narrower than add(): both sides must be numbers. Other pairs log an error and leave this value
// unchanged.
void ExtValue::subtract(const ExtValue& right) {
  if (type == TypeInt && right.type == TypeInt) {
    intValue = wrapSubtract(intValue, right.intValue);
  } else if (type == TypeInt && right.type == TypeFloat) {
    setDouble(static_cast<double>(intValue) - right.doubleValue);
  } else if (type == TypeFloat && (right.type == TypeInt || right.type == TypeFloat)) {
    doubleValue -= right.getDouble();
  } else {
    logPrintf("ExtValue", "subtract", LOG_ERROR, "Can't subtract %s from %s", right.typeDescription().c_str(),
              typeDescription().c_str());
  }
}

// A text or a vector is repeated, and two numbers give a product that is a float when either side
// is. An unsupported pair leaves this value alone, but a text whose repetition fails turns null.
void ExtValue::multiply(const ExtValue& right) {
  bool rightNumber = right.type == TypeInt || right.type == TypeFloat;
  if (type == TypeString && rightNumber) {
    int32_t times = right.getInt();
    if (times <= 0) {
      stringValue = SString();
      return;
    }
    // In 32 bits, 65536 characters repeated 65536 times would wrap from 2^32 to 0 and pass the
    // limit.
    int64_t total = static_cast<int64_t>(stringValue.len()) * times;
    if (total > maxTextLength) {
      logPrintf("ExtValue", "multiply", LOG_ERROR, "Repeating a text of %d characters %d times is too long",
                stringValue.len(), times);
      setNull();  // the text alone would pass for the product
      return;
    }
    // By doubling: a few dozen copies however many times, not one per time.
    stringValue.reserve(static_cast<int>(total));
    // "ab" times 5 has a total of 10 and grows through lengths 2, 4, 8 and 10. The loop starts
    // each round with whole repetitions, so the text's own beginning is the right continuation,
    // even for the shorter last piece. An empty text has total 0 and skips the loop.
    while (stringValue.len() < total) {
      int done = stringValue.len();
      stringValue.append(stringValue.c_str(), static_cast<int>(std::min<int64_t>(done, total - done)));
      // Without this test, an append that adds nothing would keep the loop running forever.
      if (stringValue.len() == done) {  // out of memory, logged
        setNull();
        return;
      }
    }
  } else if (type == TypeInt && right.type == TypeInt) {
    intValue = wrapMultiply(intValue, right.intValue);
  } else if (type == TypeInt && right.type == TypeFloat) {
    setDouble(static_cast<double>(intValue) * right.doubleValue);
  } else if (type == TypeFloat && rightNumber) {
    doubleValue *= right.getDouble();
  } else if (isVector(*this)) {
    getVectorOperations()->repeat(objectValue, right.getInt());
  } else {
    logPrintf("ExtValue", "multiply", LOG_WARN, "Can't multiply %s by %s", typeDescription().c_str(),
              right.typeDescription().c_str());
  }
}

// A zero divisor or an overflowing quotient makes this value invalid, whereas operands that aren't
// numbers leave it unchanged. Two integers give an integer; a float on either side gives a float.
void ExtValue::divide(const ExtValue& right) {
  if (type == TypeInt && right.type == TypeInt) {
    if (right.intValue == 0) {
      logPrintf("ExtValue", "divide", LOG_ERROR, "Division by zero: %d/0", intValue);
      setInvalid();
      return;
    }
    // The quotient is cut toward zero: 7 / 2 is 3 and -7 / 2 is -3.
    intValue = wrapDivide(intValue, right.intValue);
    return;
  }
  bool numbers = (type == TypeInt || type == TypeFloat) && (right.type == TypeInt || right.type == TypeFloat);
  if (!numbers) {
    logPrintf("ExtValue", "divide", LOG_ERROR, "Can't divide %s by %s", typeDescription().c_str(),
              right.typeDescription().c_str());
    return;
  }
  double divisor = right.getDouble();
  // Also catches -0.0, and an integer 0 under a float dividend, which getDouble() has turned into
  // 0.0.
  if (divisor == 0.0) {
    logPrintf("ExtValue", "divide", LOG_ERROR, "Division by zero: %s/0.0", getString().c_str());
    setInvalid();
    return;
  }
  // A non-zero divisor cannot raise the divide-by-zero trap; overflow is not trapped.
  double quotient = getDouble() / divisor;
  // True for an infinite quotient, as from 1e308 / 1e-10. This value still holds the dividend
  // here, so the message can print it.
  if (std::fabs(quotient) > DBL_MAX) {
    logPrintf("ExtValue", "divide", LOG_ERROR, "Overflow %s/%g", getString().c_str(), divisor);
    setInvalid();
    return;
  }
  setDouble(quotient);
}

// On numbers this is the remainder; on a text it fills the text in as a format, with the right
// value or a vector's elements as arguments.
void ExtValue::modulo(const ExtValue& right) {
  switch (type) {
    case TypeInt: {
      // The divisor is read as an integer whatever its type, so any right value whose getInt() is
      // 0 ends as modulo by zero.
      int32_t divisor = right.getInt();
      if (divisor == 0) {
        logPrintf("ExtValue", "modulo", LOG_ERROR, "Modulo by zero: %d%%0", intValue);
        setInvalid();
        return;
      }
      // The sign follows the dividend: -7 % 3 is -1 and 7 % -3 is 1.
      intValue = wrapRemainder(intValue, divisor);
      return;
    }
    case TypeFloat: {
      double divisor = right.getDouble();
      if (divisor == 0.0) {
        logPrintf("ExtValue", "modulo", LOG_ERROR, "Modulo by zero: %s%%0.0", getString().c_str());
        setInvalid();
        return;
      }
      // As for integers, the dividend gives the sign: -5.5 % 2 is -1.5.
      doubleValue = std::fmod(doubleValue, divisor);
      return;
    }
    case TypeString: {
      SString formatted;
      if (isVector(right)) {
        const VectorOperations* vectors = getVectorOperations();
        int count = vectors->size(right.objectValue);
        // Copies: formatting an object may run code that changes the vector.
        std::vector<ExtValue> held(count > 0 ? count : 0);
        // Both arrays get their full size up front, because growing held would move the values
        // elements points to. An element the vector doesn't return stays a null pointer, so the
        // arguments after it keep their positions.
        std::vector<const ExtValue*> elements(count > 0 ? count : 0);
        for (int k = 0; k < count; k++)
          if (const ExtValue* element = vectors->element(right.objectValue, k)) {
            held[k] = *element;
            elements[k] = &held[k];
          }
        formatted = format(stringValue, elements.data(), count);
      } else {
        const ExtValue* single = &right;
        formatted = format(stringValue, &single, 1);
      }
      // Assigned only once format() is done: it reads stringValue as its pattern, and right may be
      // this very value.
      stringValue = formatted;
      return;
    }
    default:
      logPrintf("ExtValue", "modulo", LOG_WARN, "Can't apply modulo to %s", typeName().c_str());
      return;
  }
}

// Null-like values are settled first and invalid ones next, so the switch meets neither. The
// result is a code, not a truth value; interpretCompare() decides what it means for an operator.
ExtValueCompareResult ExtValue::compare(const ExtValue& right) const {
  if (isNullLike(*this)) {
    if (isNullLike(right)) return CompareSame;
    // Null against integer 0 has its own code because OperatorLooseEqual counts the pair as equal
    // while OperatorEqual does not.
    if (right.type == TypeInt) return right.intValue == 0 ? CompareNullLikeZero : CompareDifferent;
    return CompareDifferent;
  }
  if (type == TypeObject && isNullLike(right)) return CompareDifferent;
  if (isNullLike(right)) return isIntZero(*this) ? CompareNullLikeZero : CompareDifferent;
  if (type == TypeInvalid) {
    if (right.type == TypeInvalid) return CompareSame;
    if (right.type == TypeInt) return right.intValue == 0 ? CompareNullLikeZero : CompareMismatch;
    return CompareMismatch;
  }
  if (right.type == TypeInvalid) return isIntZero(*this) ? CompareNullLikeZero : CompareMismatch;
  switch (type) {
    case TypeInt:
      if (right.type == TypeInt) return orderOf(intValue, right.intValue);
      // A double holds every 32-bit integer exactly, so the conversion loses nothing.
      if (right.type == TypeFloat) return orderOfDifference(static_cast<double>(intValue) - right.doubleValue);
      if (right.type == TypeString) return intValue == 0 ? CompareMismatchZero : CompareMismatch;
      return CompareMismatch;
    case TypeFloat:
      if (right.type == TypeInt || right.type == TypeFloat) return orderOfDifference(doubleValue - right.getDouble());
      return CompareMismatch;
    case TypeString:
      if (right.type == TypeString) {
        // Ordered by character codes, not by numeric value: "10" comes before "9".
        int order = strcmp(stringValue.c_str(), right.stringValue.c_str());
        return order < 0 ? CompareLess : (order > 0 ? CompareGreater : CompareEqual);
      }
      if (right.type == TypeInt) return right.intValue == 0 ? CompareMismatchZero : CompareMismatch;
      return CompareMismatch;
    case TypeObject:
      // Objects are the same or different, never less or greater.
      if (right.type == TypeObject) return objectValue == right.objectValue ? CompareSame : CompareDifferent;
      if (right.type == TypeInt) return right.intValue == 0 ? CompareMismatchZero : CompareMismatch;
      return CompareMismatch;
    default: return CompareMismatch;
  }
}

// Gives 1 or 0 as the answer and -1 for a mismatch. Since -1 counts as true in a condition,
// callers must test for it first.
int ExtValue::interpretCompare(int op, ExtValueCompareResult result, const ExtValue* left, const ExtValue* right) {
  struct OperatorRule {
    const char* text;
    int mismatchFrom;
  };
  // Indexed by op, so the rows must keep the order of the operator constants. mismatchFrom is the
  // lowest result code the operator refuses, which ties the table to the numeric order of
  // ExtValueCompareResult.
  static const OperatorRule rules[] = {
      {"==", 5}, {"!=", 5}, {">=", 2}, {"<=", 2}, {">", 2}, {"<", 2}, {"~=", 6}, {"!~", 6},
  };
  bool known = op >= 0 && op < static_cast<int>(sizeof(rules) / sizeof(rules[0]));
  int mismatchFrom = known ? rules[op].mismatchFrom : 3;
  if (result < mismatchFrom) {
    bool same = result == CompareEqual || result == CompareSame;
    switch (op) {
      case OperatorEqual: return same;
      case OperatorNotEqual: return !same;
      case OperatorGreaterEq: return result == CompareEqual || result == CompareGreater;
      case OperatorLessEq: return result == CompareEqual || result == CompareLess;
      case OperatorGreater: return result == CompareGreater;
      case OperatorLess: return result == CompareLess;
      case OperatorLooseEqual: return same || result == CompareNullLikeZero;
      case OperatorLooseNotEq: return !(same || result == CompareNullLikeZero);
      default: return 0;
    }
  }
  SString message("Type mismatch while comparing");
  if (left && right) {
    message += ": ";
    message += left->typeDescription();
    message += ' ';
    message += known ? rules[op].text : "?";
    message += ' ';
    message += right->typeDescription();
  }
  // The message goes in as an argument because the operands' descriptions could contain percent
  // signs.
  logPrintf("ExtValue", "interpretCompare", LOG_ERROR, "%s", message.c_str());
  return -1;
}

// Gives this value its own copy of a vector that others also refer to. True means the object was
// replaced; values that aren't counted, shared vectors are left alone.
bool ExtValue::makeUnique() {
  // The flag has to be checked before the cast below: only a counted object may be treated as a
  // DestrBase.
  if (type != TypeObject || !(objectValue.getFlags() & ExtObject::FlagRefCounted) || !objectValue.getObject())
    return false;
  if (static_cast<DestrBase*>(objectValue.getObject())->getRefCount() <= 1 || !isVector(*this)) return false;
  setObject(getVectorOperations()->copy(objectValue));
  return true;
}
