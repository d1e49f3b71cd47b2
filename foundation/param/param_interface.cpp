// foundation/param/param_interface.cpp - ParamInterface, the abstract access to an object's fields and procedures.
//
// Sections: number scanning; defaults; lookup of ids and groups; access by id;
// typed access (get and set by index, from text, minimum and maximum); texts
// (values, ranges, type descriptions, copying between objects).
#include "foundation/param/param_interface.h"

#include "foundation/param/type_range_cache_internal.h"

#include "foundation/log/log.h"
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const char* orEmpty(const char* text) { return text ? text : ""; }

// The numbers of a type string start after its first word.
const char* afterFirstWord(const char* type) {
  const char* p = orEmpty(type);
  while (*p && !isspace(static_cast<unsigned char>(*p))) p++;
  return p;
}

// sscanf("%d %d %d")-like reading without its undefined behaviour on overflow
// (values saturate): the count of numbers read, -1 when only blanks remain.
int scanInts(const char* p, int32_t* const out[], int wanted) {
  for (int n = 0; n < wanted; n++) {
    while (isspace(static_cast<unsigned char>(*p))) p++;
    if (!*p) return n == 0 ? -1 : n;
    errno = 0;
    char* end = nullptr;
    long long value = strtoll(p, &end, 10);
    if (end == p) return n;
    if (value > INT32_MAX) value = INT32_MAX;
    if (value < INT32_MIN) value = INT32_MIN;
    *out[n] = static_cast<int32_t>(value);
    p = end;
  }
  return wanted;
}

int scanDoubles(const char* p, double* const out[], int wanted) {
  for (int n = 0; n < wanted; n++) {
    while (isspace(static_cast<unsigned char>(*p))) p++;
    if (!*p) return n == 0 ? -1 : n;
    char* end = nullptr;
    double value = strtod(p, &end);
    if (end == p) return n;
    *out[n] = value;
    p = end;
  }
  return wanted;
}

}  // namespace

// --- Defaults ---

void ParamInterface::setDefaults() {
  int count = getPropCount();
  for (int i = 0; i < count; i++) setDefault(i);
}

void ParamInterface::setDefault(int i) {
  switch (typeLetter(i)) {
    case 'd': {
      int32_t min = 0, max = 0, def = 0;
      int n = getMinMaxInt(i, min, max, def);
      setInt(i, n >= 3 ? def : min);
      break;
    }
    case 'f': {
      double min = 0, max = 0, def = 0;
      int n = getMinMaxDouble(i, min, max, def);
      setDouble(i, n >= 3 ? def : min);
      break;
    }
    case 'o': setObject(i, ExtObject()); break;
    case 's': {
      int32_t multiline = 0, maxLength = 0;
      SString def;
      getMinMaxString(i, multiline, maxLength, def);
      setString(i, def);
      break;
    }
    case 'x': {
      int32_t multiline = 0, maxLength = 0;
      SString def;
      getMinMaxString(i, multiline, maxLength, def);
      setExtValue(i, def.len() > 0 ? ExtValue(def) : ExtValue());
      break;
    }
    default: break;
  }
}

// --- Lookup ---

int ParamInterface::findId(const char* id) {
  if (!id) return -1;
  int count = getPropCount();
  for (int i = 0; i < count; i++) {
    const char* candidate = getId(i);
    if (!candidate) break;
    if (strcmp(candidate, id) == 0) return i;
  }
  return -1;
}

bool ParamInterface::idIsPrefix(const char* id, const char* text, int n) {
  // Ids are a few characters: a loop costs less than the library calls.
  for (int k = 0; k < n; k++)
    if (id[k] != text[k] || id[k] == 0) return false;
  return id[n] == 0;
}

int ParamInterface::findIdN(const char* text, int n) {
  if (!text || n < 0) return -1;
  int count = getPropCount();
  for (int i = 0; i < count; i++) {
    const char* candidate = getId(i);
    if (!candidate) break;
    if (idIsPrefix(candidate, text, n)) return i;
  }
  return -1;
}

int ParamInterface::findGroupId(const char* name) {
  if (!name) return -1;
  int count = getGroupCount();
  for (int g = 0; g < count; g++) {
    const char* candidate = getGroupName(g);
    if (candidate && strcmp(candidate, name) == 0) return g;
  }
  return -1;
}

// --- By id ---

SString ParamInterface::getStringById(const char* id) {
  int i = findId(id);
  return i >= 0 ? getString(i) : SString();
}

