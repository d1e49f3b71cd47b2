// tests/script/classes/string_object_test.cpp - tests of StringObject, the script class String: a stateless library of text functions.
#include "script/classes/string_object.h"

#include "foundation/value/error_object.h"
#include "script/value_serializer.h"
#include "tests/foundation/param/param_call.h"
#include "tests/script/script_values.h"
#include "tests/test_support.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Calls the text functions by name on one StringObject, as scripts reach them. That object can
// serve all calls of a test because no call depends on an earlier one.
class StringTest : public ScriptValuesTest {
 protected:
  // The serialized text of a call's result, so Vectors compare as text.
  SString text(const char* id, std::initializer_list<ExtValue> arguments) {
    // Serialization puts quotes around texts inside a Vector, so an empty text shows as "" and a
    // list of one text differs from the text itself.
    return ValueSerializer::serialize(call(strings, id, arguments), ValueSerializer::Serialization);
  }
  ExtValue s(const char* text) { return ExtValue(text); }
  ExtValue i(int value) { return ExtValue(value); }

  StringObject strings;
};

TEST_F(StringTest, TableShape) {
  EXPECT_STREQ(strings.getName(), "String");
  EXPECT_EQ(strings.getPropCount(), 31);
  // The lookup by name covers just the counted members, so it answers -1 for "ESC".
  EXPECT_EQ(strings.findId("ESC"), -1);  // kept beyond the member count
  EXPECT_EQ(strings.getStringById("SERIALIZATION_PREFIX"), "@Serialized:");
  EXPECT_EQ(strings.setStringById("SERIALIZATION_PREFIX", "x"), PSET_READONLY);
}

