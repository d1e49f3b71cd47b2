// foundation/value/ext_value.cpp - ExtValue: payload lifetime, setters, conversions, number parsing, type and time texts.
#include "foundation/value/ext_value.h"

#include "foundation/value/error_object.h"
#include "foundation/log/log.h"
#include "foundation/param/param_interface.h"
#include "foundation/process_hooks.h"
#include <atomic>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <time.h>

namespace {

// What getInt and getDouble give for an object (an Error among them), so the
// two agree: meaningless but stable, the low bits of the object's address.
int32_t referenceNumber(const ExtObject& object) {
  return static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object.getObject())));
}

// The characters of an object's text a conversion message shows: a vector
// of millions made a message of megabytes.
constexpr int CONVERTED_OBJECT_SHOWN = 200;

// The first limit characters of a text shown in a message, "..." marking the rest.
SString excerpt(const SString& text, int limit) {
  return text.len() > limit ? text.substr(0, limit) + SString("...") : text;
}

}  // namespace

// --- Payload lifetime ---

ExtValue::ExtValue(const SString& text) : type(TypeString) { new (&stringValue) SString(text); }

ExtValue::ExtValue(const char* text) : type(TypeString) { new (&stringValue) SString(text); }

ExtValue::ExtValue(const ExtObject& object) : type(TypeObject) { new (&objectValue) ExtObject(object); }

void ExtValue::copyPayloadFrom(const ExtValue& other) {
  type = TypeNull;
  copyPayload(other);
}


ExtValue& ExtValue::assignPayload(const ExtValue& other) {
  if (this == &other) return *this;
  if (type == other.type && type == TypeString) {
    stringValue = other.stringValue;  // reuses the buffer
  } else if (type == other.type && type == TypeObject) {
    objectValue = other.objectValue;  // takes the new reference first
  } else if (!holdsPayload()) {
    copyPayload(other);  // nothing to release, so nothing other could live in
  } else {
    // Copy first: other may be owned by the object this value releases.
    ExtValue copy(other);
    releasePayload();
    movePayload(copy);
  }
  return *this;
}

ExtValue& ExtValue::movePayloadFrom(ExtValue& other) {
  if (this != &other) {
    ExtValue taken(std::move(other));
    releasePayload();
    movePayload(taken);
  }
  return *this;
}

bool ExtValue::assignPayloadUnlessLast(const ExtValue& other) {
  if (type == TypeObject) {
    if (other.type == TypeObject) return objectValue.assignUnlessLast(other.objectValue);
    if (!objectValue.releaseUnlessLast()) return false;
    type = TypeNull;  // the emptied reference needs no destruction
  }
  *this = other;
  return true;
}

bool ExtValue::releasePayloadUnlessLast() {
  if (type != TypeObject) {
    releasePayload();
    return true;
  }
  if (!objectValue.releaseUnlessLast()) return false;
  type = TypeNull;
  return true;
}

ExtValue ExtValue::invalid() {
  ExtValue value;
  value.type = TypeInvalid;
  return value;
}

void ExtValue::releasePayload() {
  if (type == TypeString)
    stringValue.~SString();
  else if (type == TypeObject)
    objectValue.~ExtObject();
  type = TypeNull;
}

void ExtValue::copyPayload(const ExtValue& other) {
  switch (other.type) {
    case TypeInt: intValue = other.intValue; break;
    case TypeFloat: doubleValue = other.doubleValue; break;
    case TypeString: new (&stringValue) SString(other.stringValue); break;
    case TypeObject: new (&objectValue) ExtObject(other.objectValue); break;
    default: break;
  }
  type = other.type;
}

void ExtValue::movePayload(ExtValue& other) {
  switch (other.type) {
    case TypeInt: intValue = other.intValue; break;
    case TypeFloat: doubleValue = other.doubleValue; break;
    case TypeString: new (&stringValue) SString(std::move(other.stringValue)); break;
    case TypeObject: new (&objectValue) ExtObject(std::move(other.objectValue)); break;
    default: break;
  }
  type = other.type;
  other.releasePayload();
}

const SString& ExtValue::asString() const {
  assert(type == TypeString);
  return stringValue;
}

// --- Setters ---

void ExtValue::setString(const SString& text) {
  if (type == TypeString) {
    stringValue = text;
    return;
  }
  SString copy(text);  // text may live inside the object released below
  releasePayload();
  new (&stringValue) SString(std::move(copy));
  type = TypeString;
}

