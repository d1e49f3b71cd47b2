// tests/script/zyloscript_scanner_test.cpp - token dumps of the ZyloScript scanner.
#include "script/zyloscript_scanner_internal.h"

#include "foundation/files/string_file.h"
#include "script/translator_context_internal.h"
#include "script/zyloscript_parser_internal.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Scans a whole text with no code being compiled; tokens are joined by " | ",
// each with its value where it has one.
class Scanner : public ::testing::Test {
 protected:
  // Every call builds its own TranslatorContext, so a text cannot inherit scanner state from the
  // one before. Token 0 marks the end of the input and stops the loop. Names come from the
  // parser's token table, which is why keywords and single characters show up in the dumps as
  // while or '{'.
  std::string dump(const char* text) {
    input = text;
    outText.clear();
    errText.clear();
    StringFILE in(input), out(outText), err(errText);
    TranslatorContext context;
    context.fileName = "main";
    context.input = &in;
    context.out = &out;
    context.err = &err;
    // One value object serves all tokens of a text. It is read just for CONSTANT, IDENT and
    // ASMLINE, because for other tokens it may still hold what an earlier token left there.
    TranslatorValue value;
    std::string result;
    for (int token; (token = context.scanner.nextToken(value)) != 0;) {
      if (!result.empty()) result += " | ";
      std::string name = ZyloScriptParser::tokenName(token);
      result += name;
      if (name == "CONSTANT")
        result += std::string(" ") + value.value.typeName().c_str() + " " + value.value.getString().c_str();
      else if (name == "IDENT" || name == "ASMLINE")
        result += std::string(" ") + value.value.getString().c_str();
    }
    // The context dies on return, so its final line and file name are copied out here for the
    // bookkeeping test.
    line = context.line;
    fileName = context.fileName.c_str();
    return result;
  }

  std::string input, outText, errText;
  int line = 0;
  std::string fileName;
};

// The longest match decides: e5 alone is an invalid number, but e5x is an identifier. String
// values keep their escaped spelling, so backslash and n stay two characters, while triple-quoted
// text gets a backslash added before each quote and backslash. After asm, the rest of the brace's
// line is the first, here empty, ASMLINE. Leading blanks are dropped, trailing ones stay, and a
// brace closes the block when it is the first thing on its line, so "a }" is still assembler.
TEST_F(Scanner, Tokens) {
  struct Case {
    const char* src;
    const char* tokens;
  };
  const Case cases[] = {
      {"e5 E10 e+5", "INVALID_NUMBER | INVALID_NUMBER | INVALID_NUMBER"},
      {"e5x e5_", "IDENT e5x | IDENT e5_"},
      {"0x1F", "CONSTANT int 31"},
      {"0X1F", "CONSTANT int 0 | IDENT X1F"},
      {"0x", "CONSTANT int 0 | IDENT x"},
      {"5. .5 1.e5", "CONSTANT float 5.0 | '.' | CONSTANT int 5 | CONSTANT float 100000.0"},
      {"a<>b!=c", "IDENT a | NOT_EQUAL | IDENT b | NOT_EQUAL | IDENT c"},
      {"-> == >= <= += -= *= /= %= ++ -- && || << >>",
       "ARROW | EQUAL | GEQUAL | LEQUAL | ASSIGN_ADD | ASSIGN_SUB | ASSIGN_MUL | ASSIGN_DIV | "
       "ASSIGN_MOD | PLUSPLUS | MINUSMINUS | LOGIC_AND | LOGIC_OR | LSHIFT | RSHIFT"},
      {"null nullx", "CONSTANT null null | IDENT nullx"},
      {"while typeof call", "while | typeof | call"},
      {"\"a\\nb\"", "CONSTANT string a\\nb"},
      {"\"a\nb\"", "CONSTANT string a\nb"},
      {"\"a\\\nb\"", "$undefined | IDENT a | $undefined | IDENT b | $undefined"},
      {"x // note\ny /* a\n*/ z", "IDENT x | IDENT y | IDENT z"},
      {"# $ @ '", "$undefined | $undefined | $undefined | $undefined"},
      {"\"\"\"ab\"c\\d\"\"\" x", "CONSTANT string ab\\\"c\\\\d | IDENT x"},
      {"'''a\nb'''", "CONSTANT string a\nb"},
      {"asm {\nmove 1,m1\n  move 2,m2 \r\n// c\n  } x\ny", "ASM | ASMLINE  | ASMLINE move 1,m1 | "
       "ASMLINE move 2,m2  | '}' | IDENT x | IDENT y"},
      {"asm\n{\na }\n}\n", "ASM | ASMLINE  | ASMLINE a } | '}'"},
      {"asmx {", "IDENT asmx | '{'"},
  };
  for (const Case& c : cases) EXPECT_EQ(dump(c.src), c.tokens) << c.src;
}

TEST_F(Scanner, LineAndFileBookkeeping) {
  dump("a\n// x\nb /* \n\n */ \"\"\"\n\"\"\" asm {\nx\n}\n");
  EXPECT_EQ(line, 9);
  dump("a\n@line 7\nb");
  EXPECT_EQ(line, 7);
  dump("@file inc/a b.zs\nx");
  EXPECT_EQ(fileName, "inc/a b.zs");
  EXPECT_EQ(line, 1);
}

// 3000000000 exceeds the largest 32-bit signed integer, 2147483647. The message ends in a comma
// and a space because the parser's syntax error is joined on behind it.
TEST_F(Scanner, InvalidNumbersWriteTheirMessage) {
  EXPECT_EQ(dump("3000000000"), "INVALID_NUMBER");
  EXPECT_EQ(errText, "Invalid integer: '3000000000', ");
  EXPECT_EQ(dump("1e5 e5"), "CONSTANT float 100000.0 | INVALID_NUMBER");
  EXPECT_EQ(errText, "Invalid floating point number: 'e5', ");
}

TEST_F(Scanner, AnAsmLineWithoutLineFeedGoesToStandardOutput) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(dump("asm{\n}"), "ASM | ASMLINE ");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "}");
}

// An unclosed comment or triple-quoted string yields no token of its own: the scan just reaches
// token 0.
TEST_F(Scanner, UnfinishedConstructsEndTheInput) {
  EXPECT_EQ(dump("a /* b"), "IDENT a");
  EXPECT_EQ(dump("a \"\"\"b\nc"), "IDENT a");
  EXPECT_EQ(dump("b"), "IDENT b");  // nothing of the last text is left behind
}

}  // namespace
