// tests/script/asm_compiler_test.cpp - tests of AsmCompiler, the VMCompiler of VM assembler text.
#include "script/asm_compiler.h"

#include "foundation/param/mutable_param.h"
#include "foundation/param/param.h"
#include "script/opcodes.h"
#include "script/vm_code.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Point {
  int32_t x = 0;
};

const ParamEntry pointTable[] = {
    {"Point", 1, 2, "Point", nullptr, 0, nullptr, nullptr, nullptr},
    {"x", 0, 0, "X", "d", static_cast<intptr_t>(offsetof(Point, x)), nullptr, nullptr, nullptr},
    {"y", 0, 0, "Y", "d", static_cast<intptr_t>(offsetof(Point, x)), nullptr, nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};

// A code with the object Point in its context, assembled from text.
class Assembled : public ::testing::Test {
 protected:
  Assembled() : point(pointTable, &target) { code.addObject(&point); }

  int assemble(const char* text) {
    compiler.compile(&code, text);
    return code.getStatus();
  }
  std::vector<VMWord> words() const { return std::vector<VMWord>(code.begin(), code.end()); }
  const ExtValue& constant(int index) const { return *reinterpret_cast<const ExtValue*>(code.begin()[index]); }

  Point target;
  Param point;
  VMCode code;
  AsmCompiler compiler;
};

TEST_F(Assembled, EmptyTextIsOneReturn) {
  EXPECT_EQ(assemble(""), VMCode::COMPILED);
  EXPECT_EQ(words(), std::vector<VMWord>{0x4000000});
}

TEST_F(Assembled, PushIsMoveToStackWithConstant) {
  ASSERT_EQ(assemble("push 5"), VMCode::COMPILED);
  ASSERT_EQ(code.size(), 4);
  EXPECT_EQ(code[0], makeInstruction(OP_MOVE, MODE_CONSTANT, MODE_PUSH, 0, 0));
  EXPECT_EQ(constant(1), ExtValue(5));
  EXPECT_EQ(code[2], 0);
  EXPECT_EQ(code[3], 0x4000000);
}

TEST_F(Assembled, OperandForms) {
  struct Case {
    const char* operand;
    int mode;
    std::vector<VMWord> words;  // checked when not empty
  };
  const Case cases[] = {
      {"m3", MODE_REGISTER, {3}},
      {"m[m2]", MODE_INDIRECT, {2}},
      {"m[m0+3]", MODE_OFFSET, {0, 3}},
      {"m[m0+0]", MODE_INDIRECT, {0}},
      {"m[m0-1]", MODE_OFFSET, {0, -1}},
      {"s-1", MODE_OFFSET, {0, -1}},
      {"m[--m0]", MODE_PUSH, {0}},
      {"m[m0++]", MODE_POP, {0}},
      {"&4", MODE_CELL_REF, {4}},
      {"Point.1", MODE_MEMBER_INDEX, {}},
      {"Point.x", MODE_MEMBER_NAME, {}},
      {"Point.\"x\"", MODE_MEMBER_NAME, {}},
      {"Point.[m2]", MODE_MEMBER_DYNAMIC, {}},
      {"Point.Point:y", MODE_MEMBER_INDEX, {}},
      {"[m1].2", MODE_MEMBER_INDEX + 1, {1, 2}},
      {"[m1].x", MODE_MEMBER_NAME + 1, {}},
      {"[m1].[m4]", MODE_MEMBER_DYNAMIC + 1, {1, 4}},
      {"Point:y", MODE_IMMEDIATE, {1}},
      {"Point.*", MODE_CONSTANT, {}},
      {"null", MODE_CONSTANT, {}},
      {"invalid", MODE_CONSTANT, {}},
      {":f", MODE_FUNCTION, {}},
      {"==", MODE_CONDITION + 0, {}},
      {"!~", MODE_CONDITION + 7, {}},
      {"<", MODE_CONDITION + 5, {}},
  };
  for (const Case& c : cases) {
    AsmCompiler::LabelFixups fixups;
    code.clear();
    EXPECT_EQ(AsmCompiler::assembleOperand(code, c.operand, fixups), c.mode) << c.operand;
    if (!c.words.empty()) {
      EXPECT_EQ(words(), c.words) << c.operand;
    }
  }
  const char* bad[] = {"x", "Nobody.x", "Point.Point:nothing", "[m-1].x", "@nothing", "&@Pnothing", "s"};
  for (const char* operand : bad) {
    AsmCompiler::LabelFixups fixups;
    EXPECT_EQ(AsmCompiler::assembleOperand(code, operand, fixups), 999) << operand;
  }
}

TEST_F(Assembled, NumberAndStringConstants) {
  struct Case {
    const char* operand;
    ExtValue value;
  };
  const Case cases[] = {
      {"1e3", ExtValue(1000.0)}, {"0x1F", ExtValue(31)},      {"12abc", ExtValue(12)},
      {"-7", ExtValue(-7)},      {"2.5", ExtValue(2.5)},      {"\"a\\tb\\\"c\"", ExtValue("a\tb\"c")},
      {"\"x\\ny\"", ExtValue("x\ny")},
  };
  for (const Case& c : cases) {
    AsmCompiler::LabelFixups fixups;
    code.clear();
    ASSERT_EQ(AsmCompiler::assembleOperand(code, c.operand, fixups), MODE_CONSTANT) << c.operand;
    EXPECT_EQ(constant(0), c.value) << c.operand;
  }
}

TEST_F(Assembled, QuotedCommaStaysInOneOperand) {
  ASSERT_EQ(assemble("move \"a,b\",m1"), VMCode::COMPILED);
  EXPECT_EQ(code[0], makeInstruction(OP_MOVE, MODE_CONSTANT, MODE_REGISTER, 0, 0));
  EXPECT_EQ(constant(1), ExtValue("a,b"));
}

TEST_F(Assembled, ForwardLocalLabelIsBound) {
  ASSERT_EQ(assemble("if ==,m1,:_end\nnop\n:_end"), VMCode::COMPILED);
  // if, m1's word, the label's word; nop; return
  EXPECT_EQ(code[2], reinterpret_cast<VMWord>(code.begin() + 4));
  EXPECT_EQ(code[4], 0x4000000);
}

TEST_F(Assembled, GlobalsAndGpush) {
  ASSERT_EQ(assemble("global  counter\ngpush &@counter\nmove 3,@counter"), VMCode::COMPILED);
  int index = -1;
  ParamInterface* globals = code.findGlobal("counter", 7, &index);
  ASSERT_NE(globals, nullptr);
  EXPECT_STREQ(globals->getName(), "global");
  EXPECT_EQ(code[0], makeInstruction(OP_MOVE, MODE_CONSTANT, MODE_PUSH, 0, 0));
  EXPECT_EQ(constant(1).asObject().getParam(), globals);
  EXPECT_EQ(code[3], makeInstruction(OP_MOVE, MODE_IMMEDIATE, MODE_PUSH, 0, 0));
  EXPECT_EQ(code[4], index);
  EXPECT_EQ(code[6], makeInstruction(OP_MOVE, MODE_CONSTANT, MODE_MEMBER_INDEX, 0, 0));
}

TEST_F(Assembled, PositionLines) {
  ASSERT_EQ(assemble("#file a.zs\n#line 4\nnop\n#line 9\npush 1\n# just a comment"), VMCode::COMPILED);
  SString file;
  int line = 0;
  code.debugInfo.lookup(0, file, line);
  EXPECT_STREQ(file.c_str(), "a.zs");
  EXPECT_EQ(line, 4);
  code.debugInfo.lookup(2, file, line);
  EXPECT_EQ(line, 9);
}

TEST_F(Assembled, ErrorsInvalidateTheCode) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"nop\n\nfoo", "Unknown opcode at line 3: foo"},
      {"movex 1,m1", "Bad argument: x 1"},
      {"move 1,m1,m2", "Too many arguments for move at line 1"},
      {"cmp 1,m1", "Too few arguments for cmp at line 1"},
      {"move ,m1", "Too few arguments for move at line 1"},
      {"jump :_x", "Bad label: _x"},
      {":f\nnop\n:f", "Duplicate label or function name: f"},
      {"global   ", "Invalid global definition at line 1: global   "},
      {"gpush &@nothing", "Bad gpush 1"},
      {"  nop", "Unknown opcode at line 1:   nop"},
      {"jump 5", "Jump target is not a local label at line 1: 5"},
      {"jump :f", "Jump target is not a local label at line 1: :f"},
      {"if m1,==,m2,m3", "Jump target is not a local label at line 1: m3"},
      {"call :f,#32", "Bad argument: #32"},
      {"call :f,#-1", "Bad argument: #-1"},
      {"call :f,#2x", "Bad argument: #2x"},
      {"call :f,#2,m1", "Bad argument: #2"},
      {"call :f,m1,#2", "Bad argument: #2"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(assemble(c.text), VMCode::INVALID) << c.text;
    EXPECT_EQ(code.size(), 0) << c.text;
    ASSERT_EQ(log.entries().size(), 2u) << c.text << "\n" << log.text();
    EXPECT_TRUE(log.has("VM", "AsmCompiler", LOG_WARN, c.message)) << log.text();
    EXPECT_EQ(log.entries()[1].text, "Compile error");
    EXPECT_EQ(log.entries()[1].level, LOG_WARN);
  }
}

