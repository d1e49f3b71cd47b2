// desktop/app/typed_key.cpp - a Latin-1 key byte into UTF-8.
#include "desktop/app/typed_key.h"

std::string typedKeyUtf8(unsigned char key) {
  if (key < 0x80) return std::string(1, static_cast<char>(key));
  return {static_cast<char>(0xC0 | key >> 6), static_cast<char>(0x80 | (key & 0x3F))};
}
