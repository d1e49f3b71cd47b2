// tests/genetics/f4/f4_parser_test.cpp - reading f4 texts into trees, writing them back, and the tree operations.
#include "genetics/f4/f4_parser.h"

#include "foundation/math/random_generator.h"
#include "genetics/f4/f4_cells.h"
#include "genetics/f4/f4_node.h"
#include "genetics/geno_operators.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The root of a parsed text, deleted with the test.
struct Parsed {
  explicit Parsed(const std::string& text) : root(new f4_Node("?", nullptr, -1)) {
    result = f4_parseRec(text.c_str(), 0, root.get());
  }
  f4_Node* first() const { return root->child1; }
  std::unique_ptr<f4_Node> root;
  int result;
};

// Preorder names with positions, children in braces: "X@0{>@0}".
std::string shape(const f4_Node* n) {
  if (!n) return "";
  std::string s = std::string(n->name.c_str()) + "@" + std::to_string(n->position);
  if (n->child1 || n->child2) {
    s += "{" + shape(n->child1);
    if (n->child2) s += "|" + shape(n->child2);
    s += "}";
  }
  return s;
}

std::string written(const std::string& text) {
  Parsed p(text);
  EXPECT_EQ(p.result, 0) << text;
  if (!p.first()) return "<nothing>";
  char* buffer = GenoOperators::newText("");
  p.first()->writeGenotype(buffer);
  std::string out = buffer;
  GenoOperators::freeText(buffer);
  return out;
}

}  // namespace

TEST(F4Parser, ResultCodes) {
  struct Case {
    const char* text;
    int result;
    const char* note;
  };
  const Case cases[] = {
      {"", 1, "empty text"},
      {" \t\r\n", 0, "white space only"},
      {"X", 0, "one stick"},
      {"X:ab:X", 3, "a property token needs a sign and a property: error after the ':'"},
      {"X:+x:", 3, "an unknown property character"},
      {"N:ab:", 6, "after 'N:' only a whole property token is one: here no class, then a bad ':'"},
      {"X:+!", 3, "a token cut short"},
      {"N:+!:X", 0, "a property token after N"},
      {"@X", 1, "a muscle at the start"},
      {"X|", 2, "a bend muscle not after N"},
      {"N@X", 0, "a muscle after N"},
      {"<", 1, "a division with nothing after it"},
      {"#", 1, "a repetition with nothing after it"},
      {"#3", 1, "a repetition with only its count"},
      {"<X>X:", 6, "an error in the text after a group"},
      {"<X:>X", 4, "an error inside a branch"},
  };
  for (const Case& c : cases) EXPECT_EQ(Parsed(c.text).result, c.result) << c.note;
}

TEST(F4Parser, TreeShapes) {
  struct Case {
    const char* text;
    const char* shape;  // of the root
    const char* note;
  };
  const Case cases[] = {
      {"X", "?@-1{X@0{>@0}}", "every chain ends with '>'"},
      {"  ", "?@-1{>@1}", "white space only: the root holds a single '>'"},
      {"<X>N", "?@-1{<@0{X@1{>@2}|N@3{>@3}}}", "a division: branch, then the text after its '>'"},
      {"#3X>Y", "?@-1{#@0{X@2{>@3}|Y@4{>@4}}}", "a repetition with its body"},
      {"#X>", "?@-1{#@0{X@1{>@2}|>@2}}", "without a count the body starts right after '#'"},
      {"N:G X", "?@-1{G@0{X@4{>@4}}}", "a class name after 'N:'"},
      {"N:Gpart", "?@-1{Gpart@0{>@6}}", "the longest class name"},
      {"N:QX", "?@-1{@0{Q@2{X@3{>@3}}}}", "no class after 'N:': an empty name, reading goes on"},
      {"N:+!:X", "?@-1{N@0{:@1{X@5{>@5}}}}", "'N' then a property token"},
      {"N|X", "?@-1{N@0{|@1{X@2{>@2}}}}", "a muscle after 'N'"},
      {"<X", "?@-1{<@0{X@1{>@1}|>@1}}", "an unclosed division ends with the text"},
      {"N[1:2X", "?@-1{N@0{[@1{2@4{X@5{>@5}}}}}", "'[' without ']': reading goes on three characters after it"},
  };
  for (const Case& c : cases) {
    Parsed p(c.text);
    EXPECT_EQ(p.result, 0) << c.note;
    EXPECT_EQ(shape(p.root.get()), c.shape) << c.note;
  }
}

