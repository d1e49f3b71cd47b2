// foundation/text/sstring_text.cpp - SString text helpers: tokens, key=value lists, escaping, eof lines, files.
#include "foundation/text/sstring.h"

#include "foundation/text/descramble.h"
#include "foundation/log/log.h"
#include "foundation/files/virt_file.h"
#include "foundation/files/virt_file_system.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Replaces the bytes [start, end) of s with n bytes of data, moving the tail in place.
// data must not point into s.
void replaceRange(SString& s, int start, int end, const char* data, int n) {
  int oldLength = s.len();
  int newLength = oldLength - (end - start) + n;
  // Positions are kept as offsets because beginWrite may move the text to another buffer. When
  // growing fails it can still return the old, smaller buffer, so the next line checks the size as
  // well as the pointer.
  char* p = s.beginWrite(newLength);
  if (p == nullptr || newLength >= s.getAllocated()) return;  // reserve failed and logged
  // The tail moves first, since a longer replacement would overwrite it. For "a=1,b=2" with [2, 3)
  // replaced by "xyz", newLength is 9 and the 4 tail bytes go from 3 to 5. The terminator is not
  // moved; endWrite sets it.
  memmove(p + start + n, p + end, oldLength - end);
  memcpy(p + start, data, n);
  s.endWrite(newLength);
}

// An eof line is zero or more backslashes and "eof", alone on its line. Finds the
// next one at or after from: its start and its length (backslashes plus 3).
bool findEofLine(const char* text, int length, int from, int& lineStart, int& lineLength) {
  for (const char* found = static_cast<const char*>(memmem(text + from, length - from, "eof", 3)); found != nullptr;
       found = static_cast<const char*>(memmem(found + 1, text + length - found - 1, "eof", 3))) {
    int i = (int)(found - text);
    // The match must end the text or be followed by a newline, so "eofx" is passed over, and so is
    // "eof" before a carriage return.
    if (i + 3 < length && text[i + 3] != '\n') continue;
    int start = i;
    while (start > 0 && text[start - 1] == '\\') start--;
    // The backslashes must reach back to the start of the line. In a text of "x", a newline and
    // two backslashes before "eof", i is 4 and start is 2, which gives lineStart 2 and lineLength
    // 5.
    if (start > 0 && text[start - 1] != '\n') continue;
    lineStart = start;
    lineLength = i + 3 - start;
    return true;
  }
  return false;
}

// The unreserved characters of RFC 3986. Plain ranges keep the answer independent of the locale,
// and bytes of 128 and up are not in the set.
bool isUrlSafe(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Gives trim the signature of a sanitizer, because a member function cannot be passed as a plain
// function pointer.
SString trimmed(const SString& s) { return s.trim(); }

}  // namespace

// Call it repeatedly with the same pos, starting at 0. "a,,b" gives "a", "" and "b" with pos 2, 3
// and 4, then false. A separator at the very end adds no empty token: after "a" in "a," pos is
// already the length.
bool SString::getNextToken(int& pos, SString& token, char separator) const {
  if (pos >= length) {
    token.copyFrom(nullptr, 0);
    return false;
  }
  if (pos < 0) pos = 0;
  int end = indexOf(separator, pos);
  if (end < 0) end = length;
  token.copyFrom(c_str() + pos, end - pos);
  pos = end < length ? end + 1 : length;
  return true;
}

// Returns where the entry starts, not its value, or -1; valueEnd is set only on success. With
// duplicate keys the first entry wins.
int SString::findKey(const SString& key, int& valueEnd) const {
  const char* text = c_str();
  for (int start = 0; start < length;) {
    int next = indexOf(',', start);
    if (next < 0) next = length;
    // The length test keeps the '=' inside this entry, and requiring '=' right after the key stops
    // "a" from matching "ab=1". In "ab=1,a=2" the key "a" is found at 5, with valueEnd 8.
    if (next - start > key.len() && strncmp(text + start, key.c_str(), key.len()) == 0 &&
        text[start + key.len()] == '=') {
      valueEnd = next;
      return start;
    }
    start = next + 1;
  }
  return -1;
}

