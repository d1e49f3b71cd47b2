// tests/desktop/windows/platform/win32_text_test.cpp - UTF-8 and UTF-16 both ways, malformed text and the separator swap.
#include "desktop/windows/platform/win32_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Win32Text, WellFormedTextSurvivesTheRoundTrip) {
  struct Case {
    const char* utf8;
    std::u16string wide;
  };
  // The last case in numbers: the four bytes encode U+1F422. Less 0x10000 that is 0xF422, whose
  // upper ten bits 0x3D give 0xD83D and lower ten bits 0x22 give 0xDC22.
  const Case cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},           // two-byte sequences
      {"\xE2\x80\x93", u"\u2013"},                         // three bytes
      {"\xF0\x9F\x90\xA2", std::u16string(u"\xD83D\xDC22")},  // four bytes: a surrogate pair
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win32::utf8ToWide(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(win32::wideToUtf8(c.wide), c.utf8) << c.utf8;
  }
}

TEST(Win32Text, EachMalformedByteBecomesOneReplacementCharacter) {
  struct Case {
    std::string utf8;
    std::u16string wide;
    const char* note;
  };
  // Replacement goes by byte, not by sequence, so the three bytes of an encoded surrogate give
  // three characters. Decoded loosely, C0 AF would yield 0x2F, the '/'.
  const Case cases[] = {
      {"a\x80z", u"a\uFFFDz", "a stray continuation byte"},
      {"a\xC3", u"a\uFFFD", "cut short at the end"},
      {"\xC3z", u"\uFFFDz", "a lead byte without its continuation"},
      {"\xC0\xAF", u"\uFFFD\uFFFD", "an overlong '/' must not pass as a separator"},
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "an encoded surrogate"},
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", "above U+10FFFF"},
      {"\xFF", u"\uFFFD", "never a lead byte"},
  };
  for (const Case& c : cases) EXPECT_EQ(win32::utf8ToWide(c.utf8), c.wide) << c.note;
  EXPECT_EQ(win32::wideToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx") << "an unpaired surrogate";
  EXPECT_EQ(win32::wideToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

TEST(Win32Text, PathsSwapTheirSeparatorsAndKeepTheirCharacters) {
  EXPECT_EQ(win32::posixPath(u"\\tmp\\d\u00E9j\u00E0\\x.txt"), "/tmp/d\xC3\xA9j\xC3\xA0/x.txt");
  EXPECT_EQ(win32::windowsPath("/tmp/d\xC3\xA9j\xC3\xA0/x.txt"), u"\\tmp\\d\u00E9j\u00E0\\x.txt");
  // So the swap can't always be undone: windowsPath would turn this result into "a\b".
  EXPECT_EQ(win32::posixPath(u"a/b"), "a/b") << "a forward slash stays one";
}

}  // namespace
