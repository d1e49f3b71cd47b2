// foundation/param/param_single_line.cpp - the single-line text object form: saveSingleLine and loadSingleLine.
//
// Items are "id=value" or, for PARAM_NAMEOPTIONAL fields, the value alone,
// separated by ", ". Texts that the reader would split, trim or take for a name
// are written between double quotes with C escapes.
#include "foundation/param/param_interface.h"

#include "foundation/log/log.h"
#include "foundation/param/simple_abstract_param.h"
#include "foundation/text/number_format.h"
#include <charconv>
#include <cstring>

namespace {

bool isItemBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The seven characters of the format, plus the other blanks the reader skips.
// A value without its name must also not look like "name=..." or vanish when empty.
bool needsQuotes(const SString& value, bool named) {
  if (strContainsAnyOf(value.c_str(), ", \\\n\r\t\"\v\f")) return true;
  return !named && (value.len() == 0 || strchr(value.c_str(), '='));
}

}  // namespace

void ParamInterface::saveSingleLine(SString& out, void* defaults, bool newline, bool allNames) {
  // Defaults are compared through the storage layout, which only a SimpleAbstractParam has.
  SimpleAbstractParam* self = defaults ? dynamic_cast<SimpleAbstractParam*>(this) : nullptr;
  int lastWritten = -1;
  int count = getPropCount();
  for (int i = 0; i < count && getId(i); i++) {
    int flags = getFlags(i);
    const char* type = getTypeUnchecked(i);  // i is inside the table here
    if ((flags & PARAM_NOTSAVED) || (type && type[0] == 'p')) continue;
    if (self && self->isEqual(i, defaults)) continue;
    if (lastWritten >= 0) out += ", ";
    // An unnamed value goes to the field after the previous item, so any gap
    // (a default left out, an unsaved field or a procedure) needs the name.
    bool named = allNames || !(flags & PARAM_NAMEOPTIONAL) || i != lastWritten + 1;
    if (named) {
      out += getId(i);
      out += '=';
    }
    // Numbers, most of the values, never need quotes: written as getText writes them, without a temporary text.
    char letter = type ? type[0] : 0;
    if (letter == 'f' || letter == 'd') {
      char number[32];
      int length = letter == 'f' ? formatFloatValue(number, sizeof number, getDouble(i))
                                 : (int)(std::to_chars(number, number + sizeof number, getInt(i)).ptr - number);
      out.append(number, length);
    } else {
      SString value = getText(i);
      if (needsQuotes(value, named)) {
        value.escapeC();
        out += '"';
        out += value;
        out += '"';
      } else {
        out += value;
      }
    }
    lastWritten = i;
  }
  if (newline) out += '\n';
}

int ParamInterface::loadSingleLine(const SString& text, LoadOptions& options) {
  const char* all = text.c_str();
  int length = text.len();
  int start = options.offset > 0 ? options.offset : 0;
  if (start >= length) return 0;
  const char* lineFeed = static_cast<const char*>(memchr(all + start, '\n', static_cast<size_t>(length - start)));
  int lineEnd = lineFeed ? static_cast<int>(lineFeed - all) : length;
  options.offset = lineFeed ? lineEnd + 1 : length;
  while (lineEnd > start && (all[lineEnd - 1] == '\r' || all[lineEnd - 1] == '\n')) lineEnd--;
  if (lineEnd == start) return 0;

  const char* p = all + start;
  const char* end = all + lineEnd;
  int propCount = getPropCount();
  int field = 0;  // receives the next unnamed value; negative after an unknown name
  int fieldsSet = 0;
  bool failed = false;
  SString value;  // one buffer for the values of a line: most are numbers, read and forgotten
  value.reserve(lineEnd - start);
  while (p < end) {
    while (p < end && isItemBlank(*p)) p++;
    if (p >= end) break;
    const char* comma = static_cast<const char*>(memchr(p, ',', static_cast<size_t>(end - p)));
    const char* itemEnd = comma ? comma : end;
    const char* quote = static_cast<const char*>(memchr(p, '"', static_cast<size_t>(itemEnd - p)));
    const char* closing = nullptr;
    if (quote) {
      closing = skipQuotedText(quote + 1, end);
      if (closing >= itemEnd) {
        const char* after = closing < end
                                ? static_cast<const char*>(memchr(closing + 1, ',', static_cast<size_t>(end - closing - 1)))
                                : nullptr;
        itemEnd = after ? after : end;
      }
    }
    const char* next = itemEnd < end ? itemEnd + 1 : end;
    const char* nameEnd = quote ? quote : itemEnd;
    const char* equals = static_cast<const char*>(memchr(p, '=', static_cast<size_t>(nameEnd - p)));
    const char* valueStart = p;
    bool named = false;
    if (equals && equals > p) {
      named = true;
      field = findIdN(p, static_cast<int>(equals - p));
      if (field < 0) {
        logPrintf("Param", "loadSingleLine", LOG_WARN, "Unknown property '%s.%s' (ignored)", getName(),
                  SString(p, static_cast<int>(equals - p)).c_str());
        p = next;
        continue;
      }
    }
    if (equals) valueStart = equals + 1;
    const char* valueEnd = itemEnd;
    while (valueEnd > valueStart && isItemBlank(valueEnd[-1])) valueEnd--;
    if (!quote && !named && valueEnd == valueStart) {  // "" or "=": skips a field
      if (field >= 0) field++;
      p = next;
      continue;
    }
    if (!named && (field < 0 || field >= propCount || !(getFlags(field) & PARAM_NAMEOPTIONAL))) {
      if (field < propCount)
        logPrintf("Param", "loadSingleLine", LOG_WARN, "Missing property name in '%s'", getName());
      else
        logPrintf("Param", "loadSingleLine", LOG_WARN, "Value after the last property of '%s'", getName());
    }
    if (field >= 0 && field < propCount) {
      if (quote) {
        value.copyFrom(quote + 1, static_cast<int>(closing - quote - 1));
        value.unescapeC();
      } else {
        value.copyFrom(valueStart, static_cast<int>(valueEnd - valueStart));
      }
      if (set(field, value, true) & PSET_PARSEFAILED) failed = true;
      fieldsSet++;
    }
    if (field >= 0) field++;
    p = next;
  }
  if (failed) options.parseFailed = true;
  return fieldsSet;
}
