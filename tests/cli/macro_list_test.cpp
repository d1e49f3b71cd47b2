// tests/cli/macro_list_test.cpp - MacroList: finding, replacing, removing and expanding macros.
#include "cli/macro_list.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Macros are added to a list, then found, replaced, removed or expanded against a typed line.
// Expansion takes the first word as the name and the number of words after it as the argument
// count, and a macro added with -1 accepts any count. An ordinary line that names no macro comes
// back unchanged.
std::string expand(const MacroList& list, const char* line) { return list.expandMacros(line).c_str(); }

TEST(MacroList, Expansion) {
  MacroList list;
  list.add("m", 2, "print($1+$2)", "");
  list.add("go", -1, "go2 $0 $1 $$", "");
  // The colon follows 9 in ASCII, so $: stands for argument 10.
  list.add("many", 10, "$1,$9,$:", "");
  list.add("odd", 2, "$9$x$", "");
  struct Case {
    const char* line;
    const char* expanded;
    const char* note;
  };
  const Case cases[] = {
      {"m 3 4", "print(3+4)", "two arguments"},
      {"  m   3  4 ", "print(3+4)", "spaces around words"},
      {"m 3", "m 3", "count differs: unchanged"},
      {"go a b c", "go2 a b c $1 $", "variable count: only $0 and $$"},
      {"\"go\" a  b ", "go2 a  b  $1 $", "quoted name; $0 keeps the rest as it stands"},
      {"many 1 2 3 4 5 6 7 8 9 10", "1,9,10", "arguments past 9"},
      {"odd a b", "$9$x$", "unknown pairs and a final $ are copied"},
      {"", "", "empty text"},
      {"   ", "", "only spaces"},
      {"x = 1;", "x = 1;", "no macro"},
  };
  for (const Case& c : cases) EXPECT_EQ(expand(list, c.line), c.expanded) << c.note;
}

TEST(MacroList, QuotedTokensEndAtAnUnescapedQuote) {
  MacroList list;
  list.add("say", 1, "<$1>", "");
  // An escaped quote does not end the token and keeps its backslash in the result; an unclosed
  // quote runs to the end of the line.
  EXPECT_EQ(expand(list, "say \"a \\\" b\""), "<a \\\" b>");
  EXPECT_EQ(expand(list, "say \"open"), "<open>");
}

TEST(MacroList, AddReplacesWhatFindReturns) {
  MacroList list;
  list.add("m", -1, "var", "");
  list.add("m", 2, "two", "");  // replaces the variable-argument one
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list.get(0)->numargs, 2);
  list.add("m", 1, "one", "");
  list.add("m", 2, "two again", "");
  ASSERT_EQ(list.size(), 2);
  EXPECT_STREQ(list.get(0)->definition.c_str(), "one");
  EXPECT_STREQ(list.get(1)->definition.c_str(), "two again");
  // -2 matches the name whatever its count, so the first m is found; 3 equals neither 1 nor 2, and
  // no variable-argument m is left.
  EXPECT_EQ(list.find("m", -2), list.get(0));
  EXPECT_EQ(list.find("m", 3), nullptr);
}

TEST(MacroList, RemoveOneOrAll) {
  MacroList list;
  list.add("m", 1, "a", "");
  list.add("m", 2, "b", "");
  list.add("m", -1, "c", "");
  list.add("n", 1, "d", "");
  list.remove("m", 3);  // only the variable-argument one matches
  ASSERT_EQ(list.size(), 3);
  // With -2 both remaining m macros go, and n moves to index 0.
  list.remove("m", -2);
  ASSERT_EQ(list.size(), 1);
  EXPECT_STREQ(list.get(0)->name.c_str(), "n");
}

}  // namespace