TEST(F4Parser, NodeValues) {
  Parsed p("#7N:-/:[-2:1.5][G:-3][Zz:1][G]X");
  ASSERT_EQ(p.result, 0);
  f4_Node* repetition = p.first();
  EXPECT_EQ(repetition->ivalue, 7);
  f4_Node* property = repetition->child1->child1;
  ASSERT_TRUE(property->is(':'));
  EXPECT_EQ(property->ivalue, '/');
  EXPECT_EQ(property->ivalue2, 0);
  struct Link {
    int kind;
    int offset;
    double weight;
    const char* sensor;
    int position;
  };
  const Link links[] = {
      {f4_Node::kLinkRelative, -2, 1.5, "", 7},
      {f4_Node::kLinkSensor, 0, -3, "G", 15},
      {f4_Node::kLinkUnreadable, 0, 0, "", 21},
      {f4_Node::kLinkUnreadable, 0, 0, "G", 27},
  };
  f4_Node* n = property->child1;
  for (const Link& l : links) {
    ASSERT_TRUE(n && n->is('[')) << l.position;
    EXPECT_EQ(n->ivalue, l.kind) << l.position;
    EXPECT_EQ(n->ivalue2, l.offset) << l.position;
    EXPECT_EQ(n->fvalue, l.weight) << l.position;
    EXPECT_EQ(n->svalue, l.sensor) << l.position;
    EXPECT_EQ(n->position, l.position);
    n = n->child1;
  }
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->is('X'));
  EXPECT_EQ(n->position, 30);
}

TEST(F4Parser, ParseGenotype) {
  f4_Node* first = f4_parseGenotype("<X>X");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->is('<'));
  ASSERT_NE(first->parent, nullptr);
  EXPECT_EQ(first->parent->name, "?");
  EXPECT_EQ(first->parent->position, -1);
  delete first->parent;
  EXPECT_EQ(f4_parseGenotype(""), nullptr);
  EXPECT_EQ(f4_parseGenotype("X:ab:"), nullptr);
}

