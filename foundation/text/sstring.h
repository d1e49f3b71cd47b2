// foundation/text/sstring.h - SString, the growable text of the whole system.
//
// Holds a zero-terminated buffer and keeps its length. A copy shares the
// buffer (its count of holders is atomic, so texts may be copied on any
// thread); the first write to a shared buffer copies it. Appends grow the
// buffer by half. A missing buffer reads as "".
// The direct-write pairs (beginWrite/endWrite, beginAppend/endAppend) let
// formatting and file reading write straight into the final buffer.
#pragma once

#include <cstdarg>
#include <cstdint>

class VirtFILE;

class SString {
 public:
  SString() = default;
  SString(const char* text, int length = -1);
  SString(const SString& other);
  SString(SString&& other) noexcept;
  explicit SString(char c);
  ~SString();

  const char* c_str() const { return buffer ? buffer : ""; }
  int len() const { return length; }
  int getAllocated() const { return allocated; }
  bool hasBuffer() const { return buffer != nullptr; }

  // Room for n characters and the terminator: exact first, then n + n/2 + 1.
  void reserve(int n);
  // Returns the buffer start; the caller writes at most n bytes. n = -1 reserves nothing.
  char* beginWrite(int n = -1);
  // newLength < 0: measure the terminated text.
  void endWrite(int newLength = -1);
  // Returns the position after the text; the caller writes at most n bytes there.
  char* beginAppend(int n);
  // n < 0: measure the terminated text written since beginAppend.
  void endAppend(int n = -1);

  SString& operator+=(const char* text);
  SString& operator+=(const SString& other);
  SString& operator+=(char c);
  // Copies n bytes, zero bytes included; data may lie inside this text.
  void append(const void* data, int n);
  // Replaces the text; n = -1 means up to the terminator. An empty result keeps the buffer.
  void copyFrom(const char* text, int n = -1);
  SString& operator=(const char* text);
  SString& operator=(const SString& other);
  SString& operator=(SString&& other) noexcept;
  friend SString operator+(const SString& a, const SString& b);

  // The shared empty text.
  static const SString& empty();

  // A negative pos shortens n by it; ask for the rest with n = 1 << 30.
  SString substr(int pos, int n = 1 << 30) const;
  bool operator==(const SString& other) const;
  bool operator!=(const SString& other) const { return !(*this == other); }
  bool operator==(const char* text) const;
  bool operator!=(const char* text) const { return !(*this == text); }
  int indexOf(char c, int start = 0) const;
  int indexOf(const char* s, int start = 0) const;
  int indexOf(const SString& s, int start = 0) const;
  bool startsWith(const char* prefix) const;
  // 32-bit FNV-1a over all length bytes.
  unsigned int hash() const;

  static SString valueOf(int value);
  // Shortest text that reads back to the same double; always has '.' or 'e'.
  static SString valueOf(double value);
  static SString valueOf(const SString& text) { return text; }
  // An impossible size logs an error and leaves the text unchanged. The
  // arguments must not point into this string's own text.
  void sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // --- Text helpers (sstring_text.cpp) ---

  // Token from pos up to the separator; false when pos is at or past the end.
  bool getNextToken(int& pos, SString& token, char separator) const;

  // key=value lists separated by ','.
  int findKey(const SString& key, int& valueEnd) const;
  SString getKeyValue(const SString& key) const;
  void setKeyValue(const SString& key, const SString& value);

  // The escaping members return true when they changed the text.
  bool escapeC();
  bool unescapeC();
  bool quoteTilde();
  bool unquoteTilde();
  bool removeCR();
  SString trim() const;
  bool urlEncode();
  bool urlDecode();
  bool quoteEof();
  bool unquoteEof();

  static SString quoteForMessage(const SString& text, int maxLength, bool noteLength,
                                 const SString& prefix, const SString& suffix);
  static SString sanitizeWithWarning(const SString& value, const char* objectName,
                                     const char* methodName, const char* message,
                                     SString (*sanitizer)(const SString&) = nullptr);

  static SString formatUIDString(char letter, uint64_t number);
  static bool parseUIDString(const char* text, char letter, uint64_t& number, bool warn);

  bool matchesWildcard(const SString& pattern) const;
  bool matchesWildcardList(const SString& patterns) const;

 private:
  bool isShared() const;
  // Lets go of the buffer, freeing it when this text held it alone.
  void release();
  // Holds other's buffer too; other has one.
  void share(const SString& other);
  // Gives this text a buffer of its own before a write in place.
  void unshare();
  // Formats with a bounded vsnprintf into the buffer; shared by sprintf.
  void vsprintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

  // Two words: a script value holds a text in place, beside its type tag.
  char* buffer = nullptr;  // text and terminator, or null
  int32_t allocated = 0;   // size of buffer in bytes
  int32_t length = 0;      // text bytes, terminator excluded; unchanged between beginAppend and endAppend
};

// True when some byte of text occurs in chars.
bool strContainsAnyOf(const char* text, const char* chars);
// From the byte after an opening quote to the closing quote, the terminator or end.
const char* skipQuotedText(const char* p, const char* end);

// Reading through the virtual file layer.
bool loadSStringLine(VirtFILE* file, SString& line);
void loadSStringFromVirtFILE(VirtFILE* file, SString& text, bool removeCR = false);
bool loadSString(const char* path, SString& text, const char* objectName = nullptr,
                 const char* message = nullptr, bool removeCR = false);
SString sstringFromScrambled(const unsigned char* data, unsigned int offset);