int32_t ParamInterface::getIntById(const char* id) {
  int i = findId(id);
  return i >= 0 ? getInt(i) : 0;
}

double ParamInterface::getDoubleById(const char* id) {
  int i = findId(id);
  return i >= 0 ? getDouble(i) : 0.0;
}

ExtObject ParamInterface::getObjectById(const char* id) {
  int i = findId(id);
  return i >= 0 ? getObject(i) : ExtObject();
}

ExtValue ParamInterface::getExtValueById(const char* id) {
  int i = findId(id);
  return i >= 0 ? getExtValue(i) : ExtValue();
}

int ParamInterface::setIntById(const char* id, int32_t value) {
  int i = findId(id);
  return i >= 0 ? setInt(i, value) : PSET_NOPROPERTY;
}

int ParamInterface::setDoubleById(const char* id, double value) {
  int i = findId(id);
  return i >= 0 ? setDouble(i, value) : PSET_NOPROPERTY;
}

int ParamInterface::setStringById(const char* id, const SString& value) {
  int i = findId(id);
  return i >= 0 ? setString(i, value) : PSET_NOPROPERTY;
}

int ParamInterface::setObjectById(const char* id, const ExtObject& value) {
  int i = findId(id);
  return i >= 0 ? setObject(i, value) : PSET_NOPROPERTY;
}

int ParamInterface::setExtValueById(const char* id, const ExtValue& value) {
  int i = findId(id);
  return i >= 0 ? setExtValue(i, value) : PSET_NOPROPERTY;
}

int ParamInterface::setById(const char* id, const ExtValue& value) {
  int i = findId(id);
  return i >= 0 ? set(i, value) : PSET_NOPROPERTY;
}

uint64_t ParamInterface::newLayoutStamp() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint64_t ParamInterface::takeLayoutStamp() {
  uint64_t none = 0, stamp = newLayoutStamp();
  return keptStamp.value.compare_exchange_strong(none, stamp, std::memory_order_relaxed) ? stamp : none;
}

void ParamInterface::convertGetterResult(char letter, ExtValue& out) {
  // As get: the getter's value converted by the typed read of the field's letter.
  switch (letter) {
    case 'd':
      if (out.getType() != TypeInt) out.setInt(out.getInt());
      break;
    case 'f':
      if (out.getType() != TypeFloat) out.setDouble(out.getDouble());
      break;
    case 's':
      if (out.getType() != TypeString) out.setString(out.getString());
      break;
    case 'o':
      if (out.getType() != TypeObject) out.setObject(out.getObject());
      break;
    default: break;  // 'x': any value
  }
}

void ParamInterface::reportOutOfRange(int i, int result, const ExtValue& requested) {
  bool isText = requested.getType() == TypeString;
  bool stringField = orEmpty(getType(i))[0] == 's';
  SString quote(isText ? "\"" : "'");
  SString wanted = SString::quoteForMessage(requested.getString(), 30, isText, quote, quote);
  SString now = SString::quoteForMessage(getText(i), 30, isText, quote, quote);
  const char* too = (result & PSET_LOWERED) ? (stringField ? "long" : "big") : "small";
  logPrintf("Param", "set", LOG_WARN, "Setting %s = %s exceeded allowed range (too %s). %s to %s.",
            describeProperty(i).c_str(), wanted.c_str(), too, stringField ? "Truncated" : "Adjusted", now.c_str());
}

// --- Typed access ---

char ParamInterface::typeLetter(int i) { return orEmpty(getType(i))[0]; }

void ParamInterface::reportBadIndex(int i, const char* className, const char* method) {
  logPrintf(className, method, LOG_ERROR, "Property index %d out of range for '%s' (%d properties)", i,
            orEmpty(getName()), getPropCount());
}

void ParamInterface::get(int i, ExtValue& out) {
  if (!checkIndex(i, "ParamInterface", "get")) return;
  switch (orEmpty(getTypeUnchecked(i))[0]) {
    case 'd': out.setInt(getIntUnchecked(i)); break;
    case 'f': out.setDouble(getDoubleUnchecked(i)); break;
    case 'o': out.setObject(getObjectUnchecked(i)); break;
    case 's': out.setString(getStringUnchecked(i)); break;
    case 'x': out = getExtValueUnchecked(i); break;
    default:
      logPrintf("ParamInterface", "get", LOG_ERROR, "%s is not a property", describeProperty(i).c_str());
      break;
  }
}

