// tests/foundation/text/sstring_test.cpp - SString growth, direct writing, slicing, search and number texts.
#include "foundation/text/sstring.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <thread>
#include <vector>

TEST(SStringTest, EmptyFormsHaveNoBuffer) {
  EXPECT_FALSE(SString("").hasBuffer());
  EXPECT_FALSE(SString((const char*)nullptr).hasBuffer());
  EXPECT_FALSE(SString("abc", 0).hasBuffer());
  EXPECT_STREQ(SString().c_str(), "");
  SString x('x');
  EXPECT_EQ(x.getAllocated(), 2);
  EXPECT_EQ(x.len(), 1);
  SString zero('\0');
  EXPECT_EQ(zero.len(), 1);
}

TEST(SStringTest, GrowthIsExactThenByHalf) {
  SString s;
  s += "abc";
  EXPECT_EQ(s.getAllocated(), 4);
  s += "d";
  EXPECT_EQ(s.getAllocated(), 7);
  EXPECT_STREQ(s.c_str(), "abcd");
  SString copy(s);
  EXPECT_EQ(copy.c_str(), s.c_str());  // a copy shares the buffer
  copy += "e";
  EXPECT_EQ(copy.getAllocated(), 7);  // written, it takes a buffer of the same size
  EXPECT_STREQ(s.c_str(), "abcd");
}

// Every way of writing to a text that shares its buffer leaves the other holder's text alone.
TEST(SStringTest, AWriteToASharedTextChangesOnlyTheWriter) {
  struct Case {
    const char* name;
    void (*write)(SString&);
    const char* expected;
  };
  const Case cases[] = {
      {"append", [](SString& s) { s += "!"; }, "a\rbc!"},
      {"append of itself", [](SString& s) { s.append(s.c_str() + 1, 2); }, "a\rbc\rb"},
      {"copyFrom", [](SString& s) { s.copyFrom("xy"); }, "xy"},
      {"copyFrom of itself", [](SString& s) { s.copyFrom(s.c_str() + 2, 2); }, "bc"},
      {"copyFrom empty", [](SString& s) { s.copyFrom(nullptr); }, ""},
      {"assign", [](SString& s) { s = "q"; }, "q"},
      {"beginWrite", [](SString& s) { s.beginWrite()[0] = 'z'; }, "z\rbc"},
      {"endWrite", [](SString& s) { s.endWrite(1); }, "a"},
      {"beginAppend", [](SString& s) { memcpy(s.beginAppend(2), "yz", 2); s.endAppend(2); }, "a\rbcyz"},
      {"sprintf", [](SString& s) { s.sprintf("%d", 42); }, "42"},
      {"removeCR", [](SString& s) { s.removeCR(); }, "abc"},
      {"escapeC", [](SString& s) { s.escapeC(); }, "a\\rbc"},
      {"setKeyValue", [](SString& s) { s.setKeyValue(SString("k"), SString("v")); }, "a\rbc,k=v"},
  };
  for (const Case& c : cases) {
    SString original("a\rbc");
    SString copy(original);
    SString third = original;
    c.write(copy);
    EXPECT_STREQ(copy.c_str(), c.expected) << c.name;
    EXPECT_STREQ(original.c_str(), "a\rbc") << c.name;
    EXPECT_STREQ(third.c_str(), "a\rbc") << c.name;
    EXPECT_EQ(original.c_str(), third.c_str()) << c.name << ": the others still share";
    c.write(original);  // now with one other holder, then alone
    EXPECT_STREQ(original.c_str(), c.expected) << c.name;
    EXPECT_STREQ(third.c_str(), "a\rbc") << c.name;
    c.write(third);
    EXPECT_STREQ(third.c_str(), c.expected) << c.name;
  }
}

