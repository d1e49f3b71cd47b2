// tests/genetics/fL/fl_builder_test.cpp - tests of fL_Builder: reading, development and building of fL genotypes.
#include "genetics/fL/fl_builder.h"

#include "genetics/fL/fl_branch.h"
#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Feeds fL_Builder genotypes as text and checks the three things it gives back: the result code
// with its logged errors, the parsed words, elements and rules, and the text written by toString.
// Two tables drive most of the checks, one for reading and one for writing, and their loops use a
// new builder for every row. Written text is also parsed and written again, which must change
// nothing. The remaining tests cover single rules: zero bytes, zero values, splitting a sequence
// into tokens, and very long nested input.
struct Message {
  const char* object;
  const char* method;
  const char* text;
};

// One genotype with the outcome of parseGenotype. The errors are listed in the order they are
// logged, from the innermost cause to the step that gave up.
struct ParseCase {
  const char* genotype;
  // 0 on success. When a line stands in the wrong place or its parameters cannot be read, this is
  // the position of that line's first character, counted from 1: in "i:axiom=S()\nw:X" the first
  // line has 11 characters and a newline, so "w" is at 13. When the contents of a definition are
  // refused the result is 1, even on a later line, as for the second "w:X" in
  // "w:X\nw:X\ni:axiom=S()".
  int result;
  std::vector<Message> errors;  // in order; nothing else at error level
};

