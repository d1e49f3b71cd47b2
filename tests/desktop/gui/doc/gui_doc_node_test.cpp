// tests/desktop/gui/doc/gui_doc_node_test.cpp - document markup: the parse and normalisation of many texts, tree operations, plain text and deep nesting.
#include "desktop/gui/doc/gui_doc_node.h"

#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using Doc = std::unique_ptr<GUIDocNodeTag>;

// Text as "text" with a _ on the side that had white space; tags as <name{k=v,...}>(children).
std::string dump(const GUIDocNode* n);

// Calls dump, which calls back here for a tag's children, so the stack grows with the depth of the
// tree. Keep it to shallow documents; checkLinks is the walk for deep ones. No node dumps to an
// empty string, since a text has its quotes and a tag its angle brackets, so an empty out reliably
// means that no separator is due yet.
std::string dumpChildren(const GUIDocNodeTag* t) {
  std::string out;
  for (const GUIDocNode* c = t->firstChild; c; c = c->next) out += (out.empty() ? "" : " ") + dump(c);
  return out;
}

// Gives an empty string, not "{}", for a tag without attributes, so <b> stays short in the
// expected trees. The pairs come in the container's own order, which the expected strings show as
// sorted by name: alink is listed before bgcolor although the markup has bgcolor first.
std::string dumpAttributes(const GUIDocNodeTag* t) {
  std::string out;
  if (!t->hasAttributes()) return out;
  for (const auto& [k, v] : *t->attributes) out += (out.empty() ? "{" : ",") + k + "=" + v;
  return out + "}";
}

// An empty text with both flags reads _""_, which tells it apart from a missing node. The flags
// are shown outside the quotes because the white space is not part of the text itself.
std::string dump(const GUIDocNode* n) {
  if (!n->isTag()) return std::string(n->spaceBefore ? "_" : "") + '"' + n->text + '"' + (n->spaceAfter ? "_" : "");
  const GUIDocNodeTag* t = n->asTag();
  std::string out = "<" + t->text + dumpAttributes(t) + ">";
  if (t->firstChild) out += "(" + dumpChildren(t) + ")";
  return out;
}

// Every link of the tree agrees with its neighbours; the depth of the deepest node.
int checkLinks(const GUIDocNodeTag* root) {
  int deepest = 0;
  struct Item {
    const GUIDocNodeTag* tag;
    int depth;
  };
  // An explicit stack replaces recursion, because the nesting test passes trees as deep as the
  // parser allows. The root counts as depth 0 and its children as depth 1.
  std::vector<Item> todo{{root, 0}};
  while (!todo.empty()) {
    const Item it = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, it.depth);
    // Trails the loop by one node, so each child's previous link is checked against the node
    // really visited before it. For the first child that must be null.
    const GUIDocNode* prev = nullptr;
    for (const GUIDocNode* c = it.tag->firstChild; c; c = c->next) {
      EXPECT_EQ(c->parent, it.tag);
      EXPECT_EQ(c->previous, prev);
      prev = c;
      // A tag is counted when it is taken from the stack. A text has no children and is never
      // pushed, so its depth is counted on the spot.
      if (c->isTag()) todo.push_back({c->asTag(), it.depth + 1});
      else deepest = std::max(deepest, it.depth + 1);
    }
    // For a tag without children prev is still null, so this also demands that an empty tag has no
    // last child.
    EXPECT_EQ(it.tag->lastChild, prev);
  }
  return deepest;
}