SString SString::getKeyValue(const SString& key) const {
  int valueEnd;
  int start = findKey(key, valueEnd);
  // A missing key and a key with an empty value give the same empty text.
  if (start < 0) return SString();
  int valueStart = start + key.len() + 1;
  return substr(valueStart, valueEnd - valueStart);
}

// An empty value removes the entry, and does nothing when the key is absent. Neither key nor value
// is escaped, so a ',' in a value would end it early when read back.
void SString::setKeyValue(const SString& key, const SString& value) {
  if (&key == this || &value == this) {  // the edit would move the text we read from
    // These copies merely share the buffer, but that is enough: the first write then gives this
    // text a buffer of its own, and the copies keep the old characters.
    SString keyCopy(key), valueCopy(value);
    setKeyValue(keyCopy, valueCopy);
    return;
  }
  int valueEnd;
  int start = findKey(key, valueEnd);
  if (start < 0) {
    if (value.len() == 0) return;
    reserve(length + 1 + key.len() + 1 + value.len());
    if (length > 0) *this += ',';
    *this += key;
    *this += '=';
    *this += value;
    return;
  }
  if (value.len() > 0) {
    replaceRange(*this, start + key.len() + 1, valueEnd, value.c_str(), value.len());
    return;
  }
  // One comma must go with the entry. Removing b from "a=1,b=2" cuts [3, 7), the comma before it;
  // removing a cuts [0, 4), the comma after it.
  if (start > 0)
    replaceRange(*this, start - 1, valueEnd, "", 0);
  else
    replaceRange(*this, 0, valueEnd < length ? valueEnd + 1 : length, "", 0);
}

// The text helpers below walk all length bytes: a text may hold zero bytes
// (a file's, a network client's), and its tail after one must not be lost.

bool SString::escapeC() {
  const char* text = c_str();
  const char* end = text + length;
  // The scan tests *p before strchr because strchr would match a zero byte with the terminator of
  // its set. Nothing is allocated when no byte needs escaping.
  const char* p = text;
  while (p < end && !(*p && strchr("\t\n\r\"\\", *p))) p++;
  if (p == end) return false;
  SString out;
  out.reserve(length + length / 2);
  for (p = text; p < end; p++) {
    switch (*p) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += *p;
    }
  }
  *this = std::move(out);
  return true;
}

bool SString::unescapeC() {
  const char* text = c_str();
  const char* end = text + length;
  const char* first = static_cast<const char*>(memchr(text, '\\', length));
  if (first == nullptr || first + 1 == end) return false;  // a lone trailing backslash is kept
  SString out;
  out.reserve(length);
  for (const char* p = text; p < end; p++) {
    if (*p != '\\' || p + 1 == end) {
      out += *p;
      continue;
    }
    // Stepping onto the escaped byte uses up both bytes of the pair, so two backslashes followed
    // by 'n' become one backslash and an 'n', not a newline.
    p++;
    switch (*p) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      // Covers the quote and the backslash, and for any other byte just drops the backslash: "\q"
      // becomes "q".
      default: out += *p;
    }
  }
  *this = std::move(out);
  return true;
}

bool SString::quoteTilde() {
  const char* text = c_str();
  if (memchr(text, '~', length) == nullptr) return false;
  SString out;
  out.reserve(length + length / 2);
  for (const char* p = text; p < text + length; p++) {
    if (*p == '~') out += '\\';
    out += *p;
  }
  *this = std::move(out);
  return true;
}

// Whether a backslash before '~' is itself escaped shows only when walking from the start, so the
// output is built before it is known to differ. "\~" becomes "~", while two backslashes and '~'
// stay as they are.
bool SString::unquoteTilde() {
  const char* text = c_str();
  const char* end = text + length;
  SString out;
  out.reserve(length);
  bool changed = false;
  for (const char* p = text; p < end; p++) {
    if (*p == '\\' && p + 1 < end && p[1] == '~') {
      changed = true;
      continue;  // the '~' is copied by the next round
    }
    out += *p;
    if (*p == '\\' && p + 1 < end) out += *++p;  // an escaped byte stays escaped
  }
  if (!changed) return false;  // every "\~" was part of an escaped backslash
  *this = std::move(out);
  return true;
}