ExtValue ParamInterface::get(int i) {
  ExtValue value;
  get(i, value);
  return value;
}

namespace {

// A number read from text, or on failure the type's default (else 0) with
// PSET_PARSEFAILED; type() gives the field's type string, store(n) writes it.
template <typename Type, typename Store>
int intFromText(const char* text, bool strict, Type type, Store store) {
  int32_t number = 0;
  if (ExtValue::parseInt(text, number, strict, true)) return store(number);
  int32_t min = 0, max = 0, def = 0;
  int found = ParamInterface::getMinMaxIntFromTypeDef(type(), min, max, def);
  return store(found >= 3 ? def : 0) | PSET_PARSEFAILED;
}

template <typename Type, typename Store>
int doubleFromText(const char* text, Type type, Store store) {
  double number = 0;
  if (ExtValue::parseDouble(text, number, true)) return store(number);
  double min = 0, max = 0, def = 0;
  int found = ParamInterface::getMinMaxDoubleFromTypeDef(type(), min, max, def);
  return store(found >= 3 ? def : 0.0) | PSET_PARSEFAILED;
}

}  // namespace

int ParamInterface::set(int i, const ExtValue& value) {
  if (!checkIndex(i, "ParamInterface", "set")) return PSET_NOPROPERTY;
  switch (orEmpty(getTypeUnchecked(i))[0]) {
    case 'd':
      if (value.getType() == TypeInt || value.getType() == TypeFloat) return setIntUnchecked(i, value.getInt());
      if (value.getType() == TypeObject) {
        logPrintf("ParamInterface", "set", LOG_ERROR, "Setting int %s from object reference (%s)",
                  describeProperty(i).c_str(), value.getString().c_str());
        return 0;
      }
      return intFromText(
          value.getString().c_str(), false, [&] { return getTypeUnchecked(i); },
          [&](int32_t number) { return setIntUnchecked(i, number); });
    case 'f':
      if (value.getType() == TypeInt || value.getType() == TypeFloat) return setDoubleUnchecked(i, value.getDouble());
      if (value.getType() == TypeObject) {
        logPrintf("ParamInterface", "set", LOG_ERROR, "Setting float %s from object reference (%s)",
                  describeProperty(i).c_str(), value.getString().c_str());
        return 0;
      }
      return doubleFromText(
          value.getString().c_str(), [&] { return getTypeUnchecked(i); },
          [&](double number) { return setDoubleUnchecked(i, number); });
    case 'o':
      if (value.getType() == TypeNull || value.getType() == TypeObject)
        return setObjectUnchecked(i, value.getObject());
      logPrintf("ParamInterface", "set", LOG_ERROR, "Setting object %s from %s", describeProperty(i).c_str(),
                value.typeDescription().c_str());
      return 0;
    case 's': return setStringUnchecked(i, value.getString());
    case 'x': return setExtValueUnchecked(i, value);
    default:
      logPrintf("ParamInterface", "set", LOG_ERROR, "%s is not a property", describeProperty(i).c_str());
      return 0;
  }
}

int ParamInterface::set(int i, const SString& text, bool strict) {
  if (!checkIndex(i, "ParamInterface", "set")) return PSET_NOPROPERTY;
  char letter = orEmpty(getTypeUnchecked(i))[0];
  switch (letter) {
    case 'd':
      return intFromText(
          text.c_str(), strict, [&] { return getTypeUnchecked(i); },
          [&](int32_t number) { return setIntUnchecked(i, number); });
    case 'f':
      return doubleFromText(
          text.c_str(), [&] { return getTypeUnchecked(i); },
          [&](double number) { return setDoubleUnchecked(i, number); });
    case 's': return setStringUnchecked(i, text);
    case 'o':
    case 'x': {
      static const char serializedPrefix[] = "@Serialized:";
      ExtValue value;
      if (text.startsWith(serializedPrefix)) {
        const char* end = value.deserialize(text.c_str() + sizeof(serializedPrefix) - 1);
        if (!end || *end) {
          const char* objectName = getName();
          logPrintf("ParamInterface", "set", LOG_ERROR, "serialization format mismatch in %s.%s",
                    objectName ? objectName : "<Unknown>", orEmpty(getId(i)));
          value.setNull();
        }
      } else {
        const char* end = value.parseNumber(text.c_str());
        if (!end || *end) value.setString(text);
      }
      return letter == 'x' ? setExtValueUnchecked(i, value) : setObjectUnchecked(i, value.getObject());
    }
    default: return 0;
  }
}

