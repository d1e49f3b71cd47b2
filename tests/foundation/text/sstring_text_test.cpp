// tests/foundation/text/sstring_text_test.cpp - SString text helpers: tokens, key=value lists, escaping, eof lines, files.
#include "foundation/text/sstring.h"

// Before the VirtFILE headers: their fflush(VirtFILE*) makes gtest's fflush(nullptr) ambiguous.
#include <gtest/gtest.h>

#include "foundation/text/descramble.h"
#include "foundation/log/log.h"
#include "foundation/log/logger_to_memory.h"
#include "foundation/files/stdio_file_system.h"
#include "foundation/files/string_file.h"
#include "foundation/files/virt_file_system.h"
#include "tests/foundation/temp_dir.h"

#include <cstring>
#include <string>

namespace {

// The tokens of text, each in brackets, so empty tokens show.
std::string tokensOf(const char* text) {
  SString s(text), token;
  std::string out;
  // getNextToken moves pos past the token and its separator and returns false at the end of the
  // text, so the loop needs no step of its own.
  for (int pos = 0; s.getNextToken(pos, token, ',');) out += std::string("[") + token.c_str() + "]";
  return out;
}

// The length is passed along, so bytes after an embedded zero take part in the comparison too.
std::string str(const SString& s) { return std::string(s.c_str(), s.len()); }

}  // namespace

// A separator with nothing after it adds no token: "a," gives [a]. One with nothing before it
// does: ",a" gives an empty token and then [a].
TEST(SStringTextTest, TokensKeepEmptyOnesButNoTrailingOne) {
  struct Case { const char* text; const char* tokens; };
  const Case cases[] = {
      {"", ""},
      {"a,,b", "[a][][b]"},
      {"a,", "[a]"},
      {",a", "[][a]"},
      {"abc", "[abc]"},
  };
  for (const Case& c : cases) EXPECT_EQ(tokensOf(c.text), c.tokens) << c.text;

  // The position starts at the end of the text and the token starts non-empty, so this shows that
  // a failed call empties the token instead of leaving "old" in it.
  SString s("ab"), token("old");
  int pos = 2;
  EXPECT_FALSE(s.getNextToken(pos, token, ','));
  EXPECT_EQ(token.len(), 0);
  EXPECT_TRUE(token.hasBuffer()) << "the token keeps its buffer at the end";
}

TEST(SStringTextTest, SetKeyValueEditsTheList) {
  struct Case { const char* text; const char* key; const char* value; const char* result; };
  // A present key gets its new value in place, and a new one goes to the end. An empty value
  // removes the entry together with one comma, whether it stands first, in the middle or last:
  // "a=1,b=2,c=3" without b is "a=1,c=3". Removing an absent key changes nothing.
  const Case cases[] = {
      {"a=1", "b", "2", "a=1,b=2"},
      {"", "b", "2", "b=2"},
      {"a=1,b=2", "a", "", "b=2"},
      {"a=1,b=2", "b", "", "a=1"},
      {"a=1,b=2,c=3", "b", "", "a=1,c=3"},
      {"a=1", "a", "", ""},
      {"a=1,b=2", "a", "xyz", "a=xyz,b=2"},
      {"a=long,b=2", "a", "x", "a=x,b=2"},
      {"a=1,b=2", "c", "", "a=1,b=2"},
      {"ab=1", "a", "2", "ab=1,a=2"},  // a key is not matched by a longer one
      {"xa=1", "a", "2", "xa=1,a=2"},  // nor inside another entry
  };
  for (const Case& c : cases) {
    SString s(c.text);
    s.setKeyValue(c.key, c.value);
    EXPECT_EQ(str(s), c.result) << c.text << " / " << c.key << "=" << c.value;
  }
}

TEST(SStringTextTest, FindAndGetKeyValue) {
  // The entry "ab" comes first so that a search matching only the first letter of a key would stop
  // there. The key "a" starts at offset 5, its value "22" at 7, and valueEnd is 9, the offset of
  // the comma just after the value.
  SString s("ab=1,a=22,c=");
  int valueEnd = -1;
  EXPECT_EQ(s.findKey("a", valueEnd), 5);
  EXPECT_EQ(valueEnd, 9);
  EXPECT_EQ(str(s.getKeyValue("a")), "22");
  EXPECT_EQ(str(s.getKeyValue("ab")), "1");
  EXPECT_EQ(str(s.getKeyValue("c")), "");
  EXPECT_EQ(s.findKey("d", valueEnd), -1);
  // The missing buffer marks an absent key; comparing the text alone could not tell it from "c=",
  // whose value is empty.
  EXPECT_FALSE(s.getKeyValue("d").hasBuffer());
}

