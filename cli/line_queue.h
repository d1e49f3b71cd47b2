// cli/line_queue.h - LineQueue, complete text lines waiting in order, and the line being written.
#pragma once

#include "cli/text_buffer.h"
#include "foundation/containers/slist.h"

class LineQueue {
 public:
  LineQueue();
  ~LineQueue();
  LineQueue(const LineQueue&) = delete;
  LineQueue& operator=(const LineQueue&) = delete;

  // Cuts the text at each "\n" (a "\r" just before it is dropped), closing a
  // line at each; what follows the last "\n" stays partial. length -1: up to
  // the terminating zero.
  void append(const char* text, int length = -1);
  // Appends the text unsplit to the partial line and closes it; an embedded
  // "\n" stays inside that one line.
  void appendLine(const char* text, int length = -1);
  // Moves the partial line, even an empty one, to the complete lines.
  void closeLine();
  // Closes the partial line when it is not empty.
  void flushPartialLine();
  // The first complete line, taken out (the caller deletes it); null when none.
  TextBuffer* popLine();
  // The first complete line, left in place; null when none.
  TextBuffer* firstLine() const { return lines.get(head); }
  int lineCount() const { return lines.size() - head; }
  // Complete line index (0 is the first); null when out of range.
  TextBuffer* line(int index) const;
  // Puts the line before complete line index (at the end when index is the
  // count) and owns it from then on.
  void insertLine(int index, TextBuffer* line);
  // Deletes complete line index; an invalid index is ignored.
  void removeLine(int index);
  // Bytes of the complete lines (without their line ends).
  long long completeBytes() const { return bytes; }
  const TextBuffer& partialLine() const { return *partial; }
  void clear();
  // Writes every complete line to standard output, each with "\n", and frees
  // them; flushPartial first closes a non-empty partial line.
  void printPending(bool flushPartial);

 private:
  // Lines before head are taken out already; the list is compacted only once
  // they make up half of it, so emptying a long queue stays linear.
  PtrListTempl<TextBuffer*> lines;
  int head = 0;
  long long bytes = 0;
  TextBuffer* partial;
};