bool SString::removeCR() {
  // Looking first is a pure read, so a text without '\r' goes on sharing its buffer.
  if (buffer == nullptr || memchr(buffer, '\r', length) == nullptr) return false;
  unshare();
  if (isShared()) return false;  // out of memory, logged
  // Over all length bytes, so a file text with zero bytes keeps its tail.
  int kept = 0;
  // kept never passes i, so the text can be compacted in place. Each '\r' goes, not just those
  // before a newline.
  for (int i = 0; i < length; i++)
    if (buffer[i] != '\r') buffer[kept++] = buffer[i];
  endWrite(kept);
  return true;
}

SString SString::trim() const {
  // Read as unsigned so that bytes of 128 and up, as in UTF-8, do not turn negative and count as
  // blanks. Control characters and zero bytes are trimmed too.
  const unsigned char* text = (const unsigned char*)c_str();
  int start = 0, end = length;
  while (start < end && text[start] <= ' ') start++;
  while (end > start && text[end - 1] <= ' ') end--;
  // Returning the text itself shares its buffer instead of copying the characters.
  if (start == 0 && end == length) return *this;
  return substr(start, end - start);
}

bool strContainsAnyOf(const char* text, const char* chars) {
  if (text == nullptr || chars == nullptr) return false;
  return strpbrk(text, chars) != nullptr;
}

// The result may point at a quote, a terminator or end, so the caller has to check which. In a\"b"
// the backslash takes the first quote with it, and the result is the quote at offset 4.
const char* skipQuotedText(const char* p, const char* end) {
  while ((end == nullptr || p < end) && *p != 0 && *p != '"') {
    if (*p == '\\' && p[1] != 0 && (end == nullptr || p + 1 < end)) p++;
    p++;
  }
  return p;
}

SString SString::quoteForMessage(const SString& text, int maxLength, bool noteLength,
                                 const SString& prefix, const SString& suffix) {
  if (maxLength < 0) maxLength = 0;
  bool shortened = text.len() > maxLength;
  SString shown;
  if (shortened) {
    // With maxLength 5, "abcdefgh" has head 2 and tail 3 and becomes "ab...fgh". The dots come on
    // top of maxLength.
    int head = maxLength / 2;
    int tail = maxLength - head;
    shown = text.substr(0, head);
    shown += "...";
    shown += text.substr(text.len() - tail, tail);
  } else {
    shown = text;
  }
  // Escaping after the cut means no escape sequence is split and maxLength counts bytes of the
  // original text. prefix and suffix are added unescaped.
  shown.escapeC();
  SString result = prefix + shown + suffix;
  if (shortened && noteLength) {
    SString note;
    note.sprintf(" (length %d)", text.len());
    result += note;
  }
  return result;
}

SString SString::sanitizeWithWarning(const SString& value, const char* objectName, const char* methodName,
                                     const char* message, SString (*sanitizer)(const SString&)) {
  // Without a sanitizer the value is trimmed. The result is returned whether or not a warning was
  // logged.
  SString result = (sanitizer ? sanitizer : trimmed)(value);
  // The caller's message is shown as text, never used as a format.
  if (result != value)
    logPrintf(objectName, methodName, LOG_WARN, "%s: \"%s\" (adjusted to \"%s\")", message ? message : "",
              value.c_str(), result.c_str());
  return result;
}

