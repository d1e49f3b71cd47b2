// desktop/render/font/sg_char.h - SGChar, one glyph cell of a font's atlas, and the glyphs made on demand (by code point or by sequence).
#pragma once

#include <cstdint>
#include <string>

class SGFont;

struct SGChar {
  int32_t x = 0, y = 0;  // top-left of the cell in the atlas, margins included
  int32_t width = 0;     // cell width, both margins included
  int32_t advance = 0;   // pen advance
};

// A glyph made when first looked up; the font's list owns it.
class SGCharDynamic : public SGChar {
 public:
  virtual std::string describe() const = 0;
  virtual ~SGCharDynamic() = default;
  // Erases its key from the font's map.
  virtual void removeFromFont(SGFont& font) = 0;
  virtual int32_t code() const = 0;          // -2 for a sequence
  virtual std::string sequence() const = 0;  // empty for a code point

  int32_t lastUsed = 0;  // the font's useCounter when last looked up
};

class SGCharDynamicCode : public SGCharDynamic {
 public:
  explicit SGCharDynamicCode(int32_t c) : codePoint(c) {}
  std::string describe() const override { return std::to_string(codePoint); }
  void removeFromFont(SGFont& font) override;
  int32_t code() const override { return codePoint; }
  std::string sequence() const override { return {}; }

  int32_t codePoint;
};

class SGCharDynamicSequence : public SGCharDynamic {
 public:
  static constexpr int CAPACITY = 32;  // 31 bytes and the NUL
  explicit SGCharDynamicSequence(const char* text);
  std::string describe() const override;
  void removeFromFont(SGFont& font) override;
  int32_t code() const override { return -2; }
  std::string sequence() const override { return bytes; }

  char bytes[CAPACITY] = {};
};
