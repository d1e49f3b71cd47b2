// cli/line_history.h - LineHistory, the last lines entered in the line editor, oldest first.
#pragma once

#include "foundation/text/sstring.h"
#include <cstddef>
#include <deque>

class LineHistory {
 public:
  static constexpr int MAX_ENTRIES = 50;

  // With MAX_ENTRIES held the oldest goes first, even when the line is then
  // not kept: an empty line and a repeat of the newest entry are not.
  void add(const SString& line);
  int size() const { return (int)entries.size(); }
  // 0 <= i < size()
  const SString& get(int i) const { return entries[(size_t)i]; }

 private:
  std::deque<SString> entries;
};
