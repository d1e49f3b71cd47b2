// tests/script/zyloscript_translation_test.cpp - ZyloScript to assembler text, rule by rule.
#include "script/zyloscript_compiler.h"

#include "foundation/log/log.h"
#include "foundation/param/mutable_param.h"
#include "script/vm_code.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The position lines that precede the first code. They are cut off only at the very start of the
// text; where a label or a global declaration is written first, they stay in the middle and the
// expected text has to spell them out.
const char* const HEAD = "#file main\n#line 1\n";

// The assembler text of src in a code named "main" (after HEAD when head is
// set), or "FAILED" when the translation failed.
std::string translate(const char* src, VMCode* code = nullptr) {
  SString assembler;
  if (!ZyloScriptCompiler::translate(code, "main", SString(src), assembler)) return "FAILED";
  std::string text = assembler.c_str();
  // rfind with position 0 can match at the start alone, which makes this a prefix test. A result
  // such as ":_loop_0" followed by the position lines passes through unchanged.
  if (text.rfind(HEAD, 0) == 0) text.erase(0, strlen(HEAD));
  return text;
}

struct Case {
  const char* src;
  const char* assembler;  // after the first position lines
};

// Compares whole texts, so a changed label number, register or instruction order fails the case,
// and the source is printed to identify it. A code is passed when names must resolve to objects;
// with null the sources can use just what they declare themselves and the built-in classes.
void expectTranslations(const Case* cases, int count, VMCode* code = nullptr) {
  for (int i = 0; i < count; i++) {
    LogCapture log;
    EXPECT_EQ(translate(cases[i].src, code), cases[i].assembler) << cases[i].src;
  }
}

// The same assembler string is used twice on purpose: the empty source must replace the earlier
// text, not append to it. Position lines are written on demand, so a source without code succeeds
// with an empty result.
TEST(ZyloScriptTranslation, TheFirstDeclarationWritesThePositionLines) {
  SString assembler;
  ASSERT_TRUE(ZyloScriptCompiler::translate(nullptr, "main", SString("var a=1;"), assembler));
  EXPECT_STREQ(assembler.c_str(), "#file main\n#line 1\npush 1\nadd 1,m0\n");
  ASSERT_TRUE(ZyloScriptCompiler::translate(nullptr, "main", SString(""), assembler));
  EXPECT_STREQ(assembler.c_str(), "");
}

// How to read the expected texts: m0 is the stack pointer and the stack grows downwards. push and
// dec m0 take a slot, inc m0 and add n,m0 give slots back, and sN is the slot N places from the
// top. Locals are plain slots, so a scope with three of them ends with add 3,m0, and a declaration
// without a value pushes invalid. An expression statement drops its unused value with inc m0.
TEST(ZyloScriptTranslation, ConstantFolding) {
  // 1 << 33 gives 2 because the shift count wraps at 32, leaving a shift by 1. -7 >> 1 gives -4,
  // since the shift keeps the sign and rounds down. "1" + 2 joins as text, and (5 & 3) | 8 is 1 |
  // 8 = 9. A constant before &&, || or ? removes the test but not the code of the untaken side: 0
  // && f() jumps over the call, and 1 ? 2 : 3 still contains push 3 behind a jump.
  const Case cases[] = {
      {"f(1+2*3);", "push 7\ncall :f\ninc m0\n"},
      {"var s = \"a\" + \"b\"; var t = \"1\" + 2;", "push \"ab\"\npush \"12\"\nadd 2,m0\n"},
      {"var a = -\"abc\";", "push \"abc\"\nadd 1,m0\n"},
      {"var x = 1 << 33, y = 5 >> 1, z = -7 >> 1;", "push 2\npush 2\npush -4\nadd 3,m0\n"},
      {"var t = typeof(1), u = int(\"12\"), w = float(2), s = string(3);",
       "push \"int\"\npush 12\npush 2.0\npush \"3\"\nadd 4,m0\n"},
      {"var b = !0, c = !\"\", n = 3 > 2, m = (5 & 3) | 8;", "push 1\npush 0\npush 1\npush 9\nadd 4,m0\n"},
      {"const c = 2 * 3; f(c);", "push 6\ncall :f\ninc m0\n"},
      {"var x; x = 5;", "push invalid\nmove 5,s0\nadd 1,m0\n"},
      {"var x; 1 && x;", "push invalid\npush s0\n:_and_end_0\ninc m0\nadd 1,m0\n"},
      {"0 && f();", "jump :_and_end_0\ndec m0\ncall :f\n:_and_end_0\n"},
      {"1 && f();", "dec m0\ncall :f\n:_and_end_0\ninc m0\n"},
      {"1 || f();", "jump :_or_end_0\ndec m0\ncall :f\n:_or_end_0\n"},
      {"var a = 1 ? 2 : 3;",
       "push 2\njump :_cond_end_0\n:_cond_false_0\npush 3\n:_cond_end_0\nadd 1,m0\n"},
  };
  expectTranslations(cases, std::size(cases));
}

TEST(ZyloScriptTranslation, FoldingMessagesCarryTheSourcePosition) {
  LogCapture log;
  EXPECT_EQ(translate("var a;\na = 1 == \"1\";"), "push invalid\n#line 2\nmove null,s0\nadd 1,m0\n");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].object, "ZyloScriptCompiler");
  EXPECT_EQ(log.entries()[0].method, "translate");
  EXPECT_EQ(log.entries()[0].level, LOG_ERROR);
  EXPECT_EQ(log.entries()[0].text,
            "Type mismatch while comparing: int '1' == string \"1\" (main line 2)");
}