TEST_F(StringTest, Substrings) {
  // Two rows share the name "substr", and a call by name reaches the first. The row taking just a
  // text and a start is therefore found by its type string, so that callRow can run it directly.
  int substrToEnd = -1;
  for (int k = 0; k < strings.getPropCount(); k++)
    if (!strcmp(strings.getId(k), "substr") && !strcmp(strings.getType(k), "p s(s,d first character)")) substrToEnd = k;
  // Stops the test if no row matched, as -1 is not a row that callRow could use.
  ASSERT_GE(substrToEnd, 0);
  struct Case {
    ExtValue result;
    const char* expected;
  };
  // Positions before the text use up length: start -2 with length 4 covers -2 to 1, and only 0 and
  // 1 exist, giving "ab". The extreme integers check that start plus length does not overflow.
  // Replacing goes from left to right without overlap, so "aaa" with "aa" to "b" gives "ba", and
  // an empty search text changes nothing. Changing case leaves the byte 0xe9 alone, and codes 0
  // and 256 give an empty text.
  const Case cases[] = {
      {call(strings, "substr", {s("abcdef"), i(3), i(2)}), "de"},
      {callRow(strings, substrToEnd, {s("abcdef"), i(3)}), "def"},
      {call(strings, "substr", {s("abcdef"), i(3)}), "def"},  // scripts reach the first row with two too
      {callRow(strings, substrToEnd, {i(12345), i(3)}), "45"},  // a number is used through its text
      {call(strings, "left", {s("abcdef"), i(3)}), "abc"},
      {call(strings, "right", {s("abcdef"), i(3)}), "def"},
      {call(strings, "right", {s("abc"), i(10)}), "abc"},
      {call(strings, "right", {s("abc"), i(-2147483647 - 1)}), ""},
      {call(strings, "substr", {s("abcdef"), i(-2), i(4)}), "ab"},
      {call(strings, "substr", {s("abcdef"), i(-2147483647 - 1), i(-5)}), ""},
      {call(strings, "substr", {s("abcdef"), i(2147483647), i(2147483647)}), ""},
      {call(strings, "replace", {s("abcdef"), s("cd"), s("X")}), "abXef"},
      {call(strings, "replace", {s("abcdef"), s(""), s("X")}), "abcdef"},
      {call(strings, "replace", {s("aaa"), s("aa"), s("b")}), "ba"},
      {call(strings, "trim", {s(" \t x y \n")}), "x y"},
      {call(strings, "toUpper", {s("aZ1\xe9")}), "AZ1\xe9"},
      {call(strings, "toLower", {s("aZ1")}), "az1"},
      {call(strings, "char", {i(65)}), "A"},
      {call(strings, "char", {i(0)}), ""},
      {call(strings, "char", {i(256)}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.getString(), c.expected);
}

TEST_F(StringTest, Searches) {
  struct Case {
    ExtValue result;
    int expected;
  };
  // A negative start finds nothing instead of counting as 0. An ending longer than the text does
  // not match, while an empty one does. The code of byte 0xff is -1 because bytes are read as
  // signed, and hashes are signed too: 0xe40c292c is above the largest int, hence the cast.
  const Case cases[] = {
      {call(strings, "len", {s("abcdef")}), 6},
      {call(strings, "indexOf", {s("abcdef"), s("cd")}), 2},
      {call(strings, "indexOf", {s("abcdef"), s("dc")}), -1},
      {call(strings, "indexOfStart", {s("abcdef"), s("cd"), i(1)}), 2},
      {call(strings, "indexOfStart", {s("abcdef"), s("cd"), i(3)}), -1},
      {call(strings, "indexOfStart", {s("abcdef"), s("cd"), i(-5)}), -1},
      {call(strings, "startsWith", {s("abcdef"), s("abc")}), 1},
      {call(strings, "startsWith", {s("ab"), s("abc")}), 0},
      {call(strings, "endsWith", {s("abcdef"), s("def")}), 1},
      {call(strings, "endsWith", {s("ef"), s("def")}), 0},
      {call(strings, "endsWith", {s("abc"), s("")}), 1},
      {call(strings, "code", {s("")}), 0},
      {call(strings, "code", {s("A")}), 65},
      {call(strings, "code", {s("\xff")}), -1},
      {call(strings, "hash", {s("")}), -2128831035},
      {call(strings, "hash", {s("a")}), static_cast<int32_t>(0xe40c292cu)},
  };
  for (const Case& c : cases) {
    // Yes-or-no answers such as startsWith come back as the integers 1 and 0, so the type is
    // checked as well as the value.
    EXPECT_EQ(c.result.getType(), TypeInt);
    EXPECT_EQ(c.result.getInt(), c.expected) << c.result.getString().c_str();
  }
}

TEST_F(StringTest, Split) {
  struct Case {
    const char* id;
    const char* text;
    const char* separator;
    const char* expected;
  };
  // With split each separator cuts, so the three dashes after word1 leave two empty texts. With
  // split2 a run of separators counts as one cut, yet a run at either end still leaves one empty
  // text there: "--a--" gives "", "a", "". An empty separator returns the whole text as a single
  // element.
  const Case cases[] = {
      {"split", "word1---word2-word3", "-", "[\"word1\",\"\",\"\",\"word2\",\"word3\"]"},
      {"split2", "word1---word2-word3", "-", "[\"word1\",\"word2\",\"word3\"]"},
      {"split2", "a-", "-", "[\"a\",\"\"]"},
      {"split2", "-a", "-", "[\"\",\"a\"]"},
      {"split2", "--a--", "-", "[\"\",\"a\",\"\"]"},
      {"split", "a::b", "::", "[\"a\",\"b\"]"},
      {"split", "abc", "", "[\"abc\"]"},
      {"split", "", "-", "[\"\"]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(c.id, {s(c.text), s(c.separator)}), c.expected) << c.id << " " << c.text;
  // A null text gives null, unlike an empty text, which gives a Vector holding one empty text.
  EXPECT_TRUE(call(strings, "split", {ExtValue(), s("-")}).isNull());
}

TEST_F(StringTest, Parsing) {
  LogCapture log;
  // Parsing is strict: "12.5" is not cut down to 12 but gives 0 and logs an error.
  ExtValue bad = call(strings, "parseInt", {s("12.5")});
  EXPECT_EQ(bad, ExtValue(0));
  EXPECT_EQ(log.text(), "[ERROR] ExtValue.parseInt: Could not parse '12.5' (strict)");
  EXPECT_EQ(call(strings, "parseInt", {s("-12")}), ExtValue(-12));
  EXPECT_EQ(call(strings, "parseFloat", {s("2.5")}), ExtValue(2.5));
  // The result is a float even when the text looks like an integer.
  EXPECT_EQ(call(strings, "parseFloat", {s("7")}), ExtValue(7.0));
  // Still the one error from "12.5", so the three successful calls logged nothing.
  EXPECT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(call(strings, "parseFloat", {s("x")}), ExtValue(0.0));
  EXPECT_TRUE(log.has("ExtValue", "parseDouble", LOG_ERROR, "Could not parse 'x'"));
  // Remembers the count so that the check at the end concerns the parseNumber calls alone.
  size_t before = log.entries().size();
  // The form of the text picks the type: "12.5" becomes a float and "12" an integer. Text that is
  // not wholly a number gives null, which a caller can tell apart from a parsed 0.
  EXPECT_EQ(call(strings, "parseNumber", {s("12.5")}), ExtValue(12.5));
  EXPECT_EQ(call(strings, "parseNumber", {s("12")}), ExtValue(12));
  EXPECT_TRUE(call(strings, "parseNumber", {s("12x")}).isNull());
  EXPECT_TRUE(call(strings, "parseNumber", {s("qwerty")}).isNull());
  EXPECT_EQ(log.entries().size(), before);  // parseNumber never complains
}

TEST_F(StringTest, FormatTakesOneValueOrAVector) {
  // The width 7 counts the point and the decimals, so 3.14 gets three leading zeros.
  EXPECT_EQ(call(strings, "format", {s("|%07.2f|"), ExtValue(3.14159)}).getString(), "|0003.14|");
  EXPECT_EQ(call(strings, "format", {s("%04x"), i(255)}).getString(), "00ff");
  // Each element of the Vector feeds one conversion in order: 1 to %03d, 2.5 to %.2f and "z" to
  // %s.
  ExtValue vector = vectorOf({i(1), ExtValue(2.5), s("z")});
  EXPECT_EQ(call(strings, "format", {s("a=%03d b=%.2f c=%s"), vector}).getString(), "a=001 b=2.50 c=z");
}

TEST_F(StringTest, SerializeAndJSON) {
  ExtValue vector = vectorOf({i(1), s("a\nb")});
  EXPECT_EQ(call(strings, "serialize", {vector}).getString(), "[1,\"a\\nb\"]");
  EXPECT_EQ(call(strings, "serialize", {i(5)}).getString(), "5");
  // A single value is wrapped in a list, so 5 becomes [5], while a Vector is written as it stands
  // and not wrapped again. Plain serialize leaves 5 bare.
  EXPECT_EQ(call(strings, "toJSON", {i(5)}).getString(), "[5]");
  EXPECT_EQ(call(strings, "toJSON", {s("x")}).getString(), "[\"x\"]");
  EXPECT_EQ(call(strings, "toJSON", {vector}).getString(), "[1,\"a\\nb\"]");
}

TEST_F(StringTest, DeserializeReturnsValueOrError) {
  LogCapture log;
  // Blanks after the value are accepted; any other trailing character, as in the next call, turns
  // the result into an Error.
  EXPECT_EQ(text("deserialize", {s("[1,2]  ")}), "[1,2]");

  ExtValue extra = call(strings, "deserialize", {s("[1,2]x")});
  // Looks for an Error inside the result. The null check has to come before the message is read,
  // since a result of another class has no such target.
  ErrorObject* error = static_cast<ErrorObject*>(extra.getObjectTarget("Error", false));
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->message, "Extra characters after deserialization");

  ExtValue failed = call(strings, "deserialize", {s("[1,2")});
  error = static_cast<ErrorObject*>(failed.getObjectTarget("Error", false));
  ASSERT_NE(error, nullptr);
  EXPECT_TRUE(error->message.startsWith("Deserialization failed: ")) << error->message.c_str();
  // The message of the Error includes the reader's own log line, so a script can see the cause
  // without access to the log.
  EXPECT_GE(error->message.indexOf("[ERROR] ExtValue.deserialize: Missing ']' in Vector"), 0)
      << error->message.c_str();
  EXPECT_TRUE(log.entries().empty());  // the reader's messages went into the Error only
}

TEST_F(StringTest, DiffGivesCommonRunsAndDifferingPairs) {
  // A plain text is a run common to both, and a pair holds what the first and the second text have
  // in its place. Joining the runs with the first halves gives t, hi, s, i, sa, test, which is
  // "thisisatest"; with the second halves it gives "testing123testing".
  EXPECT_EQ(text("diff", {s("thisisatest"), s("testing123testing")}),
            "[\"t\",[\"hi\",\"e\"],\"s\",[\"\",\"t\"],\"i\",[\"sa\",\"ng123\"],\"test\",[\"\",\"ing\"]]");
  EXPECT_EQ(text("diff", {s("same"), s("same")}), "[\"same\"]");
  // Two empty texts have neither a run nor a difference, so the list is empty rather than holding
  // an empty text.
  EXPECT_EQ(text("diff", {s(""), s("")}), "[]");
  EXPECT_EQ(text("diff", {s("ab"), s("")}), "[[\"ab\",\"\"]]");
}

TEST_F(StringTest, DiffOfHugeTextsIsRefused) {
  SString big;
  // Two texts of 6000 characters would mean 36 million character pairs. The refusal shows as null
  // with an error, even though the texts are equal.
  for (int k = 0; k < 6000; k++) big += 'x';
  LogCapture log;
  EXPECT_TRUE(call(strings, "diff", {ExtValue(big), ExtValue(big)}).isNull());
  EXPECT_TRUE(log.has("", "diffStrings", LOG_ERROR, "too long"));
}

TEST_F(StringTest, TextHelpers) {
  EXPECT_EQ(call(strings, "urlEncode", {s("a b")}).getString(), "a%20b");
  EXPECT_EQ(call(strings, "urlDecode", {s("a%20b")}).getString(), "a b");
  // Only the line that reads "eof" gains a backslash; unquoteEof takes it off again, so the pair
  // restores the original text.
  EXPECT_EQ(call(strings, "quoteEof", {s("x\neof\ny")}).getString(), "x\n\\eof\ny");
  EXPECT_EQ(call(strings, "unquoteEof", {s("x\n\\eof\ny")}).getString(), "x\neof\ny");
}

}  // namespace
