// desktop/gui/doc/gui_doc_normalise.cpp - tidying a parsed document: void elements, head and body, ignored elements and misnested table parts.
//
// Every step walks the tree with a cursor instead of recursing, so trees of
// any depth are safe here.
#include "desktop/gui/doc/gui_doc_node.h"

#include <string_view>
#include <vector>

namespace {

bool inSet(std::initializer_list<std::string_view> names, const std::string& name) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

bool isVoidTag(const std::string& name) { return inSet({"link", "p", "br", "hr", "img"}, name); }
bool isIgnoredTag(const std::string& name) { return inSet({"style", "script", "link", "head"}, name); }

// The tag a table part must sit in directly, or null.
const char* requiredParent(const std::string& name) {
  if (name == "td") return "tr";
  if (name == "tr") return "table";
  return nullptr;
}

// The node after n in document order, skipping n's children; null past the end of top's subtree.
GUIDocNode* nextSkippingChildren(GUIDocNode* n, const GUIDocNode* top) {
  while (n && n != top) {
    if (n->next) return n->next;
    n = n->parent;
  }
  return nullptr;
}

GUIDocNode* nextInOrder(GUIDocNode* n, const GUIDocNode* top) {
  if (GUIDocNodeTag* t = n->asTag())
    if (t->firstChild) return t->firstChild;
  return nextSkippingChildren(n, top);
}

}  // namespace

void GUIDocNodeTag::liftVoidContent() {
  for (GUIDocNode* n = firstChild; n; n = nextInOrder(n, this)) {
    GUIDocNodeTag* t = n->asTag();
    if (!t || !t->parent || !isVoidTag(t->text)) continue;
    GUIDocNode* after = t->next;
    while (GUIDocNode* c = t->firstChild) t->parent->addChild(c, after);
  }
}

void GUIDocNodeTag::applyHeadAndBody() {
  if (GUIDocNodeTag* head = findTag("head", true)) {
    if (GUIDocNodeTag* title = head->findTag("title", true)) {
      std::string text;
      for (GUIDocNode* c = title->firstChild; c; c = c->next)
        if (!c->isTag()) text += c->text;
      setAttribute("title", text);
    }
  }
  if (GUIDocNodeTag* body = findTag("body", true)) {
    for (const char* name : {"bgcolor", "text", "link", "alink"}) {
      const std::string value = body->getAttribute(name);
      if (!value.empty()) setAttribute(name, value);
    }
  }
}

void GUIDocNodeTag::removeIgnoredTags() {
  for (GUIDocNode* n = firstChild; n;) {
    GUIDocNodeTag* t = n->asTag();
    if (t && isIgnoredTag(t->text)) {
      GUIDocNode* after = nextSkippingChildren(n, this);
      delete t;
      n = after;
    } else {
      n = nextInOrder(n, this);
    }
  }
}

// Children come before their parent, in document order, as a recursive walk
// would examine them; moving a part only lifts it, so the order stays valid.
void GUIDocNodeTag::fixTables() {
  std::vector<GUIDocNodeTag*> parts;  // td and tr in the order they are examined
  for (GUIDocNode* n = firstChild; n;) {
    GUIDocNodeTag* t = n->asTag();
    if (t && t->firstChild) {
      n = t->firstChild;
      continue;
    }
    if (t && requiredParent(t->text)) parts.push_back(t);
    while (n && !n->next && n->parent != this) {
      n = n->parent;
      if (requiredParent(n->text)) parts.push_back(n->asTag());
    }
    n = n ? n->next : nullptr;
  }
  for (GUIDocNodeTag* part : parts) {
    const char* wanted = requiredParent(part->text);
    if (part->parent->text == wanted) continue;
    GUIDocNode* branch = part;  // the ancestor's child that holds the part
    GUIDocNodeTag* ancestor = part->parent;
    while (ancestor && ancestor->text != wanted) {
      branch = ancestor;
      ancestor = ancestor->parent;
    }
    if (!ancestor) continue;
    ancestor->addChild(part, branch->next);
  }
}