// The message quotes source text, so it must reach the log as data. Used as a printf format, %s
// and %n would make the logger read arguments that nobody passed. The test looks for the two
// sequences unchanged and ignores the translated text.
TEST(ZyloScriptTranslation, APercentInAMessageIsNotAFormat) {
  LogCapture log;
  translate("var a = \"%s%n\" / 2;");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_NE(log.entries()[0].text.find("%s%n"), std::string::npos) << log.entries()[0].text;
  EXPECT_NE(log.entries()[0].text.find("(main line 1)"), std::string::npos);
}

// Slot numbers move with every push. In x * x the first copy of x is push s0, the second push s1,
// because the first copy now lies on top of the variable. For the same reason i++ copies the old
// value with push s0 and then increments s1, while --i changes s0 first and copies afterwards.
// When the left operand is a constant it goes through m1, so that 3 - x subtracts in the right
// order. A right shift is a shift by a negative count, hence -2 for x >> 2 and neg for a variable
// count.
TEST(ZyloScriptTranslation, Expressions) {
  // A call returns its result in the slot of its last argument; without arguments dec m0 reserves
  // that slot. After f(1,2,3) the result is in s0, add 2,m0 drops two slots, the result is now at
  // s-2 and xmove brings it to the top, so each call leaves exactly one value. Vector and
  // dictionary literals keep the new object in s1 and use s0 as working slot for the add and set
  // calls, with constants passed directly and computed items through the stack. Raw tabs and line
  // feeds in strings are written as escapes, which keeps each instruction on one line.
  const Case cases[] = {
      {"var x; x >> 2;", "push invalid\npush s0\nshift -2,s0\ninc m0\nadd 1,m0\n"},
      {"var x; 3 - x;", "push invalid\npush s0\nmove 3,m1\nsub s0,m1\nmove m1,s0\ninc m0\nadd 1,m0\n"},
      {"var x; x + 1; x * x;",
       "push invalid\npush s0\nuniq s0\nadd 1,s0\ninc m0\npush s0\npush s1\nuniq s1\nmul s0,s1\ninc m0\n"
       "inc m0\nadd 1,m0\n"},
      {"var x; 1 >> x;", "push invalid\npush s0\nmove 1,m1\nneg s0\nshift s0,m1\nmove m1,s0\ninc m0\nadd 1,m0\n"},
      {"var x; x < 3; 3 == x; x != x;",
       "push invalid\npush s0\nsetif s0,<,3,s0\ninc m0\npush s0\nsetif 3,==,s0,s0\ninc m0\npush s0\n"
       "push s1\nsetif s1,!=,s0,s1\ninc m0\ninc m0\nadd 1,m0\n"},
      {"var x; !x; -x;", "push invalid\npush s0\nsetif ~=,s0,s0\ninc m0\npush s0\nmul -1,s0\ninc m0\nadd 1,m0\n"},
      {"var x; x && f();",
       "push invalid\npush s0\nif !~,m[m0],:_and_b_0\njump :_and_end_0\n:_and_b_0\ndec m0\ncall :f\n"
       "move m[m0],m[m0+1]\ninc m0\n:_and_end_0\ninc m0\nadd 1,m0\n"},
      {"var x; x || 2;",
       "push invalid\npush s0\nif ~=,m[m0],:_or_b_0\njump :_or_end_0\n:_or_b_0\ninc m0\npush 2\n"
       ":_or_end_0\ninc m0\nadd 1,m0\n"},
      {"var a; var b = a ? 1 : 2;",
       "push invalid\npush s0\nif ~=,m[m0++],:_cond_false_0\npush 1\njump :_cond_end_0\n"
       ":_cond_false_0\npush 2\n:_cond_end_0\nadd 2,m0\n"},
      {"var x; typeof(x); int(x); float(x); string(x);",
       "push invalid\npush s0\ntype s0,s0\ninc m0\npush s0\nconv 1,s0\ninc m0\npush s0\nconv 2,s0\n"
       "inc m0\npush s0\nconv 3,s0\ninc m0\nadd 1,m0\n"},
      {"var i; i++; --i;", "push invalid\npush s0\ninc s1\ninc m0\ndec s0\npush s0\ninc m0\nadd 1,m0\n"},
      {"var i; i += 2; i -= f();",
       "push invalid\nadd 2,s0\npush s0\ninc m0\ndec m0\ncall :f\nsub s0,s1\nmove s1,s0\ninc m0\nadd 1,m0\n"},
      {"global g; g += 1; g = f(); ++g; g--;",
       "global g\n#file main\n#line 1\nadd 1,@g\npush @g\ninc m0\ndec m0\ncall :f\nmove s0,@g\ninc m0\n"
       "inc @g\npush @g\ninc m0\npush @g\ndec @g\ninc m0\n"},
      {"f();", "dec m0\ncall :f\ninc m0\n"},
      {"f(1,2,3);", "push 1\npush 2\npush 3\ncall :f\nadd 2,m0\nxmove s-2,s0\ninc m0\n"},
      {"call (function f)(1, 2);", "push :f\npush 1\npush 2\ncall s2\nadd 2,m0\nxmove s-2,s0\ninc m0\n"},
      {"call \":f\"();", "dec m0\ncall \":f\"\ninc m0\n"},
      {"var x; var r = &x; global g; var q = &g;",
       "push invalid\npush &0\nglobal g\ngpush &@g\ncall Ref.newO\ninc m0\nmove s-1,s0\nadd 3,m0\n"},
      {"var v = [1, a()];",
       "add -2,m0\ncall Vector.new\nmove s0,s1\nmove s1,m1\ncall [m1].Vector:add,1\ndec m0\ncall :a\n"
       "move s2,m1\ncall [m1].Vector:add\ninc m0\ninc m0\nadd 1,m0\n"},
      {"var d = {\"k\": 1, 2: b(), c(): 3, d(): e()};",
       "add -2,m0\ncall Dictionary.new\nmove s0,s1\nmove s1,m1\ncall [m1].Dictionary:set,\"k\",1\n"
       "dec m0\ncall :b\nmove s2,m1\nmove 2,s1\ncall [m1].Dictionary:set\ninc m0\n"
       "dec m0\ncall :c\nmove s2,m1\nmove s0,s1\nmove 3,s0\ncall [m1].Dictionary:set\ninc m0\n"
       "dec m0\ncall :d\ndec m0\ncall :e\nmove s3,m1\ncall [m1].Dictionary:set\nadd 2,m0\ninc m0\n"
       "add 1,m0\n"},
      {"var p = (1, 2, 3);", "push 1\npush 2\npush 3\ncall XYZ.new\nadd 2,m0\nmove s-2,s0\nadd 1,m0\n"},
      {"var s = \"a\tb\nc\\n\";", "push \"a\\tb\\nc\\n\"\nadd 1,m0\n"},
  };
  expectTranslations(cases, std::size(cases));
}