void ExtValue::setObject(const ExtObject& object) {
  if (type == TypeObject) {
    objectValue = object;
    return;
  }
  ExtObject copy(object);
  releasePayload();
  new (&objectValue) ExtObject(std::move(copy));
  type = TypeObject;
}

void ExtValue::replacePayload(ExtObject&& object) {
  if (type == TypeObject) {
    objectValue = std::move(object);
    return;
  }
  releasePayload();  // a text: object cannot lie in it
  new (&objectValue) ExtObject(std::move(object));
  type = TypeObject;
}

// A number is set null without a call: a native call clears its argument copies after each call.
void ExtValue::setNull() {
  if (holdsPayload())
    releasePayload();
  else
    type = TypeNull;
}

void ExtValue::setError(const SString& message) { setObject(ErrorObject::makeDynamicObject(new ErrorObject(message))); }

// --- Conversions ---

int32_t ExtValue::convertToInt() const {
  switch (type) {
    case TypeInt: return intValue;
    case TypeFloat: {
      double d = doubleValue;
      if (d > 2147483647.0 || d < -2147483648.0) {
        bool tooBig = d > 0;
        int32_t used = tooBig ? INT32_MAX : INT32_MIN;
        logPrintf("ExtValue", "getInt", LOG_ERROR,
                  "Overflow when converting floating point value to integer; using %s allowed integer '%d' instead of '%s'",
                  tooBig ? "maximal" : "minimal", used, getString().c_str());
        return used;
      }
      if (std::isnan(d)) return 0;  // neither above nor below: no integer means it
      return static_cast<int32_t>(d);
    }
    case TypeString: {
      int32_t result = 0;
      return parseInt(stringValue.c_str(), result, false, true) ? result : 0;
    }
    case TypeObject:
      logPrintf("ExtValue", "getInt", LOG_ERROR, "Getting integer value from object reference (%s)",
                excerpt(getString(), CONVERTED_OBJECT_SHOWN).c_str());
      return referenceNumber(objectValue);
    default:
      logPrintf("ExtValue", "getInt", LOG_ERROR, "Getting integer value from %s", getString().c_str());
      return 0;
  }
}

double ExtValue::convertToDouble() const {
  switch (type) {
    case TypeInt: return intValue;
    case TypeFloat: return doubleValue;
    case TypeString: {
      double result = 0;
      return parseDouble(stringValue.c_str(), result, true) ? result : 0.0;
    }
    case TypeObject:
      logPrintf("ExtValue", "getDouble", LOG_ERROR, "Getting floating point value from object reference (%s)",
                excerpt(getString(), CONVERTED_OBJECT_SHOWN).c_str());
      return referenceNumber(objectValue);
    default:
      logPrintf("ExtValue", "getDouble", LOG_ERROR, "Getting floating point value from %s", getString().c_str());
      return 0.0;
  }
}

SString ExtValue::getString() const {
  switch (type) {
    case TypeInt: return SString::valueOf(intValue);
    case TypeFloat: return SString::valueOf(doubleValue);
    case TypeString: return stringValue;
    case TypeObject: return objectValue.toString();
    case TypeInvalid: return SString("invalid");
    default: return SString("null");
  }
}

ExtObject ExtValue::getObject() const { return type == TypeObject ? objectValue : ExtObject(); }

void* ExtValue::getObjectTarget(const char* className, bool warn) const {
  if (type == TypeObject) return objectValue.getTarget(className, true, warn);
  if (warn) {
    SString text = getString();
    SString shown;
    if (type == TypeString) shown += '"';
    shown += excerpt(text, 30);
    if (type == TypeString) shown += '"';
    logPrintf("ExtValue", "getObjectTarget", LOG_WARN, "%s object expected, %s found", className, shown.c_str());
  }
  return nullptr;
}

// --- Parsing ---

namespace {

// "-ddd.ddd" without an exponent, of at most 19 digits that make at most 2^53, with at most 22 decimals: then
// the digits and the power of ten are exact doubles and their one correctly rounded division is the number
// from_chars reads, at a fraction of its cost. Null for anything else.
const char* readShortDecimal(const char* p, double& number) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  bool negative = *p == '-';
  if (negative) p++;
  uint64_t digits = 0;
  int count = 0, decimals = -1;  // decimals < 0: no point yet
  for (;; p++) {
    if (*p >= '0' && *p <= '9') {
      if (++count > 19) return nullptr;
      digits = digits * 10 + uint64_t(*p - '0');
      if (decimals >= 0) decimals++;
    } else if (*p == '.' && decimals < 0 && count > 0) {
      decimals = 0;
    } else {
      break;
    }
  }
  if (decimals == 0 || *p == 'e' || *p == 'E' || count == 0 || digits > (uint64_t(1) << 53) || decimals > 22)
    return nullptr;
  double magnitude = decimals > 0 ? double(digits) / kPowersOfTen[decimals] : double(digits);
  number = negative ? -magnitude : magnitude;
  return p;
}