int ParamInterface::setIntFromText(int i, const char* text, bool strict) {
  return intFromText(
      text, strict, [&] { return getType(i); }, [&](int32_t number) { return setInt(i, number); });
}

int ParamInterface::setDoubleFromText(int i, const char* text) {
  return doubleFromText(
      text, [&] { return getType(i); }, [&](double number) { return setDouble(i, number); });
}

void ParamInterface::setMin(int i) {
  switch (typeLetter(i)) {
    case 'd': {
      int32_t min = 0, max = 0, def = 0;
      getMinMaxInt(i, min, max, def);
      setInt(i, min);
      break;
    }
    case 'f': {
      double min = 0, max = 0, def = 0;
      getMinMaxDouble(i, min, max, def);
      setDouble(i, min);
      break;
    }
    default: set(i, SString(), false); break;
  }
}

void ParamInterface::setMax(int i) {
  switch (typeLetter(i)) {
    case 'd': {
      int32_t min = 0, max = 0, def = 0;
      getMinMaxInt(i, min, max, def);
      setInt(i, max);
      break;
    }
    case 'f': {
      double min = 0, max = 0, def = 0;
      getMinMaxDouble(i, min, max, def);
      setDouble(i, max);
      break;
    }
    default: set(i, SString(), false); break;
  }
}

void ParamInterface::setMin() {
  int count = getPropCount();
  for (int i = 0; i < count; i++) setMin(i);
}

void ParamInterface::setMax() {
  int count = getPropCount();
  for (int i = 0; i < count; i++) setMax(i);
}

// --- Texts ---

SString ParamInterface::getText(int i) {
  switch (typeLetter(i)) {
    case 'f': return SString::valueOf(getDouble(i));
    case 's': return getString(i);
    case 'd': return SString::valueOf(getInt(i));
    default: return get(i).getString();
  }
}

SString ParamInterface::getTextWithEnum(int i) {
  const char* type = getType(i);
  if (typeLetter(i) != 'd' || !strchr(type, '~')) return getText(i);
  int64_t n = getInt(i);  // wide, so that n - min cannot overflow
  int32_t min = 0, max = 0, def = 0;
  int found = getMinMaxInt(i, min, max, def);
  if (found >= 2) {
    if (n > max) return getText(i);
    n -= min;
  }
  if (n < 0) return getText(i);
  const char* name = strchr(type, '~');
  for (int64_t k = 0; k < n && name; k++) name = strchr(name + 1, '~');
  if (!name) return getText(i);
  name++;
  const char* end = strchr(name, '~');
  return SString(name, end ? static_cast<int>(end - name) : -1);
}

int ParamInterface::getMinMaxInt(int i, int32_t& min, int32_t& max, int32_t& def) {
  return getMinMaxIntFromTypeDef(getType(i), min, max, def);
}

int ParamInterface::getMinMaxDouble(int i, double& min, double& max, double& def) {
  return getMinMaxDoubleFromTypeDef(getType(i), min, max, def);
}

int ParamInterface::getMinMaxString(int i, int32_t& multiline, int32_t& maxLength, SString& def) {
  return getMinMaxStringFromTypeDef(getType(i), multiline, maxLength, def);
}

int ParamInterface::readIntRange(const char* type, int32_t& min, int32_t& max, int32_t& def) {
  int32_t* const out[] = {&min, &max, &def};
  return TypeRangeCache<int32_t>::get(
      type, out, [](const char* text, int32_t* const numbers[3]) { return scanInts(afterFirstWord(text), numbers, 3); });
}

int ParamInterface::readDoubleRange(const char* type, double& min, double& max, double& def) {
  double* const out[] = {&min, &max, &def};
  return TypeRangeCache<double>::get(
      type, out, [](const char* text, double* const numbers[3]) { return scanDoubles(afterFirstWord(text), numbers, 3); });
}

int ParamInterface::getMinMaxStringFromTypeDef(const char* type, int32_t& multiline, int32_t& maxLength,
                                               SString& def) {
  def = SString();
  const char* p = afterFirstWord(type);
  int32_t* out[] = {&multiline, &maxLength};
  int found = scanInts(p, out, 2);
  if (found < 2) return found;
  for (int word = 0; word < 2; word++) {
    while (isspace(static_cast<unsigned char>(*p))) p++;
    while (*p && !isspace(static_cast<unsigned char>(*p))) p++;
  }
  while (isspace(static_cast<unsigned char>(*p))) p++;
  const char* end = strchr(p, '~');
  if (!end) end = p + strlen(p);
  while (end > p && isspace(static_cast<unsigned char>(end[-1]))) end--;
  def = SString(p, static_cast<int>(end - p));
  return 3;
}