// A returned value goes to the slot just beyond the locals, which is where the caller expects the
// result. In "var a; return a;" the copy is s0, a is s1 and the result slot is s2; then two slots
// are dropped. For a function with one parameter the parameter's slot is the result slot. Function
// bodies are written in place, so a jump to :_skipfun_0 leads around them, and each ends with a
// return of invalid for bodies that run off their end.
TEST(ZyloScriptTranslation, Statements) {
  // Jumps out of a block must drop its locals themselves: in the for loop with var j, add 1,m0 is
  // written before the jump of continue and again for the normal end of the block. A for loop has
  // two labels, :_loop1_0 for the test and :_loop_0 for the step, so continue still runs i++. In
  // for-in the iterator's slot is taken before the null test, so that both ways to :_loop_end_0
  // arrive with the same three slots to drop.
  const Case cases[] = {
      {"x: ;", ":x\n"},
      {"asm {\nmove 1,m1\n}\n", "\nmove 1,m1\n"},
      {"return 5;", "move 5,s0\nreturn\n"},
      {"var a; return;", "push invalid\nadd 1,m0\nmove invalid,s0\nreturn\nadd 1,m0\n"},
      {"var a; return a;", "push invalid\npush s0\nmove s0,s2\nadd 2,m0\nreturn\n"},
      {"var x; x; var x;", "push invalid\npush s0\ninc m0\npush invalid\nadd 2,m0\n"},
      {"var x; { var x; x = 1; } x = 2;", "push invalid\npush invalid\nmove 1,s0\nadd 1,m0\nmove 2,s0\nadd 1,m0\n"},
      {"var a; if (a) f(); else g();",
       "push invalid\npush s0\nif ~=,m[m0++],:_if_else_0\ndec m0\ncall :f\ninc m0\njump :_if_end_0\n"
       ":_if_else_0\ndec m0\ncall :g\ninc m0\n:_if_end_0\nadd 1,m0\n"},
      {"if (0) var a;", "jump :_if_else_0\npush invalid\nadd 1,m0\n:_if_else_0\n"},
      {"while (0) ;", ":_loop_0\n#file main\n#line 1\njump :_loop_end_0\njump :_loop_0\n:_loop_end_0\n"},
      {"while (1) break;", ":_loop_0\n#file main\n#line 1\njump :_loop_end_0\njump :_loop_0\n:_loop_end_0\n"},
      {"var x; do { x; continue; } while (x < 3)",
       "push invalid\n:_loop_0\npush s0\ninc m0\njump :_loop_0\npush s0\nsetif s0,<,3,s0\n"
       "if !~,m[m0++],:_loop_0\n:_loop_end_0\nadd 1,m0\n"},
      {"var i; for (i = 0; i < 3; i++) f(i);",
       "push invalid\nmove 0,s0\n:_loop1_0\npush s0\nsetif s0,<,3,s0\nif m[m0++],==,0,:_loop_end_0\n"
       "push s0\ncall :f\ninc m0\n:_loop_0\npush s0\ninc s1\ninc m0\njump :_loop1_0\n:_loop_end_0\nadd 1,m0\n"},
      {"for (var i = 0; ; ) { var j; continue; }",
       "push 0\n:_loop1_0\npush invalid\nadd 1,m0\njump :_loop_0\nadd 1,m0\n:_loop_0\njump :_loop1_0\n:_loop_end_0\n"
       "add 1,m0\n"},
      {"var v; for (var x in v) f(x);",
       "push invalid\npush invalid\npush s1\nmove s0,m1\ndec m0\nif ~=,m1,:_loop_end_0\n"
       "move [m1].\"iterator\",m[m0]\n:_loop1_0\n:_loop_0\nmove s0,m1\nmove [m1].\"next\",m2\n"
       "if ~=,m2,:_loop_end_0\nmove [m1].\"value\",s2\npush s2\ncall :f\ninc m0\njump :_loop1_0\n"
       ":_loop_end_0\nadd 3,m0\nadd 1,m0\n"},
      {"var a; switch (a) { case 1: a(); case f(): b(); }",
       "push invalid\npush s0\ndec m0\nif s1,!=,1,:_case_before_0_1\n:_case_after_0_0\ndec m0\ncall :a\n"
       "inc m0\njump :_case_after_0_1\n:_case_before_0_1\ndec m0\ncall :f\nif s2,!=,m[m0++],"
       ":_case_before_0_2\n:_case_after_0_1\ndec m0\ncall :b\ninc m0\njump :_case_after_0_2\n"
       ":_case_before_0_2\n:_case_after_0_2\nadd 2,m0\n:_loop_end_0\nadd 1,m0\n"},
      {"var x; switch (x) { default: var y; case 1: break; }",
       "push invalid\npush s0\ndec m0\n:_case_after_0_0\npush invalid\nadd 1,m0\n"
       "if s1,!=,1,:_case_before_0_2\n:_case_after_0_1\nadd 2,m0\njump :_loop_end_0\n"
       "jump :_case_after_0_2\n:_case_before_0_2\n:_case_after_0_2\nadd 2,m0\n:_loop_end_0\nadd 1,m0\n"},
      {"while (1) while (1) break 2;",
       ":_loop_0\n#file main\n#line 1\n:_loop_1\njump :_loop_end_0\njump :_loop_1\n:_loop_end_1\n"
       "jump :_loop_0\n:_loop_end_0\n"},
      {"function f(a) { return a; }",
       "jump :_skipfun_0\n:f\n#file main\n#line 1\npush s0\nmove s0,s1\nadd 1,m0\nreturn\n"
       "move invalid,s0\nreturn\n:_skipfun_0\n"},
      {"function f, g() { var x = 1; return; }",
       "jump :_skipfun_0\n:f\n:g\n#file main\n#line 1\npush 1\nadd 1,m0\nmove invalid,s0\nreturn\n"
       "add 1,m0\nmove invalid,s0\nreturn\n:_skipfun_0\n"},
      {"for (x in 5) ;", "FAILED"},
  };
  // In the switch cases above, the switch value waits in s1 with a spare slot on top. A case body
  // ends with a jump to the next :_case_after label, which falls through into the next body
  // without running its test. break drops both slots and then jumps behind the add 2,m0 of the
  // normal end, so they are not dropped twice. break 2 in the inner loop goes straight to the
  // outer :_loop_end_0.
  expectTranslations(cases, std::size(cases));
}