// The holders of one buffer, copied and dropped on several threads at once
// (each thread its own copies), leave it intact and free it once (ASan sees a
// double free or a leak).
TEST(SStringTest, SharedTextsAreCopiedAcrossThreads) {
  SString text("shared between threads");
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; t++)
    threads.emplace_back([&text, &wrong, t] {
      SString mine(text);  // copied here, on this thread
      for (int i = 0; i < 20000; i++) {
        SString copy(mine);
        SString other;
        other = copy;
        if (i % 100 == t) other += "x";
        if (copy != "shared between threads") wrong++;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_STREQ(text.c_str(), "shared between threads");
}

// Appending to one of two holders copies the text once; the appends after it
// grow that copy by half as usual.
TEST(SStringTest, AppendsAfterACopyStayLinear) {
  SString s("ab");
  SString kept(s);
  int reallocations = 0;
  const char* last = s.c_str();
  for (int i = 0; i < 10000; i++) {
    s += "x";
    if (s.c_str() != last) reallocations++;
    last = s.c_str();
  }
  EXPECT_EQ(s.len(), 10002);
  EXPECT_STREQ(kept.c_str(), "ab");
  EXPECT_LT(reallocations, 30);
}

TEST(SStringTest, AppendKeepsZeroBytes) {
  SString s("a");
  s.append("\0b", 2);
  EXPECT_EQ(s.len(), 3);
  EXPECT_EQ(memcmp(s.c_str(), "a\0b", 4), 0);
}

TEST(SStringTest, SelfAppendAndSelfAssignment) {
  SString s("ab");
  s += s;
  EXPECT_STREQ(s.c_str(), "abab");
  const SString& same = s;  // through a reference, as code meets it (the compiler warns on `s = s`)
  s = same;
  EXPECT_STREQ(s.c_str(), "abab");
  s.copyFrom(s.c_str() + 1, 2);
  EXPECT_STREQ(s.c_str(), "ba");
}

// Each append below outgrows the buffer, so the source moves while it is read.
TEST(SStringTest, AppendingAPieceOfItselfSurvivesGrowth) {
  SString s("abc");
  s += s.c_str();
  EXPECT_STREQ(s.c_str(), "abcabc");
  SString t("0123456789");
  t.append(t.c_str() + 7, 3);
  t.append(t.c_str() + 1, t.len() - 1);
  EXPECT_STREQ(t.c_str(), "0123456789789123456789789");
}

TEST(SStringTest, CopyFromEmptyKeepsBuffer) {
  SString s("hello");
  s.copyFrom(nullptr);
  EXPECT_TRUE(s.hasBuffer());
  EXPECT_EQ(s.len(), 0);
  EXPECT_STREQ(s.c_str(), "");
}

TEST(SStringTest, MoveLeavesSourceEmpty) {
  SString a("text");
  SString b(std::move(a));
  EXPECT_STREQ(b.c_str(), "text");
  EXPECT_FALSE(a.hasBuffer());
  EXPECT_EQ(a.len(), 0);
}

TEST(SStringTest, DirectWriteProtocol) {
  SString s;
  char* p = s.beginWrite(10);
  strcpy(p, "hello");
  s.endWrite();
  EXPECT_EQ(s.len(), 5);
  p = s.beginAppend(3);
  memcpy(p, "xyz", 3);
  s.endAppend(3);
  EXPECT_STREQ(s.c_str(), "helloxyz");
  p = s.beginAppend(5);
  strcpy(p, "!!");
  s.endAppend();
  EXPECT_STREQ(s.c_str(), "helloxyz!!");
}

TEST(SStringTest, EndWriteBeyondBufferIsClampedAndCritical) {
  LogCapture log;
  SString s;
  s.beginWrite(5);
  int allocated = s.getAllocated();
  s.endWrite(allocated);
  EXPECT_EQ(s.len(), allocated - 1);
  EXPECT_EQ(log.text(), "[CRITICAL] SString.endWrite: newlength >= allocated");

  SString none;
  none.endWrite(3);  // no buffer: only the message
  EXPECT_EQ(none.len(), 0);
}

TEST(SStringTest, Substr) {
  struct Case { int pos, n; const char* expected; bool buffer; };
  const Case cases[] = {
      {-2, 5, "abc", true}, {4, 10, "ef", true}, {6, 1, "", false},
      {0, 1 << 30, "abcdef", true}, {-10, 3, "", false}, {2, 0, "", false},
  };
  SString s("abcdef");
  for (const Case& c : cases) {
    SString r = s.substr(c.pos, c.n);
    EXPECT_STREQ(r.c_str(), c.expected) << c.pos << "," << c.n;
    EXPECT_EQ(r.hasBuffer(), c.buffer) << c.pos << "," << c.n;
  }
}

TEST(SStringTest, CompareAndSearch) {
  SString s("abcabc");
  EXPECT_TRUE(s == SString("abcabc"));
  EXPECT_FALSE(s == SString("abcab"));
  EXPECT_TRUE(SString() == SString(""));
  EXPECT_EQ(SString("abc").indexOf('x', 0), -1);
  EXPECT_EQ(s.indexOf('c', 3), 5);
  EXPECT_EQ(s.indexOf("bc", 2), 4);
  EXPECT_EQ(s.indexOf(SString("ca")), 2);
  EXPECT_EQ(s.indexOf('a', 6), -1);
  EXPECT_TRUE(s.startsWith(""));
  EXPECT_TRUE(s.startsWith("abca"));
  EXPECT_FALSE(SString("ab").startsWith("abc"));
}

TEST(SStringTest, ConcatenationReservesBothAndTerminator) {
  SString r = SString("ab") + SString("cd");
  EXPECT_STREQ(r.c_str(), "abcd");
  EXPECT_EQ(r.getAllocated(), 6);
}

TEST(SStringTest, HashIsFnv1a) {
  EXPECT_EQ(SString().hash(), 0x811c9dc5u);
  EXPECT_EQ(SString("a").hash(), 0xe40c292cu);
  EXPECT_EQ(SString("foobar").hash(), 0xbf9cf968u);
}

TEST(SStringTest, ValueOfDouble) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {1.0, "1.0"}, {0.5, "0.5"}, {1e20, "1e+20"}, {1e17, "100000000000000000.0"},
      {1.5e-5, "1.5e-5"}, {-0.0, "-0.0"}, {0.3, "0.3"}, {3.0, "3.0"}, {1e-5, "1e-5"},
      {123456789012345680000.0, "1.2345678901234568e+20"},
      {std::numeric_limits<double>::infinity(), "Inf.0"},
      {-std::numeric_limits<double>::infinity(), "-Inf.0"},
  };
  for (const Case& c : cases) EXPECT_STREQ(SString::valueOf(c.value).c_str(), c.text);
  EXPECT_STREQ(SString::valueOf(-42).c_str(), "-42");
}