TEST(F4Parser, FindClosing) {
  struct Case {
    const char* text;
    char closing;
    int offset;
  };
  const Case cases[] = {
      {"X>", '>', 1},      {">", '>', 0},       {"<X>>", '>', 3},   {"#2<X>X>>", '>', 7},
      {"(>)>", '>', 3},    {"X", '>', 1},       {"XX(", '>', 1},    {"<]>]", ']', 3},
      {"1:2]X", ']', 3},   {"+!:X", ':', 2},    {"(X>", '>', 1},    {"((>", '>', 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(f4_findClosing(c.text, (int)strlen(c.text), c.closing), c.offset) << c.text << " " << c.closing;
  // Unclosed groups: searched one by one they cost exponential time.
  std::string open(200, '(');
  EXPECT_EQ(f4_findClosing(open.c_str(), (int)open.size(), '>'), 1);
  std::string divisions(200, '<');
  EXPECT_EQ(f4_findClosing(divisions.c_str(), (int)divisions.size(), ']'), 1);
}

TEST(F4Parser, Links) {
  int offset = 9;
  double weight = 9;
  EXPECT_STREQ(f4_parseNumericLink("[-3:0.5]X", offset, weight), "X");
  EXPECT_EQ(offset, -3);
  EXPECT_EQ(weight, 0.5);
  for (const char* bad : {"[G:1]", "[1.5:1]", "[1:x]", "[1:1", "1:1]", "[1]"}) {
    offset = 9;
    EXPECT_EQ(f4_parseNumericLink(bad, offset, weight), nullptr) << bad;
    EXPECT_EQ(offset, 9) << bad;
  }
  SString name;
  EXPECT_STREQ(f4_parseNamedLink("[Gpart:2]", name, weight), "");
  EXPECT_EQ(name, "Gpart");
  EXPECT_EQ(weight, 2);
  EXPECT_EQ(f4_parseNamedLink("[T:]", name, weight), nullptr);
  EXPECT_EQ(name, "T");
  EXPECT_EQ(f4_parseNamedLink("[Zz:1]", name, weight), nullptr);
  EXPECT_EQ(name, "");
}

TEST(F4Writer, Texts) {
  struct Case {
    const char* text;
    const char* written;
    const char* note;
  };
  const Case cases[] = {
      {"X", "X", "the final '>' is dropped"},
      {" X\n", "X", "white space goes"},
      {"<X>X", "<X>X", "a division"},
      {"#1X>X", "#X>X", "a count of 1 is not written"},
      {"#-2X>X", "#-2X>X", "other counts are"},
      {"#0 XA>X", "#0 XA>X", "a count 0 keeps a blank before 'X', which would make it hexadecimal"},
      {"#0 x>X", "#0 x>X", "and before 'x'"},
      {"#3 2X>X", "#3 2X>X", "a digit after a count keeps its blank"},
      {"#2 .5>X", "#2 .5>X", "so does a point, which would make the count a fraction"},
      {"#2 e5>X", "#2 e5>X", "and an exponent"},
      {"#2EX>X", "#2EX>X", "a letter that starts no exponent needs no blank"},
      {"#1 -5>X", "#1 -5>X", "a count of 1 is written before a body that reads as a number"},
      {"#1 5X>X", "#1 5X>X", "also before a digit"},
      {"#1 .5>X", "#.5>X", "but not before one that reads as no integer"},
      {"#0N:2X>X", "#0 2X>X", "'N:' naming no class is not written, so the digit behind it meets the count"},
      {"<X>N", "<X>N:N", "'N' is written with 'N:'"},
      {"<X>N:T", "<X>N:T", "a named neuron"},
      {"<X>N@", "<X>N:N@", "a muscle after 'N' needs no prefix"},
      {"<X>N:+=:X", "<X>N:N:+=:X", "a property token"},
      {"<X>N[-1:2.5][G:1]", "<X>N:N[-1:2.5][G:1]", "links"},
      {"<X>N[Zz:1]", "<X>N:N[0:0]", "an unreadable link keeps its offset and weight"},
      {"GX", "N:GX", "a modifier letter that is also a class name gets 'N:'"},
      {"<X>N:Ch:+!:", "<X>N:Ch:+!:", "a two-letter class with a property token"},
      {"NNr", "N:NN:Nr", "neurons in a row"},
      {"<X", "<X>", "an unclosed division"},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.text), c.written) << c.note;
  // What is written reads back to a tree that is written the same way.
  for (const Case& c : cases) {
    std::string once = written(c.text);
    EXPECT_EQ(written(once), once) << c.note;
  }
  Parsed one("#X>");
  Parsed again(written("#1X>"));
  EXPECT_EQ(again.first()->ivalue, 1);
  EXPECT_EQ(shape(one.root.get()), shape(again.root.get()));
}

// Found by fuzzing: "N:" naming no class became a node of an empty name,
// which writes nothing, so the "2" after it was written right behind the
// count 0 and read back as the count 2.
TEST(F4Writer, ACountIsNotReadIntoTheBodyBehindIt) {
  const std::string text = "#0,>[TRnd\247<lL[Tq[TDw\212L[Tq[TDq[TQ[T\247<lL[T0,>[TRnd#0N:2TWq\003";
  f4_Cells cells(text.c_str(), false);
  ASSERT_EQ(cells.errorCode, 0);
  ASSERT_EQ(cells.develop(), 0);
  std::string once = written(text);
  EXPECT_NE(once.find("nd#0 2N:TWq"), std::string::npos) << once;
  EXPECT_EQ(written(once), once);
  Parsed again(once);
  int zeroCounts = 0;
  for (int i = 0; f4_Node* n = again.first()->nodeAt(i); i++)
    if (n->is('#')) zeroCounts += n->ivalue == 0;
  EXPECT_EQ(zeroCounts, 2);
}

// Found by fuzzing: a "(" inside what follows a repetition of count 0 is
// never developed, yet the closing search takes it for a group and skips the
// ">" after it. The reader ends the chain there all the same and goes on after
// it, so nothing is lost in the first reading; the writer then closes the open
// groups at the end, where the search finds a ">" past the skipped text, so
// only texts without "(" are promised to read back the same.
TEST(F4Writer, AParenthesisBehindACountZeroRepetition) {
  Parsed p("##0>(><X");
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(shape(p.root.get()), "?@-1{#@0{#@1{>@3|(@4{>@5}}|<@6{X@7{>@7}|>@7}}}");
  f4_Cells cells("##0>(><X", false);
  ASSERT_EQ(cells.errorCode, 0);
  EXPECT_EQ(cells.develop(), 0);
  EXPECT_EQ(written("##0>(><X"), "##0>(><X>");
  // Any other character there is read back exactly.
  std::string once = written("##0>,><X");
  EXPECT_EQ(once, "##0>,><X>");
  Parsed again(once);
  EXPECT_EQ(shape(again.root.get()), "?@-1{#@0{#@1{>@3|,@4{>@5}}|<@6{X@7{>@8}|>@8}}}");
  EXPECT_EQ(written(once), once);
}

TEST(F4Node, TreeOperations) {
  Parsed p("<X>N:+!:");
  f4_Node* first = p.first();
  ASSERT_EQ(first->count(), 6);  // < X > N : >
  std::vector<std::string> names;
  for (int i = 0; i < 6; i++) names.push_back(first->nodeAt(i)->name.c_str());
  EXPECT_EQ(names, (std::vector<std::string>{"<", "X", ">", "N", ":", ">"}));
  EXPECT_EQ(first->nodeAt(6), nullptr);
  EXPECT_EQ(first->nodeAt(-1), nullptr);
  EXPECT_EQ(first->childCount(), 2);

  std::unique_ptr<f4_Node> copy(first->duplicate());
  EXPECT_EQ(copy->parent, nullptr);
  EXPECT_EQ(shape(copy.get()), shape(first));
  EXPECT_EQ(copy->child2->child1->ivalue, '!');
  EXPECT_EQ(copy->child2->child1->parent, copy->child2);
  EXPECT_NE(copy->child1, first->child1);

  f4_Node* n = copy->child2;
  EXPECT_EQ(copy->removeChild(n), 0);
  EXPECT_EQ(copy->child2, nullptr);
  EXPECT_EQ(copy->removeChild(n), -1);
  EXPECT_EQ(copy->addChild(n), 0);
  EXPECT_EQ(copy->child2, n);
  f4_Node extra('X', nullptr, 0);
  EXPECT_EQ(copy->addChild(&extra), -1);
  copy->deleteChildren();
  EXPECT_EQ(copy->childCount(), 0);
  EXPECT_EQ(copy->count(), 1);
}

TEST(F4Node, RandomNodes) {
  Parsed p("<X>N:+!:");
  getRandomGenerator().setSeed(77);
  std::set<std::string> seen;
  for (int i = 0; i < 200; i++) seen.insert(p.first()->randomNode()->name.c_str());
  EXPECT_EQ(seen, (std::set<std::string>{"<", "X", ">", "N", ":"}));
  // "X", "N" and ":" have 2 or 3 nodes: six draws all miss them 1 time in 64,
  // and then the last draw is the answer.
  std::set<f4_Node*> all;
  for (int i = 0; i < 6; i++) all.insert(p.first()->nodeAt(i));
  int qualified = 0;
  for (int i = 0; i < 100; i++) {
    f4_Node* n = p.first()->randomNodeWithSize(2, 3);
    ASSERT_TRUE(all.count(n));
    int size = n->count();
    qualified += size >= 2 && size <= 3;
  }
  EXPECT_GE(qualified, 90);
  // Nothing qualifies: the node of the last of six draws.
  EXPECT_TRUE(all.count(p.first()->randomNodeWithSize(7, 9)));
}

// Every tree operation must walk long chains and deep nesting without native
// recursion, in linear time, on the small stack of the f1 converter's test.
TEST(F4Parser, LongAndDeepGenotypesOnASmallStack) {
  const int length = 1000000;
  std::string chain(length - 1, 'L');
  chain += 'X';
  const int depth = 100000;
  std::string nested = std::string(depth, '<') + "X";
  for (int i = 0; i < depth; i++) nested += ">X";
  std::string repeated;
  for (int i = 0; i < depth; i++) repeated += "#2";
  repeated += "X" + std::string(depth, '>');
  struct Outcome {
    int result = -9;
    int count = 0;
    bool written = false;
    int copied = 0;
    bool last = false;
  };
  std::vector<std::string> texts{chain, nested, repeated};
  std::vector<Outcome> outcomes(texts.size());
  runOnSmallStack([&] {
    for (size_t t = 0; t < texts.size(); t++) {
      Parsed p(texts[t]);
      Outcome& o = outcomes[t];
      o.result = p.result;
      if (!p.first()) continue;
      o.count = p.first()->count();
      char* buffer = GenoOperators::newText(texts[t].c_str());
      p.first()->writeGenotype(buffer);
      o.written = texts[t] == buffer;
      GenoOperators::freeText(buffer);
      f4_Node* copy = p.first()->duplicate();
      o.copied = copy->count();
      delete copy;
      o.last = p.first()->nodeAt(o.count - 1) && p.first()->nodeAt(o.count - 1)->is('>');
    }
  });
  for (size_t t = 0; t < texts.size(); t++) {
    EXPECT_EQ(outcomes[t].result, 0) << t;
    EXPECT_TRUE(outcomes[t].written) << t;
    EXPECT_EQ(outcomes[t].copied, outcomes[t].count) << t;
    EXPECT_TRUE(outcomes[t].last) << t;
  }
  EXPECT_EQ(outcomes[0].count, length + 1);
  EXPECT_EQ(outcomes[1].count, 3 * depth + 2);
  EXPECT_EQ(outcomes[2].count, 2 * depth + 2);
}

// Unclosed groups and a ">" inside "[...]" make the end that the closing
// search finds fall inside what the body read: the text after the group
// starts after the body, so no character is read twice and the tree stays
// as large as the text.
TEST(F4Parser, GroupsEndingInsideTheirBodyReadEachCharacterOnce) {
  std::string unclosed, bracketed, repeats;
  for (int i = 0; i < 60; i++) {
    unclosed += "<X";
    bracketed += "<[>]";
    repeats += "#2X";
  }
  for (const std::string& text : {unclosed, bracketed, repeats}) {
    Parsed p(text);
    EXPECT_EQ(p.result, 0) << text;
    ASSERT_NE(p.first(), nullptr) << text;
    EXPECT_LE(p.first()->count(), 2 * (int)text.size() + 1) << text;
  }
  // A '>' inside the link of a branch ends the branch; the rest goes on after it.
  Parsed p("<[>]X>Y");
  EXPECT_EQ(shape(p.root.get()), "?@-1{<@0{[@1{X@4{>@5}}|Y@6{>@6}}}");
}