// A code whose object context holds O (with field f) and Vector.
class ObjectTranslation : public ::testing::Test {
 protected:
  // The property is added before the object is handed to the code, so the code receives it
  // complete.
  ObjectTranslation() : object("O") {
    object.addProperty(nullptr, "f", "d");
    code.addObject(&object);
  }
  // Members are destroyed in reverse order, so declaring object before code keeps it alive as long
  // as the code that was given its address.
  MutableParam object;
  VMCode code;
};

// An object known to the code is addressed by name, as in O.f, without pushing it first. A
// computed member such as O.[1] needs its key in m1. If the right side is a call, the key stays on
// the stack meanwhile and is loaded into m1 after the call, as in O.[1] = g(), where it is found
// at s1 beneath the result. In O.[1](3) it lies at s1 too, beneath the single argument.
TEST_F(ObjectTranslation, FixedObjectMembers) {
  // The two for-in cases differ only in var x: the loop does not declare a bare x, so without it
  // the translation fails. var O fails because the name already belongs to an object of the code.
  const Case cases[] = {
      {"O.f;", "push O.f\ninc m0\n"},
      {"O.[1];", "push 1\nmove s0,m1\nmove O.[m1],s0\ninc m0\n"},
      {"O.f = 1; O.f = g();", "move 1,O.f\ndec m0\ncall :g\nmove s0,O.f\ninc m0\n"},
      {"O.[1] = 2; O.[1] = g();",
       "push 1\nmove m[m0++],m1\nmove 2,O.[m1]\npush 1\ndec m0\ncall :g\nmove s1,m1\nmove m[m0++],s0\n"
       "move s0,O.[m1]\ninc m0\n"},
      {"O.f += 2; O.[1] += g(); O.[1] *= 3;",
       "add 2,O.f\npush O.f\ninc m0\npush 1\ndec m0\ncall :g\nmove s1,m1\nadd s0,O.[m1]\nmove O.[m1],s1\n"
       "inc m0\ninc m0\npush 1\nmove s0,m1\nmul 3,O.[m1]\nmove O.[m1],s0\ninc m0\n"},
      {"++O.f; O.f--; --O.[1]; O.[1]++;",
       "inc O.f\npush O.f\ninc m0\npush O.f\ndec O.f\ninc m0\npush 1\nmove s0,m1\ndec O.[m1]\n"
       "move O.[m1],s0\ninc m0\npush 1\nmove s0,m1\nmove O.[m1],s0\ninc O.[m1]\ninc m0\n"},
      {"O.*;", "push O.*\ninc m0\n"},
      {"O:f;", "push O:f\n#file main\n#line 1\ninc m0\n"},
      {"O.g(); O.g(1, 2); O.[1](3);",
       "dec m0\ncall O.g\ninc m0\npush 1\npush 2\ncall O.g\nadd 1,m0\nxmove s-1,s0\ninc m0\npush 1\npush 3\n"
       "move s1,m1\ncall O.[m1]\nadd 1,m0\nxmove s-1,s0\ninc m0\n"},
      {"O->name; O[\"k\"]; O[g()];",
       "dec m0\ncall O.\"get\",\"name\"\ninc m0\ndec m0\ncall O.get,\"k\"\ninc m0\ndec m0\ncall :g\n"
       "call O.get\ninc m0\n"},
      {"&O.f; &O.[1];", "dec m0\ncall Ref.newO,O.*,O:f\ninc m0\npush 1\ncall Ref.newO,O.*,s0\ninc m0\n"},
      {"for (x in O) ;", "FAILED"},
      {"var x; for (x in O) ;",
       "push invalid\ndec m0\nmove O.iterator,m[m0]\n:_loop1_0\n:_loop_0\nmove s0,m1\nmove [m1].\"next\",m2\n"
       "if ~=,m2,:_loop_end_0\nmove [m1].\"value\",s1\njump :_loop1_0\n:_loop_end_0\nadd 1,m0\nadd 1,m0\n"},
      {"var O;", "FAILED"},
  };
  expectTranslations(cases, std::size(cases), &code);
}