TEST(SStringTextTest, EscapeCRoundTrips) {
  // Tab, line feed, carriage return, double quote and backslash each become two characters. The
  // backslash has to be among them, or decoding could not tell a real one from the start of an
  // escape. The returned flag tells whether the text changed, so "plain" gives false both ways.
  SString s("a\tb\nc\rd\"e\\f");
  EXPECT_TRUE(s.escapeC());
  EXPECT_EQ(str(s), "a\\tb\\nc\\rd\\\"e\\\\f");
  EXPECT_TRUE(s.unescapeC());
  EXPECT_EQ(str(s), "a\tb\nc\rd\"e\\f");

  SString plain("plain");
  EXPECT_FALSE(plain.escapeC());
  EXPECT_FALSE(plain.unescapeC());

  SString other("\\q\\\\");
  EXPECT_TRUE(other.unescapeC());
  EXPECT_EQ(str(other), "q\\");
}

// A zero byte inside the text: each encoding keeps the bytes after it and
// its decoding gives the whole text back.
TEST(SStringTextTest, EncodingsKeepTheBytesAfterAZeroByte) {
  using Step = bool (SString::*)();
  // Pointers to member functions let one loop run the four pairs. The field encodedTail is a piece
  // of the encoded form that comes from bytes behind the zero, so finding it proves that the
  // encoder did not stop there.
  struct Case { Step encode, decode; const char* name; const char* encodedTail; };
  const Case cases[] = {
      {&SString::escapeC, &SString::unescapeC, "escapeC", "\\n\\\"t"},
      {&SString::urlEncode, &SString::urlDecode, "urlEncode", "%0a%22t"},
      {&SString::quoteTilde, &SString::unquoteTilde, "quoteTilde", "\\~"},
      {&SString::quoteEof, &SString::unquoteEof, "quoteEof", "\\eof"},
  };
  // Eleven bytes: 'a', the zero, then nine more, among them something for each encoding to change:
  // a line feed and a quote, a '%', a '~' and a last line "eof".
  const char raw[] = "a\0%\n\"t~\neof";
  // The length is explicit because the text holds a zero byte; sizeof also counts the terminator
  // of the literal, hence the minus one.
  const SString text(raw, sizeof raw - 1);
  for (const Case& c : cases) {
    SString copy = text;
    EXPECT_TRUE((copy.*c.encode)()) << c.name;
    // The search runs over the stored length; a C string search would end at the zero byte.
    EXPECT_NE(std::string(copy.c_str(), copy.len()).find(c.encodedTail), std::string::npos) << c.name;
    EXPECT_TRUE((copy.*c.decode)()) << c.name;
    EXPECT_EQ(std::string(copy.c_str(), copy.len()), std::string(raw, sizeof raw - 1)) << c.name;
  }
}

TEST(SStringTextTest, UnescapeCKeepsATrailingBackslash) {
  // A backslash with nothing after it is no escape and stays, so nothing changes and the result is
  // false. In the mixed text the leading \n is decoded, which makes the result true although the
  // last backslash stays as well.
  SString lone("ab\\");
  EXPECT_FALSE(lone.unescapeC());
  EXPECT_EQ(str(lone), "ab\\");
  SString mixed("\\n\\");
  EXPECT_TRUE(mixed.unescapeC());
  EXPECT_EQ(str(mixed), "\n\\");
}

TEST(SStringTextTest, TildeQuoting) {
  SString s("a~b~");
  EXPECT_TRUE(s.quoteTilde());
  EXPECT_EQ(str(s), "a\\~b\\~");
  EXPECT_TRUE(s.unquoteTilde());
  EXPECT_EQ(str(s), "a~b~");
  // The first call has taken off both backslashes, so no quoted tilde is left and the text does
  // not change.
  EXPECT_FALSE(s.unquoteTilde());

  SString escaped("x\\\\~\\n");  // an escaped backslash before '~' is not a tilde quote
  EXPECT_FALSE(escaped.unquoteTilde());
  EXPECT_EQ(str(escaped), "x\\\\~\\n");
}

