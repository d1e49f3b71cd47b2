// cli/line_history.cpp - LineHistory, the last lines entered in the line editor, oldest first.
#include "cli/line_history.h"

void LineHistory::add(const SString& line) {
  if (size() >= MAX_ENTRIES)
    entries.pop_front();
  if (line.len() == 0 || (!entries.empty() && entries.back() == line))
    return;
  entries.push_back(line);
}