bool SString::urlEncode() {
  const unsigned char* text = (const unsigned char*)c_str();
  const unsigned char* end = text + length;
  const unsigned char* p = text;
  while (p < end && isUrlSafe(*p)) p++;
  if (p == end) return false;
  SString out;
  out.reserve(length * 3);
  for (p = text; p < end; p++) {
    if (isUrlSafe(*p)) {
      out += (char)*p;
    } else {
      char hex[4];
      // The byte is unsigned, so 0xe9 prints as "%e9" without sign extension, and three characters
      // plus the terminator fill hex exactly. A space becomes "%20".
      snprintf(hex, sizeof hex, "%%%02x", *p);
      out += hex;
    }
  }
  *this = std::move(out);
  return true;
}

bool SString::urlDecode() {
  SString out;
  out.reserve(length);
  bool changed = false;
  const char* end = c_str() + length;
  for (const char* p = c_str(); p < end; p++) {
    if (*p != '%' || end - p < 3) {  // an incomplete sequence stays as it is
      out += *p;
      continue;
    }
    // "%41" gives 4 * 16 + 1 = 65, 'A'. A sequence with a bad digit is still used up whole: "%4z"
    // gives byte 4 and "%zz" a zero byte. '+' is not turned into a space.
    int value = 0;
    int high = hexDigitValue(p[1]);
    if (high >= 0) {
      value = high;
      int low = hexDigitValue(p[2]);
      if (low >= 0) value = value * 16 + low;
    }
    out += (char)(value & 0xff);
    p += 2;
    changed = true;
  }
  if (!changed) return false;
  *this = std::move(out);
  return true;
}

bool SString::quoteEof() {
  const char* text = c_str();
  int textLength = length;
  SString out;
  bool quoted = false;
  int copied = 0, lineStart, lineLength;
  // copied stays at the start of the line found, so the line itself follows its new backslash with
  // the next append. Lines that already have backslashes get one more, which lets unquoteEof
  // remove exactly one.
  for (int from = 0; findEofLine(text, textLength, from, lineStart, lineLength); from = lineStart + lineLength) {
    out.append(text + copied, lineStart - copied);
    out += '\\';
    copied = lineStart;
    quoted = true;
  }
  if (!quoted) return false;
  out.append(text + copied, textLength - copied);
  *this = std::move(out);
  return true;
}

bool SString::unquoteEof() {
  const char* text = c_str();
  int textLength = length;
  SString out;
  bool changed = false;
  int copied = 0, lineStart, lineLength;
  for (int from = 0; findEofLine(text, textLength, from, lineStart, lineLength); from = lineStart + lineLength) {
    // A bare line has no backslash to drop. The loop stops here: lines already unquoted stay so,
    // and the rest is copied unchanged.
    if (lineLength == 3) {
      logPrintf("String", "unquoteEof", LOG_WARN, "Unexpected bare \"eof\" line");
      break;
    }
    out.append(text + copied, lineStart - copied);
    copied = lineStart + 1;  // drops the first backslash
    changed = true;
  }
  if (!changed) return false;
  out.append(text + copied, textLength - copied);
  *this = std::move(out);
  return true;
}

SString SString::formatUIDString(char letter, uint64_t number) {
  SString result;
  result.sprintf("%c%llu", letter, (unsigned long long)number);
  return result;
}

// Needs the letter and at least one digit, with digits up to the terminator. number is written
// only on success.
bool SString::parseUIDString(const char* text, char letter, uint64_t& number, bool warn) {
  bool valid = text != nullptr && text[0] != 0 && text[0] == letter && text[1] >= '0' && text[1] <= '9';
  uint64_t value = 0;
  for (const char* p = valid ? text + 1 : ""; *p && valid; p++) {
    // Being unsigned, characters below '0' wrap to large values and fail the same test. At the
    // limit, 1844674407370955161 may still take a 5, giving UINT64_MAX, but not a 6.
    unsigned digit = (unsigned)(*p - '0');
    // A number beyond 64 bits is refused, not wrapped into another uid.
    if (digit > 9 || value > (UINT64_MAX - digit) / 10) valid = false;
    else value = value * 10 + digit;
  }
  if (!valid) {
    if (warn) logPrintf("SString", "parseUIDString", LOG_ERROR, "Invalid uid: '%s'", text ? text : "");
    return false;
  }
  number = value;
  return true;
}