TEST(SStringTextTest, RemoveCRAndTrim) {
  // Both carriage returns go, the one before a line feed and the one that ends the text, so
  // removal does not depend on a following line feed.
  SString s("a\r\nb\r");
  EXPECT_TRUE(s.removeCR());
  EXPECT_EQ(str(s), "a\nb");
  EXPECT_FALSE(s.removeCR());
  EXPECT_FALSE(SString().removeCR());

  // The control character 0x01 counts as a blank along with space, tab and line feed. The blank
  // between "ab" and "c" stays, as trimming works on the ends alone.
  EXPECT_EQ(str(SString(" \t\x01 ab c\n ").trim()), "ab c");
  EXPECT_EQ(str(SString("abc").trim()), "abc");
  EXPECT_EQ(str(SString(" \n").trim()), "");
  // Where char is signed, 0xE9 is negative, and a plain comparison with ' ' would take it for a
  // control character and trim it.
  EXPECT_EQ(str(SString("\xe9x\xe9").trim()), "\xe9x\xe9") << "bytes above 127 are not blanks";
}

TEST(SStringTextTest, ContainsAnyOfAndSkipQuotedText) {
  EXPECT_TRUE(strContainsAnyOf("hello", "xyo"));
  EXPECT_FALSE(strContainsAnyOf("hello", "xyz"));
  EXPECT_FALSE(strContainsAnyOf("hello", ""));

  // In memory this is ab\"c"rest, with the backslash at 2, the escaped quote at 3 and the closing
  // quote at 5. The result points at the closing quote itself, not behind it.
  const char* text = "ab\\\"c\"rest";
  EXPECT_EQ(skipQuotedText(text, nullptr), text + 5) << "an escaped quote does not close";
  // The limit lies between the backslash and the quote it escapes. Stepping over the pair as a
  // whole would land on 4, beyond the limit.
  EXPECT_EQ(skipQuotedText(text, text + 3), text + 3) << "the limit stops the scan";
  const char* open = "ab";
  EXPECT_EQ(skipQuotedText(open, nullptr), open + 2);
  // Here the backslash is followed by the terminator; skipping two characters at once would leave
  // the string. The result is offset 2, the terminator.
  const char* backslashLast = "a\\";
  EXPECT_EQ(skipQuotedText(backslashLast, nullptr), backslashLast + 2) << "never skips the terminator";
}

TEST(SStringTextTest, QuoteForMessageShortensAndEscapes) {
  EXPECT_EQ(str(SString::quoteForMessage("a\"b", 30, true, "\"", "\"")), "\"a\\\"b\"");
  // A text exactly as long as the limit is not shortened.
  EXPECT_EQ(str(SString::quoteForMessage("0123456789", 10, true, "", "")), "0123456789");
  // The limit counts the characters kept, not the dots or the surrounding marks. Of five, two come
  // from the start and three from the end, so an odd limit favours the end.
  EXPECT_EQ(str(SString::quoteForMessage("0123456789", 5, false, "<", ">")), "<01...789>");
  // The cut is made on the raw text and escaping follows: limit 4 keeps "01" and "9" with the line
  // feed, which then shows as two characters. The length in the note is the raw one too, ten
  // digits and a line feed.
  EXPECT_EQ(str(SString::quoteForMessage("0123456789\n", 4, true, "", "")), "01...9\\n (length 11)");
}

TEST(SStringTextTest, SanitizeWithWarningLogsOnlyAChange) {
  LoggerToMemory log(LOGGER_ENABLE | MEMORY_KEEP_ALL);
  EXPECT_EQ(str(SString::sanitizeWithWarning("name", "Obj", "load", "Invalid property name")), "name");
  EXPECT_EQ(log.getInfoCount(), 0);

  // The blank inside the name stays; only the ends are trimmed. The warning shows the text before
  // and after, so the reader can see what was adjusted.
  EXPECT_EQ(str(SString::sanitizeWithWarning(" na me ", "Obj", "load", "Invalid property name")), "na me");
  EXPECT_EQ(log.getWarningCount(), 1);
  EXPECT_EQ(log.getErrorCount(), 0);
  EXPECT_EQ(str(log.getMessages()), "[WARN] Obj.load: Invalid property name: \" na me \" (adjusted to \"na me\")");

  // A function passed as the last argument takes the place of the default trimming. It changes
  // "x", which trimming would leave alone, so the warning has to appear.
  auto upper = [](const SString& s) { return SString(s.len() ? "UP" : ""); };
  // The "% o" in this message is a valid printf conversion, so using the message as a format would
  // garble it and read an argument that does not match.
  EXPECT_EQ(str(SString::sanitizeWithWarning("x", "Obj", "load", "100% odd", upper)), "UP");
  EXPECT_NE(str(log.getMessages()).find("100% odd: \"x\" (adjusted to \"UP\")"), std::string::npos)
      << "the message is shown as text, not used as a format";
}

