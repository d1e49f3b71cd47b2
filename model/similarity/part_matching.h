// model/similarity/part_matching.h - PartMatching, which record of one body's table is paired with which of the other's.
#pragma once

#include <vector>

class PartMatching {
 public:
  // All unpaired: sizes are the two Part counts.
  PartMatching(int size0, int size1) : matches{std::vector<int>(size0, -1), std::vector<int>(size1, -1)} {}

  // Pairs position i of table k with position j of the other table.
  void match(int k, int i, int other, int j) {
    matches[k][i] = j;
    matches[other][j] = i;
  }
  bool isMatched(int k, int i) const { return matches[k][i] >= 0; }
  int getMatch(int k, int i) const { return matches[k][i]; }
  // True when no position of the first table is paired.
  bool isEmpty() const;
  void clear();

 private:
  std::vector<int> matches[2];  // -1: unpaired, else the partner's position
};
