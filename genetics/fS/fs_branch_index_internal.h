// genetics/fS/fs_branch_index_internal.h - fS_BranchIndex, where the branches of each "(" group of a text lie.
//
// A group "(a,b,...)" runs to the end of the text given to it: its last
// character is taken as the closing ")". Branches are cut at the commas of
// depth 1 that stand outside "[...]" and "{...}", and at the last character.
// Scanning each group anew costs the text's length per nesting level, so the
// depths, the bracket marks and the commas are indexed once for the whole
// text and every group is answered from the index.
#pragma once

#include "genetics/fS/fs_text.h"
#include <utility>
#include <vector>

class fS_BranchIndex {
 public:
  // Indexes the whole text of the root node (all groups lie inside it).
  explicit fS_BranchIndex(const fS_TextRange& whole);

  // The branch texts of group (which starts with "("). Throws fS_Exception
  // "The number of branch start signs does not equal the number of branch end
  // signs" where the depth first falls below 0 before the last character, or
  // at the "(" when it does not end at 1.
  std::vector<fS_TextRange> branches(const fS_TextRange& group) const;

 private:
  // Whether the last bracket or brace sign before local position k, after from, opens a block.
  bool insideAfter(int from, int k) const;
  // The first local position k in (from, to] with depth[k] == value, or -1.
  int firstDepthAt(int value, int from, int to) const;

  fS_TextRange whole;
  std::vector<int> depth;                 // "(" minus ")" before each position
  std::vector<int> lastBracket;           // the last of "[]{}" before each position, -1 when none
  std::vector<std::pair<int, int>> commas;     // (depth, position), sorted
  std::vector<std::pair<int, int>> positions;  // (depth, position) of every position, sorted
};