// Here the object is a value in a local variable. It is pushed, loaded into m1 and accessed as
// [m1].x, and the result overwrites its own slot, so that a chain of accesses needs no extra
// stack. In o.x = 1 the object is loaded into m1 before the popped 1 takes over its slot; the
// other order would lose the object. Calls with a fixed method name also carry their argument
// count, #0 for o.f() and #2 for o.f(1, 2).
TEST(ZyloScriptTranslation, ObjectValueMembers) {
  const Case cases[] = {
      {"var o; o.x; o.[1];",
       "push invalid\npush s0\nmove s0,m1\nmove [m1].x,s0\ninc m0\npush s0\npush 1\nmove s1,m1\n"
       "move m[m0++],m2\nmove [m1].[m2],s0\ninc m0\nadd 1,m0\n"},
      {"var o; o.x = 1; o.[2] = f();",
       "push invalid\npush s0\npush 1\nmove s1,m1\nmove m[m0++],s0\nmove s0,[m1].x\ninc m0\npush s0\n"
       "push 2\ndec m0\ncall :f\nmove s2,m1\nmove s1,m2\nmove s0,[m1].[m2]\nadd 2,m0\nmove s-2,s0\n"
       "inc m0\nadd 1,m0\n"},
      {"var o; o.z += 3; o.z += f(); o.[1] -= 2; o.[1] -= f();",
       "push invalid\npush s0\nmove s0,m1\nadd 3,[m1].z\nmove [m1].z,s0\ninc m0\npush s0\ndec m0\n"
       "call :f\nmove s1,m1\nadd s0,[m1].z\nmove [m1].z,s1\ninc m0\ninc m0\npush s0\npush 1\n"
       "move s1,m1\nmove s0,m2\nsub 2,[m1].[m2]\nmove [m1].[m2],s1\nadd 1,m0\ninc m0\npush s0\npush 1\n"
       "dec m0\ncall :f\nmove s2,m1\nmove s1,m2\nsub s0,[m1].[m2]\nmove [m1].[m2],s2\nadd 2,m0\n"
       "inc m0\nadd 1,m0\n"},
      {"var o; ++o.x; o.y--; ++o.[1]; o.[1]--;",
       "push invalid\npush s0\nmove s0,m1\ninc [m1].x\nmove [m1].x,s0\ninc m0\npush s0\nmove s0,m1\n"
       "move [m1].y,s0\ndec [m1].y\ninc m0\npush s0\npush 1\nmove s1,m1\nmove m[m0++],m2\n"
       "inc [m1].[m2]\nmove [m1].[m2],s0\ninc m0\npush s0\npush 1\nmove s1,m1\nmove m[m0++],m2\n"
       "move [m1].[m2],s0\ndec [m1].[m2]\ninc m0\nadd 1,m0\n"},
      {"var o; o.f(); o.f(1, 2); o.[1]();",
       "push invalid\npush s0\ndec m0\nmove s1,m1\ncall [m1].f,#0\nadd 1,m0\nxmove s-1,s0\ninc m0\npush s0\n"
       "push 1\npush 2\nmove s2,m1\ncall [m1].f,#2\nadd 2,m0\nxmove s-2,s0\ninc m0\npush s0\npush 1\n"
       "dec m0\nmove s2,m2\nmove s1,m1\ncall [m2].[m1]\nadd 2,m0\nxmove s-2,s0\ninc m0\nadd 1,m0\n"},
      {"var o; &(o).x; &(o).[1];",
       "push invalid\npush s0\ncall Ref.newO,s0,\"x\"\ninc m0\npush s0\npush 1\ncall Ref.newO,s1,s0\n"
       "inc m0\nmove s-1,s0\ninc m0\nadd 1,m0\n"},
  };
  expectTranslations(cases, std::size(cases));
}

// Objects whose names are also used as member and key names.
class CollidingNames : public ::testing::Test {
 protected:
  // The names are chosen to appear on both sides of an access, for example show.show and
  // ShowManager.String.
  CollidingNames() : show("show"), manager("ShowManager"), string("String") {
    for (MutableParam* object : {&show, &manager, &string}) code.addObject(object);
  }
  // Declared before code for the same reason as in ObjectTranslation: the code gets their
  // addresses and must be destroyed first.
  MutableParam show, manager, string;
  VMCode code;
};

