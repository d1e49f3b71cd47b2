// tests/genetics/fS/fs_branch_index_test.cpp - tests of fS_BranchIndex, where the branches of each "(" group lie.
#include "genetics/fS/fs_branch_index_internal.h"

#include "genetics/fS/fs_exception.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The branches of a group as one scan over the group finds them: the index must agree with it.
std::string scanGroup(const fS_TextRange& t) {
  std::string out;
  int depth = 1, a = 1, n = t.length;
  bool inside = false;
  for (int i = 1; i < n; i++) {
    char c = t.text[i];
    if (c == '(') {
      depth++;
    } else if (c == '[' || c == '{') {
      inside = true;
    } else if (c == ']' || c == '}') {
      inside = false;
    } else if (!inside && ((c == ',' && depth == 1) || i == n - 1)) {
      out += std::to_string(t.start + a) + ":" + std::string(t.text + a, (size_t)(i - a)) + "|";
      a = i + 1;
    } else if (c == ')') {
      depth--;
      if (depth == -1 && i < n - 1) return "fault at " + std::to_string(t.start + i + 1);
    }
  }
  if (depth != 1) return "fault at " + std::to_string(t.start);
  return out;
}

std::string indexGroup(const fS_BranchIndex& index, const fS_TextRange& t) {
  try {
    std::string out;
    for (const fS_TextRange& b : index.branches(t)) out += std::to_string(b.start) + ":" + b.str() + "|";
    return out;
  } catch (const fS_Exception& e) {
    return "fault at " + std::to_string(e.position);
  }
}

}  // namespace

TEST(FsBranchIndex, GroupsAsAScanFindsThem) {
  const char* samples[] = {"(E,E)E", "(E))E", "(E))", "(E{x=1}", "(E[N,1],R{x=1,y=2})", "(", "()", "(,)",
                           "(E(R,R),E)", "((E)", "(E,(R,R)", "(E[(],R)", "(E{,)},R)"};
  for (const char* sample : samples) {
    std::string text = "C" + std::string(sample);
    fS_TextRange whole{text.c_str(), 10, (int)text.size()};
    fS_BranchIndex index(whole);
    fS_TextRange group = whole.sub(1, whole.length - 1);
    EXPECT_EQ(indexGroup(index, group), scanGroup(group)) << sample;
  }
  // Random texts of the signs that matter, each group starting at every "(".
  const char alphabet[] = "(((),,,[]{}EC";
  uint32_t seed = 12345;
  for (int round = 0; round < 3000; round++) {
    std::string text;
    int length = 1 + round % 24;
    for (int i = 0; i < length; i++) {
      seed = seed * 1664525u + 1013904223u;
      text += alphabet[(seed >> 16) % (sizeof(alphabet) - 1)];
    }
    fS_TextRange whole{text.c_str(), 3, (int)text.size()};
    fS_BranchIndex index(whole);
    for (int open = 0; open < whole.length; open++) {
      if (text[(size_t)open] != '(') continue;
      // Groups run to the end of their text; shorter texts are the branches of enclosing groups.
      for (int end = open + 1; end <= whole.length; end++) {
        fS_TextRange group = whole.sub(open, end - open);
        ASSERT_EQ(indexGroup(index, group), scanGroup(group)) << text << " from " << open << " to " << end;
      }
    }
  }
}