// A call's count of stack arguments rides in its last mode field, with no operand word.
TEST_F(Assembled, CallCarriesItsArgumentCount) {
  ASSERT_EQ(assemble(":f\ncall :f,#3\ncall :f,#0\ncall :f"), VMCode::COMPILED);
  const VMWord plain = makeInstruction(OP_CALL, MODE_FUNCTION, 0, 0, 0);
  EXPECT_EQ(code[0], plain + STACK_COUNT_MARK + 3);
  EXPECT_EQ(code[4], plain + STACK_COUNT_MARK);
  EXPECT_EQ(code[8], plain);
  EXPECT_EQ(stackArgumentCount(code[0]), 3);
  EXPECT_EQ(stackArgumentCount(code[4]), 0);
  EXPECT_EQ(stackArgumentCount(code[8]), -1);
  EXPECT_EQ(withoutStackCount(code[0]), plain);
  // a fourth operand of another instruction is no count
  EXPECT_EQ(stackArgumentCount(makeInstruction(OP_SETIF, MODE_OFFSET, MODE_CONDITION, MODE_OFFSET, MODE_OFFSET)), -1);
}

TEST_F(Assembled, ReassemblyDiscardsThePreviousContent) {
  ASSERT_EQ(assemble(":f\npush 1\npush 2"), VMCode::COMPILED);
  ASSERT_EQ(assemble(":f\nnop"), VMCode::COMPILED);
  EXPECT_EQ(code.size(), 2);
  EXPECT_EQ(code.findLabel(SString("f"), nullptr), code.begin());
}

}  // namespace