// Compares whole trees as strings, so one case covers nesting, order, white space flags and
// attributes together. A new rule of the parser needs just one more row, written in the notation
// of dump.
TEST(GUIDocNodeTag, ParsesAndNormalisesMarkup) {
  struct Case {
    const char* markup;
    const char* tree;  // the root's attributes, then its children
    const char* note;
  };
  const Case cases[] = {
      {" ", "_\"\"_", "white space alone: an empty text with both flags"},
      {"a &lt;b&gt; &amp; &copy; c", "\"a <b> &  c\"", "entities; an unknown one vanishes"},
      {"&nbsp;x&ndash;&#65;", "\"\xC2\xA0x\xE2\x80\x93\"", "UTF-8 entities; numeric references give nothing"},
      {"&amp", "\"&\"", "an entity running to the end of the text"},
      {"a\n\t b  c\r\nd", "\"a  b  c d\"", "line-break runs are one space, spaces stay"},
      {"<B>bold</b>x", "<b>(\"bold\") \"x\"", "names compare in lower case"},
      {"<td nowrap width=5>", "<td{nowrap width=5}>", "a name without value swallows up to '='"},
      {"<td nowrap>", "<td>", "a name reaching '>' is dropped"},
      {"<a href=\"q r\" title=>x</a>", "<a{href=q r,title=}>(\"x\")", "quoted and empty values"},
      {"<a HREF='x'>y", "<a{href='x'}>(\"y\")", "single quotes are plain bytes; names lower-cased"},
      {"<p>one<p>two", "<p> \"one\" <p> \"two\"", "p is a paragraph mark"},
      {"<p>a<b>c</b></p>d", "<p> \"a\" <b>(\"c\") \"d\"", "void content moves out in order"},
      {"<img src=x/>y", "<img{src=x/}> \"y\"", "a value keeps its '/', and the image holds nothing"},
      {"<br />x", "<br> \"x\"", "'/>' after white space closes"},
      {"<b/>x", "<b> \"x\"", "a self-closing name"},
      {"<b x=\"1\"/>y", "<b{x=1}> \"y\"", "'/>' after a quoted value closes"},
      {"a<!-- <b>c</b> -->d", "\"a\" \"d\"", "a comment is skipped"},
      {"a<!--b<i>c", "\"a\"", "an unterminated comment drops the rest"},
      {"a<", "\"a\"", "'<' at the end"},
      {"a<b", "\"a\"", "an unfinished tag is dropped"},
      {"<a href=x", "<a>", "input ending in an attribute value"},
      {"<a b=\"x>", "<a>", "input ending in a quoted value"},
      {"x < y", "\"x\"_ <>", "'<' starts a tag with the empty name"},
      {"<i>a</b>b", "<i>(\"a\") \"b\"", "a stray closing tag closes everything"},
      {"<i><u>a</i>b", "<i>(<u>(\"a\")) \"b\"", "a closing tag closes what it encloses"},
      {"</b foo>x", "\"x\"", "a closing tag's attributes are skipped"},
      {"a <b>b</b>", "\"a\"_ <b>(\"b\")", "the space before a tag is a flag"},
      {"<style>x</style>y<script>z</script>", "\"y\"", "ignored elements vanish with their content"},
      {"<head><title>T</title><style>x</style></head><body bgcolor=#ffffff text=#000000 link=#0000ff alink=#ff0000 "
       "other=1>hi</body>",
       "{alink=#ff0000,bgcolor=#ffffff,link=#0000ff,text=#000000,title=T} "
       "<body{alink=#ff0000,bgcolor=#ffffff,link=#0000ff,other=1,text=#000000}>(\"hi\")",
       "head and body attributes land on the root"},
      {"<!DOCTYPE html><html><head><title>A <b>B</b> C</title></head><body link=#123456>x</body></html>",
       "{link=#123456,title=AC} <!doctype>(<html>(<body{link=#123456}>(\"x\")))",
       "a doctype encloses the document; only the title's own texts count, trimmed"},
      {"<tr><td>a<td>b<td>c</tr>", "<tr>(<td>(\"a\") <td>(\"b\") <td>(\"c\"))", "nested cells become siblings"},
      {"<table><tr><td>a<tr><td>b</table>", "<table>(<tr>(<td>(\"a\")) <tr>(<td>(\"b\")))",
       "a row inside a cell moves next to its row"},
      {"<div><td>a</td></div>", "<div>(<td>(\"a\"))", "a cell without a row stays"},
  };
  for (const Case& c : cases) {
    Doc doc(GUIDocNodeTag::parse(c.markup));
    ASSERT_NE(doc, nullptr) << c.note;
    EXPECT_EQ(doc->text, "") << c.note;
    std::string tree = dumpAttributes(doc.get());
    const std::string children = dumpChildren(doc.get());
    // The space stands between the two parts only when both exist. A document without root
    // attributes starts directly with its first child, and one with neither compares as an empty
    // string.
    if (!tree.empty() && !children.empty()) tree += " ";
    EXPECT_EQ(tree + children, c.tree) << c.note << ": " << c.markup;
    checkLinks(doc.get());
  }
}