// Ints are formatted without the C formatter: same text and same 31-byte buffer as sprintf("%d").
TEST(SStringTest, ValueOfIntMatchesSprintf) {
  for (int value : {0, 7, -1, 10, -42, 999, 123456789, INT_MAX, INT_MIN}) {
    SString expected;
    expected.sprintf("%d", value);
    SString text = SString::valueOf(value);
    EXPECT_STREQ(text.c_str(), expected.c_str());
    EXPECT_EQ(text.len(), expected.len());
    EXPECT_EQ(text.getAllocated(), expected.getAllocated());
  }
}

TEST(SStringTest, SprintfGrowsToFit) {
  std::string hundred(100, 'q');
  SString s;
  s.sprintf("%s", hundred.c_str());
  EXPECT_EQ(s.len(), 100);
  EXPECT_EQ(std::string(s.c_str()), hundred);
  s.sprintf("%d-%d", 1, 2);
  EXPECT_STREQ(s.c_str(), "1-2");
}

// Sizes past the 32-bit limit are refused before anything is allocated or written.
TEST(SStringTest, ImpossibleSizesAreLoggedAndLeaveTheTextAlone) {
  SString s("abc");
  LogCapture log;
  s.reserve(1610612736);  // grows by half beyond INT32_MAX
  s.append("x", INT32_MAX - 2);
  s += s;
  EXPECT_STREQ(s.c_str(), "abcabc");
  EXPECT_TRUE(log.has("SString", "reserve", LOG_ERROR, "Impossible size")) << log.text();
  EXPECT_TRUE(log.has("SString", "append", LOG_ERROR, "Impossible size")) << log.text();
  EXPECT_EQ(log.getStoredCount(), 2);
}

TEST(SStringTest, SprintfGivesUpOnAFormatterThatKeepsFailing) {
  SString s("keep");
  LogCapture log;
  // A wide character the "C" locale cannot encode: every attempt reports an error.
  s.sprintf("abc%ls", L"\u00e9");
  EXPECT_STREQ(s.c_str(), "keep");
  EXPECT_TRUE(log.has("SString", "sprintf", LOG_ERROR, "Formatting failed")) << log.text();
}