// The rows fix the order of a genotype: words first, then one info line with the axiom, then
// rules. They also show where variables may stand: $0 is refused in an axiom, which has no
// predecessor to take it from, and in a rule $1 is refused when the predecessor has one parameter.
// $t is accepted in an axiom but not in an attractor. An attractor must also name a word that is
// defined and not built in.
const ParseCase parseCases[] = {
    {"i:axiom=S()", 0, {}},
    {"i:axiom=\"S()\", time=0, maxwords=300", 0, {}},
    {"w:X\ni:axiom=X()", 0, {}},
    {"w:X, 1\ni:axiom=X($t)", 0, {}},
    {"w:X, 1\ni:axiom=X(1)\nr:pred=X, cond=$0<3, succ=X($0+1)", 0, {}},
    {"i:axiom=X()",
     1,
     {{"fL_Builder", "createWord", "Word 'X' in sequence does not exist"},
      {"fL_Builder", "tokenize", "Error during parsing words sequence:  X()"},
      {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    {"i:axiom=S()\nw:X", 13, {{"fL_Builder", "parseGenotype", "All words should be defined in the beginning of genotype"}}},
    {"i:axiom=S()\ni:axiom=S()",
     13,
     {{"fL_Builder", "parseGenotype", "Axioms and iteration number should be defined after word definitions"}}},
    {"w:X\nr:pred=X, succ=S()", 5, {{"fL_Builder", "parseGenotype", "Axiom is not defined - define it after words definition"}}},
    {"w:X", 1, {{"fL_Builder", "parseGenotype", "Info line was not declared"}}},
    {"", 1, {{"fL_Builder", "parseGenotype", "Info line was not declared"}}},
    {"i:axiom=S()[S()",
     1,
     {{"fL_Builder", "tokenize", "Branching mismatch at:  S()[S()"},
      {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    {"i:axiom=S()]",
     1,
     {{"fL_Builder", "tokenize", "Branch parenthesis mismatch at:  S()]"},
      {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    {"i:axiom=S()X",
     1,
     {{"fL_Builder", "tokenize", "Parenthesis mismatch at:  S()X"},
      {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    {"i:axiom=S(fr=[)", 1, {{"fL_Builder", "tokenize", "Parenthesis mismatch at:  S(fr=[)"}, {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    {"w:S\ni:axiom=S()", 1, {{"fL_Word", "processDefinition", "Word redefinition:  S"}}},
    {"w:X\nw:X\ni:axiom=S()", 1, {{"fL_Word", "processDefinition", "Word redefinition:  X"}}},
    {"w:npar=1\ni:axiom=S()", 1, {{"fL_Word", "processDefinition", "Axiom name is empty"}}},
    {"i:time=2", 1, {{"fL_Builder", "processDefinition", "Axiom sequence is empty"}}},
    {"i:axiom=S(), time=abc",
     1,
     {{"ExtValue", "parseDouble", "Could not parse 'abc'"},
      {"fL_Builder", "processLine", "Error in parsing parameters at line:  1"}}},
    {"w:X\nw:Y, q\ni:axiom=S()", 5, {{"ExtValue", "parseInt", "Could not parse 'q' (strict)"}, {"fL_Builder", "processLine", "Error in parsing parameters at line:  2"}}},
    {"w:X\ni:axiom=X(1)",
     1,
     {{"fL_Builder", "createWord", "Too many parameters for word:  X(1)"},
      {"fL_Builder", "tokenize", "Error during parsing words sequence:  X(1)"},
      {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    {"w:X, 1\ni:axiom=X($0)",
     1,
     {{"MathEvaluation", "convertString", "Evaluation error: Invalid variable '0'"},
      {"fL_Builder", "createWord", "Word in sequence has invalid parameter:  $0"},
      {"fL_Builder", "tokenize", "Error during parsing words sequence:  X($0)"},
      {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    {"w:X, 1\ni:axiom=X(1)\nr:pred=X, succ=X($1)",
     1,
     {{"MathEvaluation", "convertString", "Evaluation error: Invalid variable '1'"},
      {"fL_Builder", "createWord", "Word in sequence has invalid parameter:  $1"},
      {"fL_Builder", "tokenize", "Error during parsing words sequence:  X($1)"},
      {"fL_Rule", "processDefinition", "Unable to process successor sequence"}}},
    {"i:axiom=S()\nr:pred=Y, succ=S()", 1, {{"fL_Rule", "processDefinition", "Word in Rule condition does not exist"}}},
    {"i:axiom=S()\nr:pred=S, succ=S()", 1, {{"fL_Rule", "processDefinition", "Builtin words cannot be predecessors"}}},
    {"w:X\ni:axiom=S()\nr:pred=X", 1, {{"fL_Rule", "processDefinition", "Successor cannot be empty"}}},
    {"w:X\ni:axiom=S()\nr:pred=X, cond=(, succ=S()",
     1,
     {{"MathEvaluation", "convertString", "Evaluation error: Parenthesis mismatch"},
      {"fL_Rule", "processDefinition", "Parametric condition of rule invalid:  ("}}},
    {"w:A, 1\ni:axiom=N()C(attr=A($t))", 1, {{"fL_Builder", "tokenize", "Attractor definition cannot contain time variable"}, {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    {"i:axiom=N()C(attr=N())", 1, {{"fL_Builder", "tokenize", "Attractor words cannot be built-in"}, {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    // A text split at a comma would be written back with an open parenthesis.
    {"w:Y, 1\ni:axiom=\"N()C(attr=Y(,0))\"",
     1,
     {{"fL_Builder", "createWord", "Word in sequence has invalid parameter:  attr=Y(,0)"},
      {"fL_Builder", "tokenize", "Error during parsing words sequence:  N()C(attr=Y(,0))"},
      {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    {"i:axiom=\"N(d=G(,1))S()\"",
     1,
     {{"fL_Builder", "createWord", "Word in sequence has invalid parameter:  d=G(,1)"},
      {"fL_Builder", "tokenize", "Error during parsing words sequence:  N(d=G(,1))S()"},
      {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
    {"i:axiom=N()C(attr=Q())",
     1,
     {{"fL_Builder", "createWord", "Word 'Q' in sequence does not exist"},
      {"fL_Builder", "tokenize", "Error during parsing attractor word:  Q()"},
      {"fL_Builder", "processDefinition", "Unable to process axiom sequence"}}},
};

TEST(FLBuilder, ParseResultsAndMessages) {
  for (const ParseCase& c : parseCases) {
    LogCapture log;
    fL_Builder builder;
    EXPECT_EQ(builder.parseGenotype(c.genotype), c.result) << c.genotype;
    std::vector<LogCapture::Entry> errors;
    // Only errors are compared. Warnings may be logged as well without failing a row.
    for (const auto& e : log.entries())
      if (e.level >= LOG_ERROR) errors.push_back(e);
    // This has to stop the test on a mismatch, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(errors.size(), c.errors.size()) << c.genotype << "\n" << log.text();
    for (size_t i = 0; i < errors.size(); i++) {
      EXPECT_EQ(errors[i].object, c.errors[i].object) << c.genotype;
      EXPECT_EQ(errors[i].method, c.errors[i].method) << c.genotype;
      EXPECT_EQ(errors[i].text, c.errors[i].text) << c.genotype;
    }
  }
}

// A zero byte inside a parameter made a genotype read whose written form did not.
TEST(FLBuilder, AZeroByteIsRefusedWhereItStands) {
  LogCapture log;
  fL_Builder builder;
  // The zero byte is at index 21: 6 characters and a newline, 12 characters of the info line, a
  // tab and an "x" come before it. The expected result counts from 1 and is therefore 22.
  const char text[] = "w:A, 1\ni:axiom=A(1)\tx\0d=X";
  // The length is passed explicitly because a plain C string would end at the zero byte. The 1
  // taken off is the terminator that the compiler adds to the literal.
  EXPECT_EQ(builder.parseGenotype(SString(text, sizeof text - 1)), 22);
  EXPECT_TRUE(log.has("fL_Builder", "parseGenotype", LOG_ERROR)) << log.text();
}

TEST(FLBuilder, ParsedElements) {
  fL_Builder builder;
  // The axiom is quoted because it contains a comma, which would otherwise end the property.
  ASSERT_EQ(builder.parseGenotype("w:X, 2\nw:name=Y, npar=5\ni:axiom=\"S()[N(d=G)]X(1, $t)\"\nr:pred=X, succ=S()"), 0);
  EXPECT_EQ(builder.builtinCount, 6);
  // The 6 built-in words come first and the genotype's own words follow in the order of their
  // lines, so X is at 6 and Y at 7.
  ASSERT_EQ(builder.wordNames.size(), 8u);
  const char* names[] = {"S", "N", "C", "rotX", "rotY", "rotZ", "X", "Y"};
  for (int i = 0; i < 8; i++) EXPECT_EQ(builder.wordNames[(size_t)i], names[i]) << i;
  EXPECT_EQ(builder.findWord("S")->npar, 8);
  EXPECT_EQ(builder.findWord("X")->npar, 2);
  EXPECT_EQ(builder.findWord("Y")->npar, 3);  // clamped
  // Brackets are elements of their own: S, "[", N, "]" and X make 5.
  ASSERT_EQ(builder.sequence.size(), 5u);
  EXPECT_EQ(builder.sequence[1]->type, fL_Element::TYPE_BRANCH);
  // The cast relies on the type tag checked just above. Elements 0, 2 and 4 are words, not
  // branches.
  EXPECT_EQ(static_cast<fL_Branch&>(*builder.sequence[1]).branchKind, fL_Branch::OPEN);
  fL_Word& neuron = *builder.sequence[2];
  EXPECT_EQ(neuron.getParamText(0), "G");
  ASSERT_EQ(neuron.formulas.size(), 1u);
  EXPECT_EQ(neuron.formulas[0], nullptr);  // details are a plain text
  fL_Word& x = *builder.sequence[4];
  ASSERT_EQ(x.formulas.size(), 2u);
  ASSERT_NE(x.formulas[1], nullptr);
  // The formula is kept in postfix form, with a space after every token, including the last.
  EXPECT_EQ(x.formulas[1]->RPNToText(), "$t ");
  ASSERT_EQ(builder.rules.size(), 1u);
  EXPECT_EQ(builder.rules[0]->begin, builder.end + 1);
}

// The "d=" may be left out: "G" then goes to the first parameter by position. The result is still
// 0, and the only trace is a warning.
TEST(FLBuilder, NeuronDetailsByPositionWarnButAreTaken) {
  LogCapture log;
  fL_Builder builder;
  ASSERT_EQ(builder.parseGenotype("i:axiom=N(G)"), 0);
  EXPECT_EQ(builder.sequence[0]->getParamText(0), "G");
  EXPECT_TRUE(log.has("Param", "loadSingleLine", LOG_WARN, "Missing property name"));
}

struct WriteCase {
  const char* genotype;
  // The normal form that toString gives, which may differ from the input in number format, rule
  // order and quotes.
  const char* written;
};

// Numbers are written with a decimal part and constant formulas are worked out, so 2*3 becomes
// 6.0. A parameter after a skipped one is written by name: "X(, 2)" turns into "X(n1=2.0)". For
// one predecessor, rules with a condition come before the rule without one, and of two rules with
// the same predecessor and condition only the first is kept. Quotes are put around an axiom only
// where its text needs them, as with the comma in "C(6.0, A(1))".
const WriteCase writeCases[] = {
    {"i:axiom=S()", "i:axiom=S()\n"},
    {"i:axiom=\"S()\", time=0, maxwords=300", "i:axiom=S(), 0.0, maxwords=300\n"},
    {"w:X, 1\ni:axiom=X(1)\nr:pred=X, cond=$0<3, succ=X($0+1)",
     "w:X, 1\ni:axiom=X(1.0)\nr:pred=X, cond=$0<3.0, succ=X($0+1.0)\n"},
    {"w:X, 1\ni:axiom=X(0)\nr:pred=X, succ=S()\nr:pred=X, cond=$0>1, succ=N()",
     "w:X, 1\ni:axiom=X(0.0)\nr:pred=X, cond=$0>1.0, succ=N()\nr:pred=X, succ=S()\n"},
    {"w:X\ni:axiom=X()\nr:pred=X, succ=S()\nr:pred=X, succ=S()", "w:X\ni:axiom=X()\nr:pred=X, succ=S()\n"},
    {"w:X\ni:axiom=X()\nr:pred=X, cond=1, succ=S()\nr:pred=X, cond=1, succ=N()",
     "w:X\ni:axiom=X()\nr:pred=X, cond=1.0, succ=S()\n"},
    // Formulas whose value is 0 keep their text; values of 0 are written.
    {"w:X, 1\ni:axiom=S(ing=0)X(0)\nr:pred=X, succ=X($0*2)",
     "w:X, 1\ni:axiom=S(ing=0.0)X(0.0)\nr:pred=X, succ=X($0*2.0)\n"},
    {"w:X, 2\ni:axiom=\"X(, 2)\"", "w:X, 2\ni:axiom=X(n1=2.0)\n"},
    {"w:A, 1\ni:axiom=\"N(d=G)C(w=2*3, attr=A(1))\"", "w:A, 1\ni:axiom=\"N(d=G)C(6.0, A(1))\"\n"},
    {"i:axiom=S()[rotZ(1)S()]S()", "i:axiom=S()[rotZ(1.0)S()]S()\n"},
    // A condition that cannot be written keeps its text, so the rule still never applies.
    {"w:X\ni:axiom=X()\nr:pred=X, cond=1 2, succ=S()", "w:X\ni:axiom=X()\nr:pred=X, cond=\"1 2\", succ=S()\n"},
};

TEST(FLBuilder, WritesGenotypes) {
  for (const WriteCase& c : writeCases) {
    fL_Builder builder;
    ASSERT_EQ(builder.parseGenotype(c.genotype), 0) << c.genotype;
    SString text = builder.toString();
    EXPECT_EQ(text, c.written) << c.genotype;
    // What is written reads back into the same text.
    fL_Builder again;
    // The second pass compares with the written text, not with the input, since writing must
    // settle after one round.
    ASSERT_EQ(again.parseGenotype(text), 0) << text.c_str();
    EXPECT_EQ(again.toString(), text) << c.genotype;
  }
}

// The ingestion of 0 stays 0.5 after a rewrite (an empty text would mean 0.25).
TEST(FLBuilder, ZeroFormulaSurvivesARewrite) {
  fL_Builder builder;
  ASSERT_EQ(builder.parseGenotype("i:axiom=S(ing=0)"), 0);
  fL_Builder again;
  ASSERT_EQ(again.parseGenotype(builder.toString()), 0);
  // Index 2 is the "ing" parameter of S. A null formula would mean that the 0 was lost in the
  // rewrite and the default applies.
  ASSERT_NE(again.sequence[0]->formulas[2], nullptr);
  // Starting from -1 shows that the evaluation really stored the 0.
  double value = -1;
  ASSERT_TRUE(again.sequence[0]->evaluateParam(2, value));
  EXPECT_EQ(value, 0);
}

// A call can end in three ways. A found token moves the position just past it, so in "S()X(1)" the
// first call goes from 0 to 3 and the next from 3 to 7. At the end of the text the call returns
// false and the position stays at 7. For unbalanced brackets it also returns false but sets the
// position to -1, which is how a caller tells an error from the end. Nested parentheses are
// counted, so "X((1))" is one token.
TEST(FLBuilder, TokensOfASequence) {
  struct Token {
    const char* text;
    int pos;
    bool found;
    const char* token;
    int next;
  };
  const Token tokens[] = {
      {"S()X(1)", 0, true, "S()", 3},   {"S()X(1)", 3, true, "X(1)", 7}, {"S()X(1)", 7, false, "", 7},
      {"S[", 0, true, "S[", 2},         {"X((1))", 0, true, "X((1))", 6}, {"X(]", 0, false, "", -1},
      {"X)", 0, false, "", -1},         {"X(1", 0, false, "", -1},
  };
  for (const Token& t : tokens) {
    // The call changes the position, so it works on a copy of the constant table value.
    int pos = t.pos;
    SString token;
    EXPECT_EQ(fL_Builder::getNextObject(pos, t.text, token), t.found) << t.text << " " << t.pos;
    EXPECT_EQ(pos, t.next) << t.text << " " << t.pos;
    // Without a token only the position has a defined expectation, so the token's text is not
    // compared.
    if (t.found) {
      EXPECT_EQ(token, t.token) << t.text;
    }
  }
}

// Long sequences and deep branches read and write without native recursion.
TEST(FLBuilder, LongAndDeepSequences) {
  // At every level there is an opening bracket, one S and a closing bracket, which makes 60000
  // elements nested 20000 deep in 100000 characters.
  const int n = 20000;
  std::string axiom;
  for (int i = 0; i < n; i++) axiom += "[S()";
  for (int i = 0; i < n; i++) axiom += "]";
  fL_Builder builder;
  ASSERT_EQ(builder.parseGenotype(("i:axiom=" + axiom).c_str()), 0);
  EXPECT_EQ(builder.sequence.size(), 3u * n);
  // S() has no parameters to reformat and the axiom holds no comma to quote, so the output must
  // equal the input plus the final newline.
  EXPECT_EQ(builder.toString(), ("i:axiom=" + axiom + "\n").c_str());
}

}  // namespace