// A null and an empty markup both yield no document at all, unlike a single space, which yields a
// document holding one empty text.
TEST(GUIDocNodeTag, NoTextGivesNoDocument) {
  EXPECT_EQ(GUIDocNodeTag::parse(""), nullptr);
  EXPECT_EQ(GUIDocNodeTag::parse(nullptr), nullptr);
}

TEST(GUIDocNodeTag, PlainTextKeepsEveryLineAsItIs) {
  Doc doc(GUIDocNodeTag::fromPlainText("  a &amp; <b>\r\n\nc\n"));
  // Three line ends give three <br>: the "\r\n" counts as one, the blank line leaves an empty text
  // between two breaks, and the final one is followed by nothing. The leading spaces stay inside
  // the text instead of becoming a flag, and neither the entity nor the tag is interpreted.
  EXPECT_EQ(dumpChildren(doc.get()), "\"  a &amp; <b>\" <br> \"\" <br> \"c\" <br>");
  Doc empty(GUIDocNodeTag::fromPlainText(""));
  // Here an empty or null text still yields a root, merely without children, so unlike with parse
  // the result can be used without a null check.
  EXPECT_EQ(empty->firstChild, nullptr);
  Doc none(GUIDocNodeTag::fromPlainText(nullptr));
  EXPECT_EQ(none->firstChild, nullptr);
}

TEST(GUIDocNodeTag, AddChildMovesNodesAndInsertsOnlyBeforeItsOwnChildren) {
  Doc a(new GUIDocNodeTag("a")), b(new GUIDocNodeTag("b"));
  auto* x = new GUIDocNodeText("x");
  auto* y = new GUIDocNodeText("y");
  a->addChild(x);
  // The second argument names the child to insert in front of, so y ends up before x.
  a->addChild(y, x);
  EXPECT_EQ(dumpChildren(a.get()), "\"y\" \"x\"");
  auto* z = new GUIDocNodeText("z");
  b->addChild(z);
  // The refusal must come before z is unlinked from b, otherwise z would be left without a parent
  // and without an owner.
  a->addChild(z, z);  // z is not a's child: nothing happens
  EXPECT_EQ(z->parent, b.get());
  a->addChild(z);  // moves
  EXPECT_EQ(dumpChildren(a.get()), "\"y\" \"x\" \"z\"");
  EXPECT_EQ(b->firstChild, nullptr);
  checkLinks(a.get());

  LogCapture log;
  a->addChild(nullptr);
  EXPECT_TRUE(log.has("GUIDocNodeTag", "addChild", LOG_WARN, "node==NULL"));
  // The tree owns its nodes, so a node deleted by hand has to leave its parent's list first.
  // Otherwise a would delete x again at the end of the test.
  delete x;  // unlinks itself
  EXPECT_EQ(dumpChildren(a.get()), "\"y\" \"z\"");
}