// Whether a name means an object depends on where it stands. At the start of an expression show is
// the object; after '.', ':' or "->" it is a plain member or key name. So show->ShowManager
// becomes a get call on show with the text "ShowManager" as key, and d->show passes "show"
// although an object has that name. A declaration is not such a place, therefore var show still
// fails.
TEST_F(CollidingNames, ANameWhereAMemberOrKeyStandsIsThatName) {
  const Case cases[] = {
      {"show.show; ShowManager.String;", "push show.show\ninc m0\npush ShowManager.String\ninc m0\n"},
      {"ShowManager.show = \"b\"; show.ShowManager = f();",
       "move \"b\",ShowManager.show\ndec m0\ncall :f\nmove s0,show.ShowManager\ninc m0\n"},
      {"show.String += 2; ++ShowManager.show; show.show--;",
       "add 2,show.String\npush show.String\ninc m0\ninc ShowManager.show\npush ShowManager.show\ninc m0\n"
       "push show.show\ndec show.show\ninc m0\n"},
      {"show.show(); String.ShowManager(1);",
       "dec m0\ncall show.show\ninc m0\npush 1\ncall String.ShowManager\ninc m0\n"},
      {"ShowManager:show; &ShowManager.show;",
       "push ShowManager:show\n#file main\n#line 1\ninc m0\ndec m0\ncall Ref.newO,ShowManager.*,ShowManager:show\n"
       "inc m0\n"},
      {"show.ShowManager:show; show.f = f();",
       "push show.ShowManager:show\ninc m0\ndec m0\ncall :f\nmove s0,show.f\ninc m0\n"},
      {"var o; o.show; o.String = 1; o.show(); ++o.show.String;",
       "push invalid\npush s0\nmove s0,m1\nmove [m1].show,s0\ninc m0\npush s0\npush 1\nmove s1,m1\n"
       "move m[m0++],s0\nmove s0,[m1].String\ninc m0\npush s0\ndec m0\nmove s1,m1\ncall [m1].show,#0\n"
       "add 1,m0\nxmove s-1,s0\ninc m0\npush s0\nmove s0,m1\nmove [m1].show,s0\nmove s0,m1\n"
       "inc [m1].String\nmove [m1].String,s0\ninc m0\nadd 1,m0\n"},
      {"var o; &(o).ShowManager; o.ShowManager:show;",
       "push invalid\npush s0\ncall Ref.newO,s0,\"ShowManager\"\ninc m0\npush s0\nmove s0,m1\n"
       "move [m1].ShowManager:show,s0\ninc m0\nadd 1,m0\n"},
      {"var d; d->show; d->String = 1; ++d->show; show->ShowManager;",
       "push invalid\npush s0\nmove s0,m1\ncall [m1].\"get\",\"show\"\ninc m0\npush s0\nmove s0,m1\n"
       "call [m1].\"set\",\"String\",1\ninc m0\npush s0\nmove s0,m1\ncall [m1].\"get\",\"show\"\n"
       "move s0,m2\ninc m2\ncall [m1].\"set\",\"show\",m2\nmove m2,s0\ninc m0\ndec m0\n"
       "call show.\"get\",\"ShowManager\"\ninc m0\nadd 1,m0\n"},
      {"var show;", "FAILED"},
  };
  expectTranslations(cases, std::size(cases), &code);
}

// An operator after a complete ++ target ends the increment; '.', '[' and
// "->" continue the target.
TEST(ZyloScriptTranslation, PrefixIncrementTargets) {
  // In ++i + 1 the variable is incremented and copied first, and 1 is added to the copy alone. In
  // ++o.a.b the member a is merely read and b is incremented. A target reached by key, as in
  // ++d->k, is a get, an increment in m2 and a set, after which m2 becomes the value of the
  // expression. ++i++ fails because i++ yields a value, not a place to increment.
  const Case cases[] = {
      {"var i; ++i + 1;", "push invalid\ninc s0\npush s0\nuniq s0\nadd 1,s0\ninc m0\nadd 1,m0\n"},
      {"var i; --i * i;", "push invalid\ndec s0\npush s0\npush s1\nuniq s1\nmul s0,s1\ninc m0\ninc m0\nadd 1,m0\n"},
      {"var o; ++o.x + 1;",
       "push invalid\npush s0\nmove s0,m1\ninc [m1].x\nmove [m1].x,s0\nuniq s0\nadd 1,s0\ninc m0\nadd 1,m0\n"},
      {"var o; ++o.a.b;",
       "push invalid\npush s0\nmove s0,m1\nmove [m1].a,s0\nmove s0,m1\ninc [m1].b\nmove [m1].b,s0\ninc m0\nadd 1,m0\n"},
      {"var v; ++v[0].x;",
       "push invalid\npush s0\nmove s0,m1\ncall [m1].\"get\",0\nmove s0,m1\ninc [m1].x\nmove [m1].x,s0\ninc m0\n"
       "add 1,m0\n"},
      {"var d; ++d->k < 2;",
       "push invalid\npush s0\nmove s0,m1\ncall [m1].\"get\",\"k\"\nmove s0,m2\ninc m2\ncall [m1].\"set\",\"k\",m2\n"
       "move m2,s0\nsetif s0,<,2,s0\ninc m0\nadd 1,m0\n"},
      {"var o; ++(o).x;", "push invalid\npush s0\nmove s0,m1\ninc [m1].x\nmove [m1].x,s0\ninc m0\nadd 1,m0\n"},
      {"++f().x;", "dec m0\ncall :f\nmove s0,m1\ninc [m1].x\nmove [m1].x,s0\ninc m0\n"},
      {"var o; ++o.f(1).x;",
       "push invalid\npush s0\npush 1\nmove s1,m1\ncall [m1].f,#1\nadd 1,m0\nxmove s-1,s0\nmove s0,m1\ninc [m1].x\n"
       "move [m1].x,s0\ninc m0\nadd 1,m0\n"},
      {"var i; ++i++;", "FAILED"},
  };
  expectTranslations(cases, std::size(cases));
}