SString ParamInterface::describeType(const char* type) {
  SString text;
  SString part;
  switch (orEmpty(type)[0]) {
    case 'd': {
      int32_t min = 0, max = 0, def = 0;
      int found = getMinMaxIntFromTypeDef(type, min, max, def);
      text = "integer";
      if (found >= 2 && max >= min) {
        part.sprintf(" %d..%d", min, max);
        text += part;
      }
      if (found >= 3) {
        part.sprintf(" (default %d)", def);
        text += part;
      }
      break;
    }
    case 'f': {
      double min = 0, max = 0, def = 0;
      int found = getMinMaxDoubleFromTypeDef(type, min, max, def);
      text = "float";
      if (found >= 2 && max >= min) {
        part.sprintf(" %g..%g", min, max);
        text += part;
      }
      if (found >= 3) {
        part.sprintf(" (default %g)", def);
        text += part;
      }
      break;
    }
    case 'o':
      text = "object";
      if (type[1]) {
        text += " of class ";
        text += type + 1;
      }
      break;
    case 'p': text = "function"; break;
    case 'x': text = "untyped value"; break;
    case 's': {
      int32_t multiline = 0, maxLength = 0;
      SString def;
      text = "string";
      if (getMinMaxStringFromTypeDef(type, multiline, maxLength, def) >= 2) {
        if (maxLength > 0) {
          part.sprintf(", max %d chars", maxLength);
          text += part;
        }
        text += " (default \"";
        text += def;
        text += "\")";
      }
      break;
    }
    default: text = "unknown type"; break;
  }
  return text;
}

bool ParamInterface::isValidTypeDescription(const char* type) {
  if (!type || !*type || !strchr("dfsoxp", type[0])) return false;
  switch (type[0]) {
    case 'f': {
      double min = 0, max = 0, def = 0;
      int found = getMinMaxDoubleFromTypeDef(type, min, max, def);
      if (found == 1) return false;
      return !(found >= 2 && min > max && min != 0.0 && max != -1.0);
    }
    case 'd': {
      int32_t min = 0, max = 0, def = 0;
      int found = getMinMaxIntFromTypeDef(type, min, max, def);
      if (found == 1) return false;
      return !(found >= 2 && max < min && min != 0 && max != -1);
    }
    case 's': {
      int32_t multiline = 0, maxLength = 0;
      SString def;
      int found = getMinMaxStringFromTypeDef(type, multiline, maxLength, def);
      if (found >= 1 && multiline != 0 && multiline != 1) return false;
      return !(found >= 2 && maxLength < 0);
    }
    default: return true;
  }
}

SString ParamInterface::nameDotId(int i) {
  SString text(orEmpty(getName()));
  text += '.';
  text += orEmpty(getId(i));
  return text;
}

SString ParamInterface::describeProperty(int i) {
  const char* name = orEmpty(getName());
  const char* longName = orEmpty(getLongName());
  const char* fieldName = orEmpty(getFieldName(i));
  SString text;
  if (strcmp(name, longName) != 0) {
    text += "'";
    text += fieldName;
    text += "' in '";
    text += longName;
    text += "': ";
  } else if (strcmp(fieldName, orEmpty(getId(i))) != 0) {
    text += "'";
    text += fieldName;
    text += "': ";
  }
  text += nameDotId(i);
  return text;
}

void ParamInterface::copyFromById(ParamInterface& source) {
  int count = getPropCount();
  for (int i = 0; i < count; i++) {
    const char* id = getId(i);
    if (!id) break;
    if ((getFlags(i) & PARAM_READONLY) || typeLetter(i) == 'p') continue;
    int j = source.findId(id);
    if (j >= 0) set(i, source.get(j));
  }
}

void ParamInterface::copyFromByIndex(ParamInterface& source) {
  int count = getPropCount();
  int sourceCount = source.getPropCount();
  for (int i = 0; i < count && i < sourceCount; i++) {
    if (!getId(i)) break;
    if ((getFlags(i) & PARAM_READONLY) || typeLetter(i) == 'p') continue;
    set(i, source.get(i));
  }
}