// Only the first '*' is a wildcard; later ones belong to the suffix and are compared literally. An
// empty text matches only an empty pattern, not "*".
bool SString::matchesWildcard(const SString& pattern) const {
  if (pattern.len() == 0) return length == 0;
  int star = pattern.indexOf('*');
  if (star < 0) return *this == pattern;
  if (length == 0) return false;
  SString suffix = pattern.substr(star + 1);
  return startsWith(pattern.substr(0, star).c_str()) && suffix.len() <= length &&
         memcmp(c_str() + length - suffix.len(), suffix.c_str(), suffix.len()) == 0;
}

bool SString::matchesWildcardList(const SString& patterns) const {
  if (patterns.len() == 0) return length == 0;
  SString pattern;
  for (int pos = 0; patterns.getNextToken(pos, pattern, ',');)
    if (matchesWildcard(pattern)) return true;
  return false;
}

bool loadSStringLine(VirtFILE* file, SString& line) {
  line.copyFrom(nullptr, 0);
  if (file == nullptr) {
    logPrintf("SString", "loadSStringLine", LOG_ERROR, "No file to read from");
    return false;
  }
  char chunk[100];
  bool gotAny = false;
  // A line longer than chunk arrives in pieces that are joined here until one ends in a newline.
  while (file->Vgets(chunk, sizeof chunk) != nullptr) {
    gotAny = true;
    int n = (int)strlen(chunk);
    bool lineEnd = n > 0 && chunk[n - 1] == '\n';
    if (lineEnd) n--;
    // Not limited to pieces with a newline, because a "\r\n" may be split with the '\r' last in
    // one chunk and the '\n' alone in the next.
    if (n > 0 && chunk[n - 1] == '\r') n--;
    line.append(chunk, n);
    if (lineEnd) return true;
  }
  // A last line without a newline still counts; false means nothing was read.
  return gotAny;
}

// Appends to what text already holds, though removeCR then works on the whole of it.
void loadSStringFromVirtFILE(VirtFILE* file, SString& text, bool removeCR) {
  constexpr int kBlock = 1024;
  if (file == nullptr) {
    logPrintf("SString", "loadSStringFromVirtFILE", LOG_ERROR, "No file to read from");
    return;
  }
  while (!file->Veof()) {
    char* p = text.beginAppend(kBlock);
    if (p == nullptr) break;  // growth refused and logged
    int n = (int)file->Vread(p, 1, kBlock);
    // Passing the count rather than measuring keeps zero bytes in the file from cutting the text
    // short.
    text.endAppend(n);
    if (n == 0) break;  // a read error would otherwise never reach the end
  }
  if (removeCR) text.removeCR();
}

bool loadSString(const char* path, SString& text, const char* objectName, const char* message, bool removeCR) {
  VirtFILE* file = path ? Vfopen(path, "rb") : nullptr;
  if (file == nullptr) {
    // Without an objectName a failed open is silent. In either case text is left untouched.
    if (objectName != nullptr) {
      // The message names the path at its "%s"; it is filled in here, not used as a format.
      SString shown(message ? message : "Can't open file \"%s\"");
      int at = shown.indexOf("%s");
      if (at >= 0) shown = shown.substr(0, at) + SString(path ? path : "") + shown.substr(at + 2);
      logPrintf(objectName, "loadSString", LOG_WARN, "%s", shown.c_str());
    }
    return false;
  }
  loadSStringFromVirtFILE(file, text, removeCR);
  delete file;
  return true;
}

// The length is not known beforehand: bytes are descrambled one at a time until one comes out as
// zero, so the data must contain such a byte. A zero in the scrambled data itself does not end the
// text.
SString sstringFromScrambled(const unsigned char* data, unsigned int offset) {
  SString result;
  for (unsigned int i = 0;; i++) {
    char c = (char)data[i];
    descrambleText(&c, 1, i + offset);
    if (c == 0) break;
    result += c;
  }
  return result;
}
