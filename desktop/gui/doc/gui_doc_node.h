// desktop/gui/doc/gui_doc_node.h - the nodes of a document in the markup subset the document view shows, and their parser.
//
// A document is a tree: tag nodes hold an ordered child list and an
// attribute map, text nodes hold already decoded text. The root is a tag
// with the empty name. A tag owns its children; deleting a node first
// unlinks it from its parent. The tree is freed without recursion, so a
// tree of any depth can be deleted.
//
// The parser never fails on bad markup: it builds whatever tree the bytes
// imply, then normalises it (content of void elements, head and body,
// ignored elements, misnested table parts). Elements nest at most
// GUIDocNodeTag::MAX_DEPTH deep: an opening tag met deeper than that stays
// an empty element and its content goes to the deepest open one, so nothing
// that walks a parsed tree recursively runs out of stack. GUI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GUIDocNodeTag;

class GUIDocNode {
 public:
  static constexpr int32_t TEXT = 0, TAG = 1;

  GUIDocNode(const GUIDocNode&) = delete;
  GUIDocNode& operator=(const GUIDocNode&) = delete;
  // Unlinks the node from its parent first.
  virtual ~GUIDocNode();

  bool isTag() const { return kind == TAG; }
  // This node as a tag, null for a text node.
  GUIDocNodeTag* asTag();
  const GUIDocNodeTag* asTag() const;
  // Unlinks the node from its parent's child list; its own subtree stays.
  void detach();

  int32_t kind;
  std::string text;          // a text node's text, a tag node's lower-case name
  bool spaceBefore = false;  // text nodes: white space was trimmed off the start
  bool spaceAfter = false;   // ... and off the end
  GUIDocNodeTag* parent = nullptr;
  GUIDocNode* previous = nullptr;
  GUIDocNode* next = nullptr;

 protected:
  explicit GUIDocNode(int32_t kind) : kind(kind) {}
};

class GUIDocNodeText : public GUIDocNode {
 public:
  GUIDocNodeText() : GUIDocNode(TEXT) {}
  explicit GUIDocNodeText(std::string t) : GUIDocNode(TEXT) { text = std::move(t); }
};

class GUIDocNodeTag : public GUIDocNode {
 public:
  // How deep the parser nests elements (the root is depth 0).
  static constexpr int MAX_DEPTH = 200;

  explicit GUIDocNodeTag(std::string name = "") : GUIDocNode(TAG) { text = std::move(name); }
  ~GUIDocNodeTag() override;

  // The normalised document of the markup; null for a null or empty text. The caller owns it.
  static GUIDocNodeTag* parse(const char* markup);
  // A document without markup: each line a text node kept as it is, then a "br".
  // A line feed that ends the text opens no further line.
  static GUIDocNodeTag* fromPlainText(const char* text);

  // The tree the markup implies, before normalisation.
  static GUIDocNodeTag* parseMarkup(const char* markup);
  // Appends the bytes [begin, end) as a text node: trimmed, with runs of tab,
  // line feed and carriage return made one space and entities decoded.
  void appendText(const char* begin, const char* end);
  // The normalisation steps, in the order parse runs them on the root.
  void liftVoidContent();
  void applyHeadAndBody();
  void removeIgnoredTags();
  void fixTables();

  // Appends node, or inserts it before `before` when that is a child of this
  // tag (otherwise nothing). A node with a parent moves. Null logs a warning.
  void addChild(GUIDocNode* node, GUIDocNode* before = nullptr);
  // The first child tag named name; with descend, the search goes on among
  // the children of the first child tag, then of its first child tag, and so on.
  GUIDocNodeTag* findTag(const char* name, bool descend);
  // The value under the lower-cased name; empty when there is none.
  std::string getAttribute(const std::string& name) const;
  // Stores value under the lower-cased name (an empty name is ignored).
  void setAttribute(const std::string& name, const std::string& value);
  bool hasAttributes() const { return attributes && !attributes->empty(); }
  void deleteChildren();

  GUIDocNode* firstChild = nullptr;
  GUIDocNode* lastChild = nullptr;
  std::unique_ptr<std::map<std::string, std::string>> attributes;  // made on first use
};