TEST(SStringTextTest, UrlEncodeAndDecode) {
  struct Case { const char* plain; const char* encoded; };
  // Letters, digits and the marks '-', '_', '.' and '~' stay as they are. A space becomes %20
  // rather than '+', a byte above 127 is encoded by its value, and the hex digits come out in
  // lower case.
  const Case cases[] = {
      {"a b~", "a%20b~"},
      {"\xc3", "%c3"},
      {"A-z_0.9", "A-z_0.9"},
      {"+/%", "%2b%2f%25"},
  };
  for (const Case& c : cases) {
    SString s(c.plain);
    // The flag has to agree with whether the text changed, so the expected value is derived from
    // the two columns instead of having one of its own.
    EXPECT_EQ(s.urlEncode(), strcmp(c.plain, c.encoded) != 0) << c.plain;
    EXPECT_EQ(str(s), c.encoded);
    SString back(c.encoded);
    EXPECT_EQ(back.urlDecode(), strcmp(c.plain, c.encoded) != 0) << c.encoded;
    EXPECT_EQ(str(back), c.plain);
  }

  struct Decode { const char* in; const char* out; bool changed; };
  // A sequence is '%' and two characters. In "%4g!" both are consumed, but only the 4 counts,
  // which leaves byte 4 and then '!'. In "a%4" just one character follows the '%', so nothing is
  // decoded.
  const Decode decodes[] = {
      {"%41%7e", "A~", true},
      {"%7E+", "~+", true},   // '+' stays
      {"%4g!", "\x04!", true},  // only leading hex digits count
      {"a%4", "a%4", false},   // incomplete sequences stay as they are
      {"%", "%", false},
  };
  for (const Decode& d : decodes) {
    SString s(d.in);
    EXPECT_EQ(s.urlDecode(), d.changed) << d.in;
    EXPECT_EQ(str(s), d.out) << d.in;
  }
}

// Collects the log during each test, because unquoteEof reports a bare "eof" line with a warning;
// a test can then ask for exactly one warning or for silence.
class SStringEofTest : public ::testing::Test {
 protected:
  LoggerToMemory log{LOGGER_ENABLE | MEMORY_KEEP_ALL};
};

TEST_F(SStringEofTest, QuoteEofQuotesOnlyWholeEofLines) {
  struct Case { const char* in; const char* out; };
  // A line is quoted if it consists of "eof" after any number of backslashes, and it gets one
  // more. Lines already starting with a backslash need this as well, or unquoting would turn an
  // original "\eof" into "eof". Other text before or after the word, as in "a\eof" or "eofx",
  // keeps the line out.
  const Case cases[] = {
      {"x\neof\n\\eof", "x\n\\eof\n\\\\eof"},
      {"eof", "\\eof"},
      {"File.eof()\neof\n", "File.eof()\n\\eof\n"},
      {"eofx\nthereof\na\\eof\n", "eofx\nthereof\na\\eof\n"},
  };
  for (const Case& c : cases) {
    SString s(c.in);
    EXPECT_EQ(s.quoteEof(), strcmp(c.in, c.out) != 0) << c.in;
    EXPECT_EQ(str(s), c.out) << c.in;
  }
}

TEST_F(SStringEofTest, QuoteThenUnquoteRoundTripsSilently) {
  // The marker lines start with zero to three backslashes. Quoting adds one and unquoting takes
  // one away, so the depth comes back the same.
  const char* texts[] = {"eof\n\\eof\n\\\\eof", "a\neof", "no marker", "\\\\\\eof\nx"};
  for (const char* text : texts) {
    SString s(text);
    s.quoteEof();
    s.unquoteEof();
    EXPECT_EQ(str(s), text);
  }
  // A marker line that quoting missed would still be bare when unquoteEof meets it and would leave
  // a warning here.
  EXPECT_EQ(log.getInfoCount(), 0) << str(log.getMessages());
}

