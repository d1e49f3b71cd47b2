// tests/genetics/f8/f8_reader_test.cpp - tests of the f8 scanner and the lenient LALR(1) parser.
#include "genetics/f8/f8_lsystem.h"
#include "genetics/f8/geno_conv_f81.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// The text as read and written back, or "rejected". A check accepts every
// text that builds (it also accepts loops whose count only building evaluates).
std::string reread(const std::string& text) {
  std::unique_ptr<f8_LSystem> lsystem = GenoConv_f81::buildLSystem(text.c_str());
  if (lsystem) {
    EXPECT_TRUE(GenoConv_f81::checkSyntax(text.c_str())) << text;
  }
  return lsystem ? lsystem->toText().c_str() : "rejected";
}

std::string repeat(const std::string& piece, int n) {
  std::string text;
  for (int i = 0; i < n; i++) text += piece;
  return text;
}

TEST(F8Reader, ReadsAndWritesBack) {
  struct Case {
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      {"1\n---\nP0\nP0():X\n", "1\n---\nP0\nP0():X\n"},
      {"1\n---\nP0\nP0():X", "rejected"},                      // the last line must end
      {"---\nP0\nP0():X\n", "rejected"},                       // no steps line
      {"", "rejected"},
      {"1.5\n---\nP0\nP0():X\n", "1\n---\nP0\nP0():X\n"},      // integer part of the steps
      {"1\nn2=2\nn1=-3\n---\nP0\nP0(n1,n2):n2\n",              // minus dropped, names in order
       "1\nn1=3.0\nn2=2.0\n---\nP0\nP0(n1,n2):n2\n"},
      {"1\n---\nP0\nP0():X$X\n", "1\n---\nP0\nP0():X\n"},      // a stray character ends the commands
      {"1\n---\nP0\nP0():X.X:R\n", "1\n---\nP0\nP0():X:R\n"},  // ... up to the next subproduction
      {"1\n---\nP0\nP0():X\\[X\n", "1\n---\nP0\nP0():X\n"},    // an unclosed neuron is a stray backslash
      {"1\n---\nP0\nP0():[X^R]\n", "1\n---\nP0\nP0():[X^R]\n"},
      {"2\n---\nP0\nP2():X\nP10():R\nP0():P2()P10()\n",         // byte order of names
       "2\n---\nP0\nP0():P2()P10()\nP10():R\nP2():X\n"},
      {"1\n---\nP0\nP0(n1):P1(1+n1*3,n1/2-1)\nP1(n1,n2):X\n",
       "1\n---\nP0\nP0(n1):P1(1.0+n1*3.0,n1/2.0-1.0)\nP1(n1,n2):X\n"},
      {"1\n---\nP0\nP0(n1):n1>1,n1<=2.5,n1!=2|X:n1==0,n1>=1,n1<3|R\n",
       "1\n---\nP0\nP0(n1):n1>1.0,n1<=2.5,n1!=2.0|X:n1==0.0,n1>=1.0,n1<3.0|R\n"},
      {"1\n---\nP0\nP0():{X}(2)X\n", "1\n---\nP0\nP0():XXX\n"},
      {"1\n---\nP0\nP0():{X{R}(2)}(1+1)L\n", "1\n---\nP0\nP0():XRRXRRL\n"},
      {"1\n---\nP0\nP0():{}(3)X:{X}(0)\n", "1\n---\nP0\nP0():X\n"},  // empty subproductions go
      {"1\n---\nP0\nP0():\n", "1\n---\nP0\nP0():\n"},                  // but the start production stays
      {"1\n---\nP0\nP0():P1()X\nP1():\n", "1\n---\nP0\nP0():X\n"},     // an empty production goes with its calls
      {"1\n---\nP0\nP0():P7(1)X\n", "1\n---\nP0\nP0():X\n"},           // calls of undefined productions go
      {"1\n---\nP0\nP0(n1):X\nP0(n2):R\n", "1\n---\nP0\nP0(n1,n2):R\n"},  // a second line appends, replaces
      {"1\n---\nP0\nP0 ():X\n", "1\n---\nP0\nP0():X\n"},               // a blank before the parenthesis
      // Two neurons on a line form one token, whatever stands between them.
      {"1\n---\nP0\nP0():\\[N\\]X\\[G:1\\]\n", "1\n---\nP0\nP0():\\[N\\]X\\[G:1\\]\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(reread(c.text), c.written) << c.text;
}

TEST(F8Reader, LinesAfterTheDefinitionsAndTokensOfAnyLength) {
  // Between definitions the end of the list waits for the end of the text,
  // so a line that is no definition is dropped and the next one still read.
  EXPECT_EQ(reread("1\n---\nP0\nP0():P1()\nX\nP1():R\n"), "1\n---\nP0\nP0():P1()\nP1():R\n");
  EXPECT_EQ(reread("1\n---\nP0\nP0():X\nn1=2\nP1():R\n"), "1\n---\nP0\nP0():X\nP1():R\n");
  std::string neuron = "\\[" + repeat("N:", 200) + "\\]";
  std::string longName = "P" + repeat("7", 80);
  std::string text = "1\n---\n" + longName + "\n" + longName + "():" + neuron + "\n";
  EXPECT_EQ(reread(text), text);
}

TEST(F8Reader, BlanksCarriageReturnsAndEmptyLinesChangeNothing) {
  const std::string plain = "2\nn1=1\nn2=2\n---\nP0\nP0(n1,n2):n1>0|X[P1(n1-1)]:R\nP1(n1):L\n";
  const std::string expected = reread(plain);
  ASSERT_NE(expected, "rejected");
  const char* variants[] = {
      "2\r\nn1=1\r\nn2=2\r\n---\r\nP0\r\nP0(n1,n2):n1>0|X[P1(n1-1)]:R\r\nP1(n1):L\r\n",
      " 2 \n\tn1 = 1\nn2= 2\n --- \nP0 \nP0( n1 , n2 ) : n1 > 0 | X [ P1 ( n1 - 1 ) ] : R\nP1(n1):\tL\n",
      "\n\n2\n\nn1=1\n\nn2=2\n\n---\n\nP0\n\nP0(n1,n2):n1>0|X[P1(n1-1)]:R\n\nP1(n1):L\n\n",
  };
  for (const char* text : variants) EXPECT_EQ(reread(text), expected) << text;
}

TEST(F8Reader, StackLimitRestartsTheParser) {
  const std::string top = "1\n---\nP0\n";
  struct Case {
    const char* what;
    int limit;  // accepted at limit, rejected at limit + 1
    std::function<std::string(int)> text;
  };
  const Case cases[] = {
      {"commands", 92, [&](int n) { return top + "P0():" + repeat("X", n) + "\n"; }},
      {"definition lines", 92, [&](int n) { return top + repeat("P0():X\n", n); }},
      {"subproductions", 46, [&](int n) { return top + "P0():X" + repeat(":X", n - 1) + "\n"; }},
      {"parameter names", 47, [&](int n) { return top + "P0(n1" + repeat(",n1", n - 1) + "):X\n"; }},
      {"beginning arguments", 96, [&](int n) { return "1\n" + repeat("n1=1\n", n) + "---\nP0\nP0():X\n"; }},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(GenoConv_f81::checkSyntax(c.text(c.limit).c_str())) << c.what;
    EXPECT_FALSE(GenoConv_f81::checkSyntax(c.text(c.limit + 1).c_str())) << c.what;
  }
  // The token that overflows is dropped and the rest of the text is read as
  // a genotype of its own.
  std::string restarted = top + "P0():" + repeat("X", 93) + "\n1\n---\nP5\nP5():R\n";
  EXPECT_EQ(reread(restarted), "1\n---\nP5\nP5():R\n");
}

TEST(F8Reader, LoopsThatCannotBeCountedOrAreTooLongAreRejected) {
  const char* texts[] = {
      "1\n---\nP0\nP0(n1):{X}(n1)\n",                       // a parameter in the count
      "1\n---\nP0\nP0():{X}(1/0)\n",                        // division by zero
      "1\n---\nP0\nP0():{X}(1000000000)\n",
      "1\n---\nP0\nP0():{{{X}(100)}(100)}(100)\n",          // nested
      "1\n---\nP0\nP0():{X}(60000)\nP1():{X}(60000)\n",     // the limit holds for the whole text
  };
  for (const char* text : texts) {
    EXPECT_TRUE(GenoConv_f81::checkSyntax(text)) << text;
    EXPECT_EQ(reread(text), "rejected") << text;
  }
  EXPECT_EQ(GenoConv_f81::buildLSystem("1\n---\nP0\nP0():{X}(100000)\n")->productions.at("P0")->subproductions[0]
                .commands.size(),
            100000u);
  // An empty body repeats nothing, however often.
  EXPECT_EQ(reread("1\n---\nP0\nP0():{}(1000000000)X\n"), "1\n---\nP0\nP0():X\n");
}

TEST(F8Reader, DeclaresProductionsAfterTheStartLine) {
  std::vector<SString> names = GenoConv_f81::collectProductionNames("1\nP9()\n---\nP0\nP2():X\nX\nP3 (n1):R\nP4\n");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_STREQ(names[0].c_str(), "P2");
  EXPECT_STREQ(names[1].c_str(), "P3 ");
  EXPECT_STREQ(removeBlanks(" P0 (\tn1 ) ").c_str(), "P0(n1)");
}

}  // namespace
