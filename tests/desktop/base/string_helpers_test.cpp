// tests/desktop/base/string_helpers_test.cpp - splitting, replacing, escaping, file names and URL coding of texts.
#include "desktop/base/string_helpers.h"

#include "foundation/files/app_directories.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(SplitString, PiecesAndLimits) {
  struct Case {
    const char* text;
    char delimiter;
    int maxParts;
    Pieces expected;
  };
  const Case cases[] = {
      {"a\tb\tc", '\t', 0, {"a", "b", "c"}},
      {"a\tb\tc", '\t', 2, {"a", "b\tc"}},
      {"a\tb\tc", '\t', 3, {"a", "b", "c"}},
      {"a\tb\tc", '\t', 1, {"a\tb\tc"}},
      {"a\tb\tc", '\t', -1, {"a", "b", "c"}},
      {"a", ',', 2, {"a", ""}},
      {"a", ',', 0, {"a"}},
      {"a,,b", ',', 0, {"a", "", "b"}},
      {"a,", ',', 0, {"a"}},
      {",a", ',', 0, {"", "a"}},
      {"", ',', 0, {}},
      {"", ',', 1, {""}},
      {"a,b,", ',', 2, {"a", "b,"}},
      {"a,", ',', 2, {"a", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(splitString(c.text, c.delimiter, c.maxParts), c.expected)
        << "'" << c.text << "' maxParts " << c.maxParts;
  }
}

TEST(SplitString, IntoAppendsToWhatIsThere) {
  Pieces out{"x"};
  EXPECT_EQ(&splitStringInto("a b", ' ', out), &out);
  EXPECT_EQ(out, (Pieces{"x", "a", "b"}));
}

TEST(ReplaceAll, ReplacementsAreNotScannedAgain) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  const Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},
      {"abcabc", "bc", "", "aa"},
      {"aaaa", "aa", "a", "aa"},
      {"xyz", "q", "r", "xyz"},
      {"abc", "", "x", "abc"},  // an empty pattern changes nothing
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) {
    std::string s = c.text;
    replaceAll(s, c.from, c.to);
    EXPECT_EQ(s, c.expected) << c.text << ": " << c.from << " -> " << c.to;
  }
}

TEST(HtmlEscape, EntitiesLineBreaksAndDashes) {
  EXPECT_EQ(htmlEscape("a<b & c-d\n"), "a&lt;b &amp; c&ndash;d<br>");
  EXPECT_EQ(htmlEscape("x>y--"), "x&gt;y&ndash;&ndash;");
  EXPECT_EQ(htmlEscape("&amp;"), "&amp;amp;");
}

TEST(MakeSafeFileName, EveryUnsafeCharacterBecomesUnderscore) {
  EXPECT_EQ(makeSafeFileName("c:/x y*z"), "c__x_y_z");
  EXPECT_EQ(makeSafeFileName("a;b\\c"), "a_b_c");
  EXPECT_EQ(makeSafeFileName("plain-name.txt"), "plain-name.txt");
}

TEST(EnsureTrailingSlash, AddsOnlyAMissingSlash) {
  struct Case {
    const char* dir;
    const char* expected;
  };
  const Case cases[] = {{"", "/"}, {"/", "/"}, {"a/b", "a/b/"}, {"a/b/", "a/b/"}};
  for (const Case& c : cases) {
    std::string s = c.dir;
    EXPECT_EQ(&ensureTrailingSlash(s), &s);
    EXPECT_EQ(s, c.expected) << "'" << c.dir << "'";
  }
}

TEST(DocumentsPath, InsideTheDocumentsFolderOnlyWhenAsked) {
  EXPECT_EQ(documentsPath("scene.txt", false), "scene.txt");
  EXPECT_EQ(documentsPath("scene.txt", true), getDocumentsPath("scene.txt"));
  EXPECT_EQ(documentsPath("scene.txt", true), getDocumentsDirectory() + "/scene.txt");
}

TEST(UrlCoding, EncodeAndDecode) {
  EXPECT_EQ(urlEncode("a b-c"), "a%20b%2Dc");
  EXPECT_EQ(urlDecode("a%20b%2Dc"), "a b-c");
  EXPECT_EQ(urlEncode("Az09"), "Az09");
  EXPECT_EQ(urlEncode(std::string("\xff\x00/", 3)), "%FF%00%2F");
  EXPECT_EQ(urlDecode("%2d%2D"), "--");
  EXPECT_EQ(urlDecode("a+b"), "a+b");
}

TEST(UrlCoding, MalformedEscapesStayUnchanged) {
  for (const char* text : {"%zz%4", "%", "%4", "ab%", "%g1", "%1g", "100%"}) EXPECT_EQ(urlDecode(text), text);
  EXPECT_EQ(urlDecode("%41%"), "A%");
}

TEST(UrlCoding, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; b++) all += char(b);
  const std::string encoded = urlEncode(all);
  for (char c : encoded) EXPECT_TRUE(c == '%' || std::isalnum(static_cast<unsigned char>(c))) << int(c);
  EXPECT_EQ(urlDecode(encoded), all);
}

}  // namespace