// A plain decimal number (sign, digits, point, exponent) read with
// from_chars, which rounds exactly as strtod does at a fraction of its cost;
// null for anything else (blanks, "inf", hexadecimal, out of range), which
// strtod reads with its own messages.
const char* readDecimal(const char* p, double& number) {
  const char* s = (*p == '+' || *p == '-') ? p + 1 : p;
  if (!(isdigit(static_cast<unsigned char>(*s)) || (*s == '.' && isdigit(static_cast<unsigned char>(s[1])))))
    return nullptr;
  const char* start = *p == '+' ? p + 1 : p;
  if (const char* end = readShortDecimal(start, number)) {
    errno = 0;
    return end;
  }
  const char* bound = s;
  while (isdigit(static_cast<unsigned char>(*bound)) || *bound == '.' || *bound == 'e' || *bound == 'E' ||
         ((*bound == '+' || *bound == '-') && (bound[-1] == 'e' || bound[-1] == 'E')))
    bound++;
  auto [end, error] = std::from_chars(start, bound, number);
  if (error != std::errc()) return nullptr;
  errno = 0;
  return end;
}

}  // namespace

const char* ExtValue::parseNumber(const char* text, ExtValueType kind) {
  if (!text || !*text) return nullptr;
  const char* p = text;
  while (isspace(static_cast<unsigned char>(*p))) p++;

  const char* hex = p;
  bool negative = false;
  if (*hex == '+' || *hex == '-') negative = *hex++ == '-';
  if (hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) {
    const char* digits = hex + 2;
    // strtoul would also take blanks, a sign or a second "0x" here
    if (!isxdigit(static_cast<unsigned char>(*digits))) return nullptr;
    errno = 0;
    char* end = nullptr;
    unsigned long long number = strtoull(digits, &end, 16);
    if (end == digits || errno == ERANGE || number > 4294967295ULL) return nullptr;
    if (kind == TypeFloat) {
      setDouble(negative ? -static_cast<double>(number) : static_cast<double>(number));
    } else {
      uint32_t bits = static_cast<uint32_t>(number);
      if (negative) bits = 0u - bits;
      setInt(static_cast<int32_t>(bits));  // low 32 bits: eight F digits give -1
    }
    return end;
  }

  double number = 0;
  const char* end = readDecimal(p, number);
  if (!end) {
    errno = 0;
    char* strtodEnd = nullptr;
    number = strtod(p, &strtodEnd);
    end = strtodEnd;
  }
  if (end == p) return nullptr;
  if (errno == ERANGE) {
    logPrintf("ExtValue", "parseNumber", LOG_WARN,
              "Unrepresentable number and strtod() signalled ERANGE: parsed %d chars of '%s' and returned '%f'",
              static_cast<int>(end - p), p, number);
    if (!(std::fabs(number) < 2.2250738585072014e-308)) return nullptr;  // overflow; underflow reads as ~0
  }
  if (kind != TypeFloat) {
    bool looksIntegral = true;
    for (const char* c = p; c < end; c++)
      if (*c == '.' || *c == 'e' || *c == 'E') looksIntegral = false;
    if (looksIntegral && number >= -2147483648.0 && number <= 2147483647.0 && number == std::trunc(number)) {
      setInt(static_cast<int32_t>(number));
      return end;
    }
    if (kind == TypeInt) return nullptr;
  }
  setDouble(number);
  return end;
}

bool ExtValue::parseInt(const char* text, int32_t& result, bool strict, bool warn) {
  ExtValue value;
  const char* end = value.parseNumber(text, strict ? TypeInt : TypeNull);
  if (end && *end == 0) {
    result = value.getInt();
    return true;
  }
  if (warn)
    logPrintf("ExtValue", "parseInt", LOG_ERROR, "Could not parse '%s'%s", text ? text : "", strict ? " (strict)" : "");
  return false;
}

bool ExtValue::parseDouble(const char* text, double& result, bool warn) {
  ExtValue value;
  const char* end = value.parseNumber(text, TypeFloat);
  if (end && *end == 0) {
    result = value.asDouble();
    return true;
  }
  if (warn) logPrintf("ExtValue", "parseDouble", LOG_ERROR, "Could not parse '%s'", text ? text : "");
  return false;
}