TEST(GUIDocNodeTag, FindTagDescendsTheChainOfFirstChildTags) {
  // The markup holds two z tags, one under y and one under w. The check of the parent's name tells
  // which was found: the search looks through the children of the root, of x and then of y, where
  // z is the sibling after q.
  Doc doc(GUIDocNodeTag::parse("<x><y><q></q><z></z></y><w><z></z></w></x>"));
  EXPECT_EQ(doc->findTag("z", false), nullptr);
  GUIDocNodeTag* z = doc->findTag("z", true);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->parent->text, "y");
  EXPECT_EQ(doc->findTag("w", true)->parent->text, "x");
  EXPECT_EQ(doc->findTag("nothing", true), nullptr);
}

TEST(GUIDocNodeTag, AttributesAreKeptUnderLowerCaseNames) {
  GUIDocNodeTag t("t");
  EXPECT_EQ(t.getAttribute("a"), "");
  t.setAttribute("Width", "5");
  t.setAttribute("", "ignored");
  EXPECT_EQ(t.getAttribute("WIDTH"), "5");
  t.setAttribute("width", "7");
  EXPECT_EQ(t.getAttribute("width"), "7");
  // One entry proves two things: "Width" and "width" share a slot, and the empty name stored
  // nothing.
  EXPECT_EQ(t.attributes->size(), 1u);
  EXPECT_EQ(t.getAttribute(""), "");
}

// A text from a script may nest without end: the tree stops at the limit
// and walking, normalising and deleting it never recurse.
TEST(GUIDocNodeTag, DeepNestingStopsAtTheDepthLimit) {
  const int n = 100000;
  // These names take different paths through normalisation: a div simply nests, nested td become
  // siblings, p gives up its content, and head passes its attributes to the root.
  for (const char* tag : {"div", "td", "p", "head"}) {
    std::string markup;
    for (int i = 0; i < n; i++) markup += std::string("<") + tag + " a=1>";
    markup += "deep";
    for (int i = 0; i < n; i++) markup += std::string("</") + tag + ">";
    markup += "after";
    Doc doc(GUIDocNodeTag::parse(markup.c_str()));
    ASSERT_NE(doc, nullptr);
    // The one level above the limit is for what the deepest open element holds, be it a text or an
    // empty element.
    EXPECT_LE(checkLinks(doc.get()), GUIDocNodeTag::MAX_DEPTH + 1) << tag;
    ASSERT_NE(doc->lastChild, nullptr) << tag;
    // The text after the closing tags must land directly under the root, so opening tags beyond
    // the limit may not upset the matching of the closing ones.
    EXPECT_EQ(doc->lastChild->text, "after") << tag;
  }
  // The deepest open element takes the content of those beyond the limit.
  std::string markup;
  for (int i = 0; i < GUIDocNodeTag::MAX_DEPTH + 5; i++) markup += "<b>";
  markup += "x";
  Doc doc(GUIDocNodeTag::parse(markup.c_str()));
  GUIDocNode* n2 = doc.get();
  int depth = 0;
  // Follows first children from the root, counting one step for each level, until it meets a text
  // or a tag without children.
  while (n2->isTag() && n2->asTag()->firstChild) {
    n2 = n2->asTag()->firstChild;
    depth++;
  }
  EXPECT_EQ(depth, GUIDocNodeTag::MAX_DEPTH + 1);  // the first empty element beyond the limit
  EXPECT_EQ(n2->text, "b");
  // The x follows the surplus <b> elements as their sibling. It did not go into one of them, and
  // it was not lost.
  EXPECT_EQ(n2->parent->lastChild->text, "x");
}

TEST(GUIDocNodeTag, ATreeOfAnyDepthIsDeleted) {
  // Built by hand, because the parser would stop at its depth limit. Each node belongs to its
  // parent once added, so the single delete of the root has to free the whole chain.
  auto* root = new GUIDocNodeTag;
  GUIDocNodeTag* t = root;
  for (int i = 0; i < 200000; i++) {
    auto* c = new GUIDocNodeTag("b");
    t->addChild(c);
    t = c;
  }
  t->addChild(new GUIDocNodeText("x"));
  delete root;  // no stack overflow, no leak under the sanitizers
}

}  // namespace
