// foundation/files/string_file.cpp - StringFILE and StringFILE2.
#include "foundation/files/string_file.h"

#include <cerrno>
#include <cstring>

// Gives a std::string the behaviour of a file. One position, pos, is shared by reading, seeking
// and the end test, while writes append to the string and leave pos alone. Since the string is
// reached through a pointer, text added later becomes readable at once.
StringFILE::StringFILE(std::string& text) : VirtFILE(""), text(&text) {}

size_t StringFILE::Vread(void* buffer, size_t size, size_t count) {
  long available = (long)text->size() - pos;
  if (available <= 0 || size == 0) return 0;
  // With 10 bytes left, size 4 and count 3, count becomes 2: 8 bytes are copied and 2 stay unread.
  if ((size_t)available / size < count) count = (size_t)available / size;
  size_t wanted = size * count;
  memcpy(buffer, text->data() + pos, wanted);
  pos += (long)wanted;
  return count;
}

size_t StringFILE::Vwrite(const void* data, size_t size, size_t count) {
  text->append((const char*)data, size * count);
  return count;
}

int StringFILE::Veof() { return pos >= (long)text->size(); }

int StringFILE::Vputc(int c) {
  unsigned char byte = (unsigned char)c;
  text->push_back((char)byte);
  return byte;
}

int StringFILE::Vputs(const char* s) {
  text->append(s);
  return 0;
}

int StringFILE::Vgetc() {
  if (pos >= (long)text->size()) return -1;
  // The unsigned cast makes byte 0xFF come back as 255, distinct from the -1 for end of text.
  return (unsigned char)(*text)[pos++];
}

int StringFILE::Vseek(long offset, int origin) {
  long n = (long)text->size();
  long base;
  switch (origin) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = pos; break;
    case SEEK_END: base = n; break;
    default: return EINVAL;
  }
  // Clamped without forming base + offset, which could overflow.
  if (offset < -base)
    pos = 0;
  else if (offset > n - base)
    pos = n;
  else
    pos = base + offset;
  return 0;
}

long StringFILE::Vtell() { return pos; }

int StringFILE::Vflush() { return 0; }

char* StringFILE::Vgets(char* buffer, int size) {
  long n = (long)text->size();
  if (pos >= n || size < 1) return nullptr;
  const char* from = text->data() + pos;
  // One byte is reserved for the terminating zero, so size 3 on "hello" gives "he".
  long limit = size - 1;
  if (limit > n - pos) limit = n - pos;
  long copied = 0;
  while (copied < limit) {
    char c = from[copied++];
    if (c == '\n') break;
  }
  memcpy(buffer, from, copied);
  buffer[copied] = 0;
  pos += copied;
  return buffer;
}

// The base is constructed before ownText, which works because it only stores the address.
StringFILE2::StringFILE2(const char* initial) : StringFILE(ownText), ownText(initial ? initial : "") {}