TEST_F(SStringEofTest, UnquoteEofStopsAtABareLine) {
  // The first line loses its backslash, the bare second line ends the work, and the third keeps
  // its backslash. The result is still true because the first line changed.
  SString s("\\eof\neof\n\\eof");
  EXPECT_TRUE(s.unquoteEof());
  EXPECT_EQ(str(s), "eof\neof\n\\eof");
  EXPECT_EQ(log.getWarningCount(), 1);
  EXPECT_EQ(log.getErrorCount(), 0);
  EXPECT_EQ(str(log.getMessages()), "[WARN] String.unquoteEof: Unexpected bare \"eof\" line");

  // With the bare line in front, the scan stops before it changes anything, so the result is
  // false.
  SString bareFirst("eof\n\\eof");
  EXPECT_FALSE(bareFirst.unquoteEof());
  EXPECT_EQ(str(bareFirst), "eof\n\\eof");
}

TEST(SStringTextTest, UIDStrings) {
  EXPECT_EQ(str(SString::formatUIDString('g', 12)), "g12");
  EXPECT_EQ(str(SString::formatUIDString('c', 18446744073709551615ull)), "c18446744073709551615");

  struct Case { const char* text; bool ok; uint64_t number; };
  // The whole text after the letter must be decimal digits that fit in 64 bits. "g-1" is worth a
  // row because strtoull alone accepts a minus sign and wraps the value to the largest number.
  const Case cases[] = {
      {"g12", true, 12},
      {"g0", true, 0},
      {"g18446744073709551615", true, 18446744073709551615ull},
      {"g18446744073709551616", false, 0},  // beyond 64 bits
      {"g12x", false, 0},
      {"g", false, 0},
      {"gx1", false, 0},
      {"h12", false, 0},
      {"g-1", false, 0},
      {"", false, 0},
  };
  LoggerToMemory log(LOGGER_ENABLE | MEMORY_KEEP_ALL);
  for (const Case& c : cases) {
    // The start value 77 appears in no row, so it shows that a failed parse leaves the caller's
    // number untouched.
    uint64_t number = 77;
    EXPECT_EQ(SString::parseUIDString(c.text, 'g', number, false), c.ok) << c.text;
    EXPECT_EQ(number, c.ok ? c.number : 77) << c.text;
  }
  EXPECT_EQ(log.getInfoCount(), 0);

  uint64_t number = 0;
  // The last argument turns on the error message; the loop above passed false and had to stay
  // silent.
  EXPECT_FALSE(SString::parseUIDString("h12", 'g', number, true));
  EXPECT_EQ(log.getErrorCount(), 1);
  EXPECT_EQ(str(log.getMessages()), "[ERROR] SString.parseUIDString: Invalid uid: 'h12'");
  // On an empty text a zero letter would equal the terminator, and a parser that accepted this
  // match would go on to the byte behind it.
  EXPECT_FALSE(SString::parseUIDString("", '\0', number, false)) << "a zero letter never reads past the text";
}