// Reading and writing by key are get and set calls on the object in m1. Constant keys are passed
// directly. A computed key is evaluated once and, for changes in place, kept in m3 for both calls,
// so v[f()] += 2 contains a single call of f. With a computed right side as well, both calls are
// finished before the registers are loaded: m3 gets the right side and m4 the key.
TEST(ZyloScriptTranslation, KeyAccess) {
  // An assignment has to leave the assigned value behind. For v->k = f() the stack holds v and the
  // result; the result is pushed twice more and "k" replaces the lower copy. After set, add 3,m0
  // leaves v's slot on top, and s-1, the untouched result, is moved into it. For v[1]++ the old
  // value waits in m2 while s0 is incremented and stored, then m2 is put back as the result; the
  // prefix forms increment m2 itself.
  const Case cases[] = {
      {"var v; v->name; v[f()];",
       "push invalid\npush s0\nmove s0,m1\ncall [m1].\"get\",\"name\"\ninc m0\npush s0\ndec m0\ncall :f\n"
       "move s1,m1\ncall [m1].\"get\"\ninc m0\nmove s-1,s0\ninc m0\nadd 1,m0\n"},
      {"var v; v[\"k\"] = 1; v->k = f(); v[f()] = 2; v[f()] = f();",
       "push invalid\npush s0\nmove s0,m1\ncall [m1].\"set\",\"k\",1\ninc m0\npush s0\ndec m0\ncall :f\n"
       "move s1,m1\npush s0\npush s0\nmove \"k\",s1\ncall [m1].\"set\"\nadd 3,m0\nmove s-1,s0\ninc m0\n"
       "push s0\ndec m0\ncall :f\nmove s1,m1\npush 2\ncall [m1].\"set\"\nadd 3,m0\npush s0\ndec m0\n"
       "call :f\ndec m0\ncall :f\nmove s2,m1\npush s1\npush s1\ncall [m1].\"set\"\nadd 4,m0\n"
       "move s-2,s0\ninc m0\nadd 1,m0\n"},
      {"var v; ++v->n; v[1]++; --v[f()]; v[f()]++;",
       "push invalid\npush s0\nmove s0,m1\ncall [m1].\"get\",\"n\"\nmove s0,m2\ninc m2\n"
       "call [m1].\"set\",\"n\",m2\nmove m2,s0\ninc m0\npush s0\nmove s0,m1\ncall [m1].\"get\",1\n"
       "move s0,m2\ninc s0\ncall [m1].\"set\",1,s0\nmove m2,s0\ninc m0\npush s0\ndec m0\ncall :f\n"
       "move s0,m3\nmove s1,m1\ncall [m1].\"get\",m3\nmove s0,m2\ndec m2\ncall [m1].\"set\",m3,m2\n"
       "inc m0\nmove m2,s0\ninc m0\npush s0\ndec m0\ncall :f\nmove s0,m3\nmove s1,m1\n"
       "call [m1].\"get\",m3\nmove s0,m2\ninc s0\ncall [m1].\"set\",m3,s0\ninc m0\nmove m2,s0\ninc m0\n"
       "add 1,m0\n"},
      {"var v; v->k += 1; v[f()] += 2; v->k += f(); v[f()] += f();",
       "push invalid\npush s0\nmove s0,m1\ncall [m1].\"get\",\"k\"\nmove s0,m2\nadd 1,m2\n"
       "call [m1].\"set\",\"k\",m2\nmove m2,s0\ninc m0\npush s0\ndec m0\ncall :f\nmove s0,m3\n"
       "move s1,m1\ncall [m1].\"get\",m3\nmove s0,m2\nadd 2,m2\ncall [m1].\"set\",m3,m2\ninc m0\n"
       "move m2,s0\ninc m0\npush s0\ndec m0\ncall :f\nmove s0,m3\nmove s1,m1\ncall [m1].\"get\",\"k\"\n"
       "move s0,m2\nadd m3,m2\ncall [m1].\"set\",\"k\",m2\ninc m0\nmove m2,s0\ninc m0\npush s0\ndec m0\n"
       "call :f\ndec m0\ncall :f\nmove s0,m3\nmove s1,m4\nmove s2,m1\ncall [m1].\"get\",m4\n"
       "move s0,m2\nadd m3,m2\ncall [m1].\"set\",m4,m2\nadd 2,m0\nmove m2,s0\ninc m0\nadd 1,m0\n"},
  };
  expectTranslations(cases, std::size(cases));
}

TEST(ZyloScriptTranslation, ErrorsNameTheFileAndLine) {
  struct ErrorCase {
    const char* src;
    const char* message;
  };
  // The messages are compared with their exact punctuation: a plain assignment and & report
  // "undefined variable:" with a colon, other uses have none. The two cases with function f show
  // that a function body does not see the locals around it.
  const ErrorCase cases[] = {
      {"goto x;", "compile error in main near line 1: goto is not supported"},
      {"var a = ;", "compile error in main near line 1: syntax error, unexpected ';'"},
      {"var 5;", "compile error in main near line 1: syntax error, unexpected CONSTANT, expecting IDENT"},
      {"\n\nwhile", "compile error in main near line 3: syntax error, unexpected $end, expecting '('"},
      {"var a; a = 1 # 2;", "compile error in main near line 1: syntax error, unexpected $undefined"},
      {"var a = 3000000000;",
       "compile error in main near line 1: Invalid integer: '3000000000', syntax error, unexpected "
       "INVALID_NUMBER"},
      {"const c = 1; var c;",
       "compile error in main near line 1: Can't define 'var c' (previously defined as const)"},
      {"var c; const c = 1;",
       "compile error in main near line 1: Can't define 'const c' (previously defined as var)"},
      {"global g; var g;",
       "compile error in main near line 1: Can't define 'var g' (previously defined as global)"},
      {"var a; const b = a;", "compile error in main near line 1: const expression must be constant"},
      {"function f() { function g() {} }", "compile error in main near line 1: functions cannot be nested"},
      {"while (1) { var x; break x; }",
       "compile error in main near line 1: break level must be a constant expression"},
      {"while (1) break 0;", "compile error in main near line 1: break level must be a positive integer"},
      {"while (1) continue 0;",
       "compile error in main near line 1: continue level must be a positive integer"},
      {"break;", "compile error in main near line 1: invalid 'break'"},
      {"while (1) continue 2;", "compile error in main near line 1: invalid 'continue'"},
      {"for (f() in 1) ;", "compile error in main near line 1: for(... in ...) requires a variable"},
      {"global g; for (g in 1) ;",
       "compile error in main near line 1: global 'g' can't be the iterating variable in 'for'"},
      {"for (x in 1) ;", "compile error in main near line 1: undefined variable 'x'"},
      {"for (x; ; ) ;", "compile error in main near line 1: undefined variable 'x'"},
      {"x = 1;", "compile error in main near line 1: undefined variable: 'x'"},
      {"&x;", "compile error in main near line 1: undefined variable: 'x'"},
      {"x += 1;", "compile error in main near line 1: undefined variable 'x'"},
      {"var x; function f() { return x; }", "compile error in main near line 1: undefined variable 'x'"},
      {"var x; function f() { x = 1; }", "compile error in main near line 1: undefined variable: 'x'"},
      {"@file inc/a.zs\n@line 1\n\n\n}", "compile error in 'inc/a.zs' near line 3: syntax error, unexpected '}'"},
  };
  for (const ErrorCase& c : cases) {
    LogCapture log;
    EXPECT_EQ(translate(c.src), "FAILED") << c.src;
    EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_ERROR, c.message)) << c.src << "\n" << log.text();
  }
}

