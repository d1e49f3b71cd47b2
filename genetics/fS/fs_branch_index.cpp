// genetics/fS/fs_branch_index.cpp - finding the branches of each "(" group of an fS text.
#include "genetics/fS/fs_branch_index_internal.h"

#include "genetics/fS/fs_exception.h"
#include <algorithm>

namespace {

// Indexes the depth, the commas and the nearest square or curly sign over one text, then splits
// any group of that text into branches by binary search. The constructor fills and sorts the
// tables in one pass over the text; branches only reads them, so one index serves all groups.
// Positions in the tables are local to the indexed text, and thrown ones are shifted back.
constexpr const char* kBranchCountMessage =
    "The number of branch start signs does not equal the number of branch end signs";

bool isBracket(char c) { return c == '[' || c == ']' || c == '{' || c == '}'; }
bool opensBlock(char c) { return c == '[' || c == '{'; }

}  // namespace

fS_BranchIndex::fS_BranchIndex(const fS_TextRange& whole)
    : whole(whole), depth((size_t)whole.length + 1), lastBracket((size_t)whole.length + 1) {
  int d = 0, bracket = -1;
  positions.reserve((size_t)whole.length + 1);
  for (int k = 0; k < whole.length; k++) {
    depth[(size_t)k] = d;
    lastBracket[(size_t)k] = bracket;
    positions.emplace_back(d, k);
    char c = whole.text[k];
    if (c == ',') commas.emplace_back(d, k);
    if (c == '(') d++;
    if (c == ')') d--;
    if (isBracket(c)) bracket = k;
  }
  // The extra entry lets the position just past the last character be looked up too.
  depth[(size_t)whole.length] = d;
  lastBracket[(size_t)whole.length] = bracket;
  positions.emplace_back(d, whole.length);
  std::sort(commas.begin(), commas.end());
  std::sort(positions.begin(), positions.end());
}

bool fS_BranchIndex::insideAfter(int from, int k) const {
  int b = lastBracket[(size_t)k];
  return b > from && opensBlock(whole.text[b]);
}

int fS_BranchIndex::firstDepthAt(int value, int from, int to) const {
  auto it = std::upper_bound(positions.begin(), positions.end(), std::make_pair(value, from));
  if (it == positions.end() || it->first != value || it->second > to) return -1;
  return it->second;
}

std::vector<fS_TextRange> fS_BranchIndex::branches(const fS_TextRange& group) const {
  std::vector<fS_TextRange> found;
  int open = group.start - whole.start;  // local position of the "("
  int n = group.length;
  if (n <= 1) return found;
  int last = open + n - 1;
  // Depth counts from 1 after the "("; every sign before the last character counts.
  int base = depth[(size_t)open + 1];
  // Depth moves by one per sign, so its first fall below 0 lands exactly on base - 2.
  int below = firstDepthAt(base - 2, open + 1, last);
  if (below >= 0) throw fS_Exception(kBranchCountMessage, whole.start + below);

  int from = open + 1;
  // In "(a,b)" the comma at 2 cuts off "a", and the last character at 4 cuts off "b".
  auto cut = [&](int to) {
    found.push_back(whole.sub(from, to - from));
    from = to + 1;
  };
  for (auto it = std::lower_bound(commas.begin(), commas.end(), std::make_pair(base, open + 1));
       it != commas.end() && it->first == base && it->second < last; ++it)
    if (!insideAfter(open, it->second)) cut(it->second);

  char c = whole.text[last];
  // depth leaves out the last character itself, so its effect is added below; a ")" that ends the
  // group changes nothing.
  int finalDepth = 1 + depth[(size_t)last] - base;
  if (c == '(') {
    finalDepth++;
  } else if (!isBracket(c)) {
    if (!insideAfter(open, last))
      cut(last);
    else if (c == ')')
      finalDepth--;
  }
  if (finalDepth != 1) throw fS_Exception(kBranchCountMessage, group.start);
  return found;
}
