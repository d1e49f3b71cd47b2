// genetics/f4/f4_node.cpp - the f4 genotype tree: building, walking, copying and writing without recursion.
#include "genetics/f4/f4_node.h"

#include "foundation/value/ext_value.h"
#include "genetics/geno_operators.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

f4_Node::f4_Node(const std::string& name, f4_Node* parent, int position) : name(name), position(position) {
  if (parent) parent->addChild(this);
}

f4_Node::f4_Node(char name, f4_Node* parent, int position) : f4_Node(std::string(1, name), parent, position) {}

f4_Node::~f4_Node() { deleteChildren(); }

int f4_Node::childCount() const { return (child1 ? 1 : 0) + (child2 ? 1 : 0); }

int f4_Node::addChild(f4_Node* node) {
  if (!child1) {
    child1 = node;
  } else if (!child2) {
    child2 = node;
  } else {
    return -1;
  }
  node->parent = this;
  return 0;
}

int f4_Node::removeChild(f4_Node* node) {
  if (child2 == node) {
    child2 = nullptr;
    return 0;
  }
  if (child1 == node) {
    child1 = nullptr;
    return 0;
  }
  return -1;
}

void f4_Node::deleteChildren() {
  // Each node is emptied before it is deleted, so no destructor nests.
  std::vector<f4_Node*> doomed;
  for (f4_Node* c : {child1, child2})
    if (c) doomed.push_back(c);
  child1 = child2 = nullptr;
  while (!doomed.empty()) {
    f4_Node* n = doomed.back();
    doomed.pop_back();
    for (f4_Node* c : {n->child1, n->child2})
      if (c) doomed.push_back(c);
    n->child1 = n->child2 = nullptr;
    delete n;
  }
}

int f4_Node::count() const {
  int n = 0;
  std::vector<const f4_Node*> pending{this};
  while (!pending.empty()) {
    const f4_Node* node = pending.back();
    pending.pop_back();
    n++;
    if (node->child2) pending.push_back(node->child2);
    if (node->child1) pending.push_back(node->child1);
  }
  return n;
}

f4_Node* f4_Node::nodeAt(int n) {
  if (n < 0) return nullptr;
  std::vector<f4_Node*> pending{this};
  while (!pending.empty()) {
    f4_Node* node = pending.back();
    pending.pop_back();
    if (n-- == 0) return node;
    if (node->child2) pending.push_back(node->child2);
    if (node->child1) pending.push_back(node->child1);
  }
  return nullptr;
}

f4_Node* f4_Node::randomNode() { return nodeAt(GenoOperators::randomIndex(count())); }

f4_Node* f4_Node::randomNodeWithSize(int minCount, int maxCount) {
  // One preorder walk gives every node and its subtree count, so each draw
  // costs a lookup instead of a walk (the draws are those of randomNode).
  std::vector<f4_Node*> order;
  std::vector<int> size;
  std::vector<std::pair<f4_Node*, bool>> pending{{this, false}};
  std::vector<int> openAt;  // index in order of each node whose subtree is open
  while (!pending.empty()) {
    auto [node, closing] = pending.back();
    pending.pop_back();
    if (closing) {
      int at = openAt.back();
      openAt.pop_back();
      size[(size_t)at] = (int)order.size() - at;
      continue;
    }
    openAt.push_back((int)order.size());
    order.push_back(node);
    size.push_back(1);
    pending.push_back({node, true});
    if (node->child2) pending.push_back({node->child2, false});
    if (node->child1) pending.push_back({node->child1, false});
  }
  int n = (int)order.size();
  f4_Node* last = nullptr;
  for (int attempt = 0; attempt < n; attempt++) {
    int i = GenoOperators::randomIndex(n);
    last = order[(size_t)i];
    if (size[(size_t)i] >= minCount && size[(size_t)i] <= maxCount) return last;
  }
  return last;
}

f4_Node* f4_Node::duplicate() const {
  auto copyOf = [](const f4_Node* src) {
    f4_Node* copy = new f4_Node(src->name, nullptr, src->position);
    copy->ivalue = src->ivalue;
    copy->ivalue2 = src->ivalue2;
    copy->fvalue = src->fvalue;
    copy->svalue = src->svalue;
    return copy;
  };
  f4_Node* top = copyOf(this);
  // (source, its copy): the copy still lacks the copies of the source's children.
  std::vector<std::pair<const f4_Node*, f4_Node*>> pending{{this, top}};
  while (!pending.empty()) {
    auto [src, dst] = pending.back();
    pending.pop_back();
    if (src->child1) {
      dst->child1 = copyOf(src->child1);
      dst->child1->parent = dst;
      pending.push_back({src->child1, dst->child1});
    }
    if (src->child2) {
      dst->child2 = copyOf(src->child2);
      dst->child2->parent = dst;
      pending.push_back({src->child2, dst->child2});
    }
  }
  return top;
}

