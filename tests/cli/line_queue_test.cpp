// tests/cli/line_queue_test.cpp - LineQueue and TextBuffer: cutting text into lines, growth, printing.
#include "cli/line_queue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Text goes into a LineQueue in pieces and comes back as complete lines, while the rest waits as
// the partial line for its line feed. popAll drains the queue through popLine, so tests compare
// its whole content in order. TextBuffer, which holds each line, is also tested alone for growth
// and termination.
std::string text(const TextBuffer& buffer) { return std::string(buffer.data ? buffer.data : "", buffer.used); }

// Pops every complete line.
std::vector<std::string> popAll(LineQueue& queue) {
  std::vector<std::string> lines;
  // popLine hands over ownership, hence the delete, and returns null once no complete line is
  // left; the partial line stays behind.
  while (TextBuffer* line = queue.popLine()) {
    lines.push_back(text(*line));
    delete line;
  }
  return lines;
}

TEST(TextBuffer, GrowsByItsStepAndTerminatesWithoutCounting) {
  TextBuffer buffer;
  buffer.append("abc", 3);
  EXPECT_EQ(buffer.allocated, 3 + 64);
  buffer.append(std::string(64, 'x').c_str(), 64);  // 67 reaches 67: grows
  EXPECT_EQ(buffer.used, 67);
  EXPECT_EQ(buffer.allocated, 67 + 64);
  buffer.terminate();
  EXPECT_EQ(buffer.used, 67);
  EXPECT_EQ(buffer.data[67], 0);
  TextBuffer empty;  // an empty buffer is exactly full
  // The terminator needs one byte of room, so 0 + 1 + 64 gives 65 allocated while used stays 0.
  empty.terminate();
  EXPECT_EQ(empty.used, 0);
  EXPECT_EQ(empty.allocated, 65);
  EXPECT_EQ(empty.data[0], 0);
}

TEST(LineQueue, AppendCutsAtLineFeedsAndDropsOneCarriageReturn) {
  LineQueue queue;
  queue.append("one\r\ntwo\r\r\n\nthr");
  // This carriage return waits in the partial line until the next piece brings the line feed, and
  // is still dropped.
  queue.append("ee\r");
  queue.append("\nrest");
  EXPECT_EQ(popAll(queue), (std::vector<std::string>{"one", "two\r", "", "three"}));
  EXPECT_EQ(text(queue.partialLine()), "rest");
}

TEST(LineQueue, AppendLineKeepsEmbeddedLineFeeds) {
  LineQueue queue;
  queue.append("pre-");
  queue.appendLine("a\nb");
  EXPECT_EQ(popAll(queue), (std::vector<std::string>{"pre-a\nb"}));
}

TEST(LineQueue, CloseAndFlushOfThePartialLine) {
  LineQueue queue;
  // Flushing an empty partial line queues nothing, whereas closeLine queues an empty line.
  queue.flushPartialLine();
  EXPECT_EQ(queue.lineCount(), 0);
  queue.closeLine();
  queue.append("x");
  queue.flushPartialLine();
  EXPECT_EQ(text(*queue.firstLine()), "");
  EXPECT_EQ(popAll(queue), (std::vector<std::string>{"", "x"}));
  EXPECT_EQ(queue.popLine(), nullptr);
  queue.append("a\nb");
  queue.clear();
  EXPECT_EQ(queue.lineCount(), 0);
  EXPECT_EQ(queue.partialLine().used, 0);
}

TEST(LineQueue, PrintPendingWritesCompleteLines) {
  LineQueue queue;
  queue.append("a\nb\nc");
  testing::internal::CaptureStdout();
  queue.printPending(false);
  std::string kept = testing::internal::GetCapturedStdout();
  EXPECT_EQ(kept, "a\nb\n");
  testing::internal::CaptureStdout();
  queue.printPending(true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "c\n");
}

TEST(LineQueue, LinesByIndexAfterPops) {
  LineQueue queue;
  queue.append("a\nb\nc\nd\n");
  delete queue.popLine();  // the index counts from the first line still queued
  EXPECT_EQ(text(*queue.line(0)), "b");
  EXPECT_EQ(queue.line(3), nullptr);
  EXPECT_EQ(queue.line(-1), nullptr);
  TextBuffer* inserted = new TextBuffer();
  inserted->append("xy", 2);
  queue.insertLine(1, inserted);
  queue.removeLine(0);
  queue.removeLine(7);
  // b, c, d became b, xy, c, d and then xy, c, d: 2 + 1 + 1 bytes, without line feeds. Index 7 is
  // past the end and removes nothing.
  EXPECT_EQ(queue.completeBytes(), 4);
  EXPECT_EQ(popAll(queue), (std::vector<std::string>{"xy", "c", "d"}));
}

}  // namespace