// Nesting is limited by the parser's stack, and running out must end in an ordinary compile error.
// 100 nested blocks are too many and 20 are accepted; 5000 parentheses check the same for
// expressions.
TEST(ZyloScriptTranslation, DeepNestingExhaustsTheParserStack) {
  std::string src = std::string(100, '{') + std::string(100, '}');
  LogCapture log;
  EXPECT_EQ(translate(src.c_str()), "FAILED");
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "compile", LOG_ERROR,
                      "compile error in main near line 1: memory exhausted"));
  std::string expression = std::string(5000, '(') + "1" + std::string(5000, ')') + ";";
  EXPECT_EQ(translate(expression.c_str()), "FAILED");
  std::string shallow = std::string(20, '{') + std::string(20, '}');
  // Empty blocks write no code, so not even position lines are expected.
  EXPECT_EQ(translate(shallow.c_str()), "");
}

// The warning depends on the parentheses around the assignment itself. if (a=b) has just those of
// the statement and warns, if ((a=b)) does not. In a for header no parentheses enclose the
// condition directly, so a bare a=b warns there, and (a=b) ? 1 : 2 is already marked as intended.
TEST(ZyloScriptTranslation, AssignmentAsConditionWarns) {
  struct WarnCase {
    const char* src;
    bool warns;
  };
  const WarnCase cases[] = {
      {"var a, b; if (a=b) ;", true},  {"var a, b; if ((a=b)) ;", false},
      {"var a, b; while (a=b) ;", true}, {"var a, b; a = b ? 1 : 2;", false},
      {"var a, b; (a=b) ? 1 : 2;", false}, {"var a, b; for (; a=b; ) ;", true},
      {"var a, b; if (a==b) ;", false},
  };
  for (const WarnCase& c : cases) {
    // A new capture for each case, since a warning left from the previous one would satisfy the
    // check.
    LogCapture log;
    EXPECT_NE(translate(c.src), "FAILED") << c.src;
    // Comparing with c.warns also proves the absence of the warning in the cases that must stay
    // quiet. The translation has to succeed either way.
    EXPECT_EQ(log.has("ZyloScriptCompiler", "translate", LOG_WARN,
                      "Assignment used as truth value, use ((double parens)) if you really mean it "
                      "(main line 1)"),
              c.warns)
        << c.src;
  }
}

// Iterating over a constant is no error as long as the loop variable exists: with var x the source
// translates and merely logs the constant and its line.
TEST(ZyloScriptTranslation, AConstantForInSourceWarns) {
  LogCapture log;
  EXPECT_NE(translate("for (var x in 5) ;"), "FAILED");
  EXPECT_TRUE(log.has("ZyloScriptCompiler", "translate", LOG_WARN, "5 can't be iterated (main line 1)"));
}

}  // namespace

// Folding "ab" * 3 is cheap, but the size of the result decides: 4097 copies of a single character
// are already left to a mul at run time. 1e308 * 10 exceeds the range of a double and becomes
// infinity, written as 1e999, which overflows to infinity again when read. In the last case both
// products are folded and just the subtraction remains, because infinity minus infinity is NaN.
TEST(ZyloScriptTranslation, OnlySmallTextRepetitionsAndReadableNumbersAreFolded) {
  const Case cases[] = {
      {"var s = \"ab\" * 3;", "push \"ababab\"\nadd 1,m0\n"},
      // Built where it runs, if it runs: folded, it once took the compiler a minute and gigabytes.
      {"var s = \"ab\" * 500000000;", "push \"ab\"\nuniq s0\nmul 500000000,s0\nadd 1,m0\n"},
      {"var s = \"x\" * 4097;", "push \"x\"\nuniq s0\nmul 4097,s0\nadd 1,m0\n"},
      // Infinities are written as numbers the assembler reads back as them.
      {"var x = 1e308 * 10, y = -1e308 * 10;", "push 1e999\npush -1e999\nadd 2,m0\n"},
      // No text reads back as a NaN: computed where it runs.
      {"var n = 1e308 * 10 - 1e308 * 10;", "push 1e999\nsub 1e999,s0\nadd 1,m0\n"},
  };
  expectTranslations(cases, sizeof(cases) / sizeof(cases[0]));
}