namespace {

void endWithClose(SString& out) {
  if (out.len() == 0 || out.c_str()[out.len() - 1] != '>') out += '>';
}

// Whether a node of this name is written with an "N:" prefix: when a neuron
// class name begins it. Each single-character name is looked up once per text.
class NeuronPrefixes {
 public:
  NeuronPrefixes() { std::fill(std::begin(single), std::end(single), -1); }
  bool wanted(const std::string& name) {
    const char* cursor = name.c_str();
    if (name.size() != 1) return !name.empty() && GenoOperators::matchNeuroClassPrefix(cursor) != nullptr;
    signed char& known = single[(unsigned char)name[0]];
    if (known < 0) known = GenoOperators::matchNeuroClassPrefix(cursor) != nullptr;
    return known;
  }

 private:
  signed char single[256];  // -1: not looked up yet
};

// A repetition's count as written: its text lies between start (right after
// the "#") and end, where the body's text begins; a count of 1 has no text.
struct WrittenCount {
  int start;
  int end;
  int32_t count;
};

// Whether the reader, which reads the longest number after "#", finds this
// count and nothing of the body.
bool readsBack(const SString& out, const WrittenCount& c) {
  const char* text = out.c_str();
  // A digit always runs into a written count (and reading it might be long).
  if (c.start < c.end && isdigit((unsigned char)text[c.end])) return false;
  ExtValue number;
  const char* end = number.parseNumber(text + c.start, TypeInt);
  if (c.start == c.end) return end == nullptr;
  return end == text + c.end && number.getInt() == c.count;
}

// Separates each count from a body text that would run into it ("#0" before
// "X" reads as hexadecimal, "#3" before "2" as 32, "#" before "5" as 5) with
// a blank, which the reader skips; a count of 1 is then written to hold the
// blank. A number never runs past a "#", so no fix changes another count.
void separateCounts(SString& out, const std::vector<WrittenCount>& counts) {
  SString fixed;
  int copied = 0;
  for (const WrittenCount& c : counts) {
    if (readsBack(out, c)) continue;
    fixed += out.substr(copied, c.end - copied);
    fixed += c.start == c.end ? "1 " : " ";
    copied = c.end;
  }
  if (copied == 0) return;
  fixed += out.substr(copied);
  out = std::move(fixed);
}

void writeOwnText(const f4_Node* n, NeuronPrefixes& prefixes, SString& out, std::vector<WrittenCount>& counts) {
  SString piece;
  if (n->is('#')) {
    out += '#';
    int start = out.len();
    if (n->ivalue != 1) out += SString::valueOf(n->ivalue);
    counts.push_back({start, out.len(), n->ivalue});
  } else if (n->is('[')) {
    if (n->ivalue < f4_Node::kLinkSensor)
      piece.sprintf("[%d:%g]", n->ivalue2, n->fvalue);
    else
      piece.sprintf("[%s:%g]", n->svalue.c_str(), n->fvalue);
    out += piece;
  } else if (n->is(':')) {
    piece.sprintf(":%c%c:", n->ivalue2 != 0 ? '+' : '-', (char)n->ivalue);
    out += piece;
  } else if (n->is('@') || n->is('|')) {
    if (!n->parent || !n->parent->is('N')) out += "N:";
    out += n->name.c_str();
  } else {
    if (prefixes.wanted(n->name)) out += "N:";
    out += n->name.c_str();
  }
}

}  // namespace

void f4_Node::toText(SString& out) const {
  NeuronPrefixes prefixes;
  // Preorder: a node, its child1 subtree, then its child2 subtree. Only the
  // child2 of nodes with both children wait on the list.
  std::vector<const f4_Node*> pending;
  std::vector<WrittenCount> counts;
  const f4_Node* n = this;
  while (true) {
    writeOwnText(n, prefixes, out, counts);
    if (n->child1) {
      if (n->child2) pending.push_back(n->child2);
      n = n->child1;
      continue;
    }
    if (n->child2) {
      n = n->child2;
      continue;
    }
    // Every subtree's text ends with ">".
    endWithClose(out);
    if (pending.empty()) break;
    n = pending.back();
    pending.pop_back();
  }
  separateCounts(out, counts);
}

void f4_Node::writeGenotype(char*& buffer) const {
  SString out;
  out.reserve((buffer ? (int)strlen(buffer) : 0) + 2001);
  toText(out);
  if (out.len() > 1 && out.c_str()[out.len() - 1] == '>') {
    out.beginWrite();
    out.endWrite(out.len() - 1);
  }
  GenoOperators::replaceText(buffer, out.c_str());
}
