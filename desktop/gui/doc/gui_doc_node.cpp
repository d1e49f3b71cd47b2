// desktop/gui/doc/gui_doc_node.cpp - linking, finding and freeing document nodes, and their attributes.
#include "desktop/gui/doc/gui_doc_node.h"

#include "foundation/log/log.h"
#include <cctype>
#include <vector>

namespace {

// Maintains the document tree as doubly linked child lists, with attributes kept in a map under
// lower-cased names. addChild and the destructors both rely on detach, which repairs the
// neighbours and the parent's end pointers. Deleting a tag frees its whole subtree through an
// explicit work list.
std::string lowerCase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

GUIDocNode::~GUIDocNode() { detach(); }

GUIDocNodeTag* GUIDocNode::asTag() { return isTag() ? static_cast<GUIDocNodeTag*>(this) : nullptr; }

const GUIDocNodeTag* GUIDocNode::asTag() const {
  return isTag() ? static_cast<const GUIDocNodeTag*>(this) : nullptr;
}

void GUIDocNode::detach() {
  if (!parent) return;
  if (previous) previous->next = next;
  else parent->firstChild = next;
  if (next) next->previous = previous;
  else parent->lastChild = previous;
  parent = nullptr;
  previous = next = nullptr;
}

GUIDocNodeTag::~GUIDocNodeTag() { deleteChildren(); }

// Children are emptied before they are deleted, so no destructor recurses.
void GUIDocNodeTag::deleteChildren() {
  std::vector<GUIDocNode*> pending;
  auto takeChildren = [&pending](GUIDocNodeTag* tag) {
    while (GUIDocNode* c = tag->firstChild) {
      // Clears the child's parent link, which advances firstChild so the loop ends, and makes the
      // detach in the child's destructor do nothing.
      c->detach();
      pending.push_back(c);
    }
  };
  takeChildren(this);
  while (!pending.empty()) {
    GUIDocNode* n = pending.back();
    pending.pop_back();
    // Has to come before the delete: the tag's own destructor then finds no children and goes no
    // deeper.
    if (GUIDocNodeTag* t = n->asTag()) takeChildren(t);
    delete n;
  }
}

void GUIDocNodeTag::addChild(GUIDocNode* node, GUIDocNode* before) {
  if (!node) {
    logPrintf("GUIDocNodeTag", "addChild", LOG_WARN, "node==NULL");
    return;
  }
  if (before && before->parent != this) return;
  // Inserting a node before itself leaves it in place; going on would detach before and lose the
  // position.
  if (node == before) return;
  // Detaching first matters when the node is already in this list: re-adding A to A, B leaves B
  // alone, so lastChild is read as B and the result is B, A.
  node->detach();
  node->parent = this;
  if (!before) {
    node->previous = lastChild;
    if (lastChild) lastChild->next = node;
    else firstChild = node;
    lastChild = node;
    return;
  }
  node->next = before;
  node->previous = before->previous;
  if (before->previous) before->previous->next = node;
  else firstChild = node;
  before->previous = node;
}

GUIDocNodeTag* GUIDocNodeTag::findTag(const char* name, bool descend) {
  for (GUIDocNodeTag* level = this; level;) {
    GUIDocNodeTag* firstTag = nullptr;
    for (GUIDocNode* c = level->firstChild; c; c = c->next) {
      GUIDocNodeTag* t = c->asTag();
      if (!t) continue;
      if (t->text == name) return t;
      if (!firstTag) firstTag = t;
    }
    // Only the first child tag is followed, with no backtracking: a "tr" inside the second child
    // tag of a level is not found.
    level = descend ? firstTag : nullptr;
  }
  return nullptr;
}

std::string GUIDocNodeTag::getAttribute(const std::string& name) const {
  if (name.empty() || !attributes) return "";
  auto it = attributes->find(lowerCase(name));
  // An attribute stored with an empty value looks the same to the caller as a missing one.
  return it == attributes->end() ? "" : it->second;
}

void GUIDocNodeTag::setAttribute(const std::string& name, const std::string& value) {
  if (name.empty()) return;
  // The map is created even for an empty value, and setting a name again, in whatever letter case,
  // replaces the earlier value.
  if (!attributes) attributes = std::make_unique<std::map<std::string, std::string>>();
  (*attributes)[lowerCase(name)] = value;
}