TEST(SStringTextTest, Wildcards) {
  struct Case { const char* text; const char* pattern; bool match; };
  // The first '*' splits the pattern into a prefix and a suffix, and the text has to start with
  // one and end with the other. In "a*b*" the suffix is therefore the literal "b*", which "ab*"
  // ends with and "a*b" does not. An empty text is matched by the empty pattern but not by a lone
  // '*'.
  const Case cases[] = {
      {"a.gen", "*.gen", true},
      {"", "*.gen", false},
      {"", "*", false},
      {"x", "*", true},
      {"", "", true},
      {"a", "", false},
      {"abc", "abc", true},
      {"abcd", "abc", false},
      {"aba", "ab*ba", true},  // prefix and suffix may overlap
      {"abxba", "ab*ba", true},
      {"abxb", "ab*ba", false},
      {"a*b", "a*b*", false},  // only the first '*' is special
      {"ab*", "a*b*", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SString(c.text).matchesWildcard(c.pattern), c.match) << c.text << " ~ " << c.pattern;

  EXPECT_TRUE(SString("").matchesWildcardList(""));
  EXPECT_FALSE(SString("a").matchesWildcardList(""));
  // The patterns are separated by commas and one match is enough: "b.gen" fails "*.expt" but fits
  // "b*".
  EXPECT_TRUE(SString("b.gen").matchesWildcardList("*.expt,b*"));
  EXPECT_TRUE(SString("x.expt").matchesWildcardList("*.expt,b*"));
  EXPECT_FALSE(SString("x.gen").matchesWildcardList("*.expt,b*"));
}

TEST(SStringTextTest, LoadLinesInChunks) {
  std::string longLine(250, 'x');
  longLine[0] = 'A';
  // Index 98 holds the 99th character, the last one that fgets puts into a 100-byte buffer.
  longLine[98] = '\r';  // a CR that ends a chunk is dropped like a line end
  // The last line has no line feed, and it must still be returned as a line before the end of the
  // file is reported.
  std::string text = "ab\r\ncd\n" + longLine + "\nlast";
  StringFILE file(text);
  // The old content shows that a read replaces the line instead of appending to it, and that the
  // failed read at the end empties it.
  SString line("stale");
  std::string expectedLong = longLine.substr(0, 98) + longLine.substr(99);
  const char* expected[] = {"ab", "cd", expectedLong.c_str(), "last"};
  for (const char* e : expected) {
    // A failed read ends the test here, since the lines after it would be compared out of step.
    ASSERT_TRUE(loadSStringLine(&file, line));
    EXPECT_EQ(str(line), e);
  }
  EXPECT_FALSE(loadSStringLine(&file, line));
  EXPECT_EQ(line.len(), 0);
}

TEST(SStringTextTest, LoadWholeFileAppends) {
  std::string content(3000, 'z');
  content += "\r\nend\r\n";
  std::string withoutCR(3000, 'z');
  withoutCR += "\nend\n";
  {
    StringFILE file(content);
    // The text already present has to stay in front, as this function appends, unlike
    // loadSStringLine.
    SString text("head:");
    loadSStringFromVirtFILE(&file, text);
    EXPECT_EQ(str(text), "head:" + content);
  }
  {
    StringFILE file(content);
    SString text;
    // The third argument removes the carriage returns, which the call above kept.
    loadSStringFromVirtFILE(&file, text, true);
    EXPECT_EQ(str(text), withoutCR);
  }
}

// Disk files through the operating system's file system, restoring whatever was installed.
class SStringLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installed file system must be saved before the next line replaces it, or TearDown would
    // have nothing to put back.
    previous = VirtFILE::vfs;
    VirtFILE::selectFileSystem(&disk);
  }
  // Runs before the members are destroyed, so the global pointer no longer refers to disk when
  // disk goes away.
  void TearDown() override { VirtFILE::selectFileSystem(previous); }

  StdioFileSystem disk;
  VirtFileSystem* previous = nullptr;
  TempDir dir;
};

TEST_F(SStringLoadTest, LoadSStringFromPath) {
  std::string path = dir.write("f.txt", "one\r\ntwo");
  SString text;
  EXPECT_TRUE(loadSString(path.c_str(), text, nullptr, nullptr, true));
  EXPECT_EQ(str(text), "one\ntwo");

  // Created after the successful load, so it collects messages from the failed loads alone.
  LoggerToMemory log(LOGGER_ENABLE | MEMORY_KEEP_ALL);
  std::string missing = dir / "missing.txt";
  EXPECT_FALSE(loadSString(missing.c_str(), text));
  EXPECT_EQ(log.getInfoCount(), 0) << "silent without an object name";
  EXPECT_FALSE(loadSString(missing.c_str(), text, "Loader"));
  EXPECT_EQ(str(log.getMessages()), "[WARN] Loader.loadSString: Can't open file \"" + missing + "\"");
  // A custom message is a format whose %s receives the path.
  EXPECT_FALSE(loadSString(missing.c_str(), text, "Loader", "no %s here"));
  EXPECT_NE(str(log.getMessages()).find("[WARN] Loader.loadSString: no " + missing + " here"), std::string::npos);
  // Three loads failed, but the first had no object name and logged nothing.
  EXPECT_EQ(log.getWarningCount(), 2);
}

TEST(SStringTextTest, ScrambledTextsReadBack) {
  const char plain[] = "Zylotica";
  // With nine bytes to store, the indexes run from 125 to 133.
  const unsigned offset = 125;  // the table index wraps inside the text
  unsigned char stored[sizeof plain];
  // The loop covers the terminator too, since the reader is given no length and has to find the
  // end in the descrambled bytes.
  for (unsigned i = 0; i < sizeof plain; i++) {
    char c = plain[i];
    // Applying descrambleText to plain text yields the stored form, so the test relies on the
    // operation being its own inverse. Each character is handled alone with the index i + offset,
    // the one it has when the text is read back as a whole.
    descrambleText(&c, 1, i + offset);
    stored[i] = (unsigned char)c;
  }
  EXPECT_EQ(str(sstringFromScrambled(stored, offset)), plain);
}