int32_t ExtValue::textToInt(const char* text, bool strict) {
  int32_t result = 0;
  return parseInt(text, result, strict, true) ? result : 0;
}

double ExtValue::textToDouble(const char* text) {
  double result = 0;
  return parseDouble(text, result, true) ? result : 0.0;
}

// --- Type texts ---

SString ExtValue::typeName() const {
  switch (type) {
    case TypeInt: return SString("int");
    case TypeFloat: return SString("float");
    case TypeString: return SString("string");
    case TypeObject: {
      const char* className = objectValue.getParam() ? objectValue.getParam()->getName() : nullptr;
      return SString(className ? className : "null");
    }
    case TypeInvalid: return SString("invalid");
    default: return SString("null");
  }
}

ExtValue ExtValue::typeOf() const {
  if (type == TypeObject && !objectValue.getParam()) return ExtValue(SString());
  return ExtValue(typeName());
}

SString ExtValue::typeDescription() const {
  SString description = typeName();
  if (type == TypeInt || type == TypeFloat || type == TypeString || type == TypeObject) {
    bool isText = type == TypeString;
    SString quote(isText ? "\"" : "'");
    description += ' ';
    description += SString::quoteForMessage(getString(), 50, isText, quote, quote);
  }
  return description;
}

bool ExtValue::operator==(const ExtValue& other) const {
  if (type != other.type) return false;
  switch (type) {
    case TypeInt: return intValue == other.intValue;
    case TypeFloat: return doubleValue == other.doubleValue;
    case TypeString: return stringValue == other.stringValue;
    case TypeObject: return objectValue == other.objectValue;
    default: return true;
  }
}

// --- Times ---

namespace {
// Past about 2^55 seconds (a billion years) the year overflows struct tm; far below time_t's limit.
constexpr double maxDateSeconds = 36028797018963968.0;
}  // namespace

SString ExtValue::formatTime(char kind, double seconds) {
  SString text;
  if (kind == 'i') {
    // Durations beyond the int range clamp rather than overflow.
    double clamped = std::fmax(-2147483648.0, std::fmin(2147483647.0, std::isnan(seconds) ? 0.0 : seconds));
    int32_t whole = static_cast<int32_t>(clamped);
    int milliseconds = static_cast<int>((clamped - whole) * 1000);
    int days = whole / 86400, rest = whole % 86400;
    if (whole > 86399) text.sprintf("%dd ", days);
    if (rest > 3599) {
      SString hours;
      hours.sprintf("%d:", rest / 3600);
      text += hours;
    }
    SString clock;
    clock.sprintf("%02d:%02d.%03d", (rest % 3600) / 60, rest % 60, milliseconds);
    text += clock;
    return text;
  }
  if (kind == 0 || !strchr("tyTm", kind)) return text;
  // Infinities, NaN and times beyond any calendar date are no date: the empty
  // text, as for a time localtime_r cannot convert (also keeps the cast defined).
  if (!(std::fabs(seconds) < maxDateSeconds)) return text;
  time_t whole = static_cast<time_t>(seconds);
  struct tm parts;
  if (!localtime_r(&whole, &parts)) return text;
  switch (kind) {
    case 't': {
      char buffer[64];
      if (asctime_r(&parts, buffer)) text = SString(buffer, static_cast<int>(strnlen(buffer, 24)));
      break;
    }
    case 'y': text.sprintf("%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday); break;
    case 'T':
      text.sprintf("%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                   parts.tm_hour, parts.tm_min, parts.tm_sec);
      break;
    case 'm':
      text.sprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                   parts.tm_hour, parts.tm_min, parts.tm_sec,
                   static_cast<int>((seconds - static_cast<double>(whole)) * 1000));
      break;
  }
  return text;
}

// --- Serialized text ---

namespace {
std::atomic<ValueDeserializerFunction> installedDeserializer{nullptr};
}

void setValueDeserializer(ValueDeserializerFunction deserializer) { installedDeserializer.store(deserializer); }

const char* ExtValue::deserialize(const char* text) {
  ValueDeserializerFunction deserializer = installedDeserializer.load();
  return deserializer && text ? deserializer(text, *this) : nullptr;
}

std::vector<ParamInterface*>& ExtValue::getSerializableClasses() {
  static std::vector<ParamInterface*> classes;
  return classes;
}

ParamInterface* ExtValue::findSerializableClass(const char* className) {
  for (ParamInterface* candidate : getSerializableClasses()) {
    const char* name = candidate->getName();
    if (name && className && strcmp(name, className) == 0) return candidate;
  }
  return nullptr;
}
