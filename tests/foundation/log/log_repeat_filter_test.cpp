// tests/foundation/log/log_repeat_filter_test.cpp - runs of one repeated warning folded into a count.
#include "foundation/log/log_repeat_filter.h"

#include "foundation/log/log.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Offers messages at given times and keeps what the filter shows, one "level method text" each.
struct Shown {
  LogRepeatFilter filter;
  std::vector<std::string> lines;
  // The function holds the address of this object. A copied Shown would still write into the lines
  // of the first one, so tests build theirs in place.
  LogRepeatFilter::Show show = [this](const char* object, const char* method, int level, const char* text) {
    lines.push_back(std::to_string(level) + " " + object + "." + method + " " + text);
  };
  // The time comes from the caller, so the tests can cover long spans without waiting.
  void offer(double now, int level, const char* text, const char* method = "m") {
    filter.offer("O", method, level, text, now, show);
  }
};

}  // namespace

TEST(LogRepeatFilter, ARunShowsItsFirstLineAndOneCount) {
  Shown s;
  // The offers span 0.999 s and fall into one window. The first is shown and 999 are held, until
  // the different text below brings out their count ahead of itself.
  for (int i = 0; i < 1000; i++) s.offer(i * 0.001, LOG_ERROR, "full");
  s.offer(1.0, LOG_ERROR, "other");
  EXPECT_EQ(s.lines, (std::vector<std::string>{"2 O.m full", "2 O.m (the message above came 999 more times)",
                                               "2 O.m other"}));
}

TEST(LogRepeatFilter, WhatDiffersEndsTheRun) {
  struct Case { int level; const char* text; const char* method; double at; const char* note; };
  const Case cases[] = {
      {LOG_WARN, "full", "m", 0.1, "another level"},
      {LOG_ERROR, "full ", "m", 0.1, "another text"},
      {LOG_ERROR, "full", "n", 0.1, "another method"},
      {LOG_ERROR, "full", "m", 0.1 + LogRepeatFilter::kWindowSeconds * 2, "after a pause"},
  };
  for (const Case& c : cases) {
    Shown s;
    s.offer(0, LOG_ERROR, "full");
    s.offer(c.at, c.level, c.text, c.method);
    // A message that came once has no repeats to report, so the two lines are the two messages,
    // with no count between them.
    EXPECT_EQ(s.lines.size(), 2u) << c.note;
  }
}

TEST(LogRepeatFilter, ALongRunShowsACountPerWindow) {
  Shown s;
  const double window = LogRepeatFilter::kWindowSeconds;
  // This makes 101 offers, a tenth of a window apart. The bounds below leave room for where the
  // window edges fall.
  for (int i = 0; i <= 100; i++) s.offer(i * window / 10, LOG_WARN, "again");  // ten windows
  EXPECT_GE(s.lines.size(), 10u);
  EXPECT_LE(s.lines.size(), 12u);
  // The last window may still hold repeats. Without the flush their number would be missing from
  // the sum.
  s.filter.flush(s.show);
  int counted = 0;
  for (size_t i = 1; i < s.lines.size(); i++) counted += std::stoi(s.lines[i].substr(s.lines[i].find("came ") + 5));
  EXPECT_EQ(counted, 100);
}

TEST(LogRepeatFilter, InformationIsNeverHeld) {
  Shown s;
  for (int i = 0; i < 3; i++) s.offer(0, LOG_INFO, "print");
  for (int i = 0; i < 2; i++) s.offer(0, LOG_DEBUG, "trace");
  // Nothing was held, so the flush adds no line to the 3 + 2 already shown.
  s.filter.flush(s.show);
  EXPECT_EQ(s.lines.size(), 5u);
}

TEST(LogRepeatFilter, FlushShowsTheHeldCountOnce) {
  Shown s;
  s.offer(0, LOG_ERROR, "x");
  s.offer(0, LOG_ERROR, "x");
  s.filter.flush(s.show);
  // The first flush has used up the count, so this one has nothing to show.
  s.filter.flush(s.show);
  EXPECT_EQ(s.lines, (std::vector<std::string>{"2 O.m x", "2 O.m (the message above came 1 more time)"}));
}
