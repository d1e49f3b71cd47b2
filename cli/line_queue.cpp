// cli/line_queue.cpp - LineQueue, complete text lines waiting in order, and the line being written.
#include "cli/line_queue.h"

#include "foundation/log/log.h"
#include <cstdio>
#include <cstring>

// Collects text in partial, moves it to lines at each line end and hands complete lines out from
// head on. The queue owns partial, which is never null between calls, and the lines from head on;
// popLine passes a line to its caller. The byte count covers just the complete lines still held,
// so code that adds or takes one must adjust it.
LineQueue::LineQueue() : partial(new TextBuffer()) {}

LineQueue::~LineQueue() {
  clear();
  delete partial;
}

void LineQueue::append(const char* text, int length) {
  if (!text)
    return;
  if (length < 0)
    length = (int)strlen(text);
  const char* end = text + length;
  while (text < end) {
    const char* newline = (const char*)memchr(text, '\n', (size_t)(end - text));
    if (!newline) {
      partial->append(text, (int)(end - text));
      return;
    }
    const char* pieceEnd = newline;
    // Appending "ab\r" and then "\nc" closes the line "ab" and leaves "c" partial.
    if (pieceEnd > text && pieceEnd[-1] == '\r')
      pieceEnd--;
    else if (pieceEnd == text && partial->used > 0 && partial->data[partial->used - 1] == '\r')
      partial->used--;  // the "\r" came in the previous append
    partial->append(text, (int)(pieceEnd - text));
    closeLine();
    text = newline + 1;
  }
}

void LineQueue::appendLine(const char* text, int length) {
  if (text) {
    if (length < 0)
      length = (int)strlen(text);
    partial->append(text, length);
  }
  closeLine();
}

void LineQueue::closeLine() {
  bytes += partial->used;
  lines.append(partial);
  partial = new TextBuffer();
}

void LineQueue::flushPartialLine() {
  if (partial->used > 0)
    closeLine();
}

TextBuffer* LineQueue::popLine() {
  if (lineCount() == 0)
    return nullptr;
  TextBuffer* line = lines.get(head);
  bytes -= line->used;
  // With four lines the first pop tests 2 >= 4 and only moves head; the second tests 4 >= 4, drops
  // two slots and sets head to 0.
  if (++head * 2 >= lines.size()) {
    lines.remove(0, head);
    head = 0;
  }
  return line;
}

TextBuffer* LineQueue::line(int index) const {
  if (index < 0 || index >= lineCount())
    return nullptr;
  return lines.get(head + index);
}

void LineQueue::insertLine(int index, TextBuffer* line) {
  if (!line)
    return;
  index = index < 0 ? 0 : (index > lineCount() ? lineCount() : index);
  if (lines.insert(head + index, line) < 0) {
    delete line;
    return;
  }
  bytes += line->used;
}

void LineQueue::removeLine(int index) {
  TextBuffer* gone = line(index);
  if (!gone)
    return;
  bytes -= gone->used;
  lines.remove(head + index);
  delete gone;
}

void LineQueue::clear() {
  // Slots before head hold lines already handed out; they belong to the callers and must not be
  // deleted here.
  for (int i = head; i < lines.size(); i++)
    delete lines.get(i);
  lines.clear();
  head = 0;
  bytes = 0;
  delete partial;
  partial = new TextBuffer();
}

void LineQueue::printPending(bool flushPartial) {
  if (flushPartial)
    flushPartialLine();
  if (lineCount() > 0)
    logFlush();
  while (TextBuffer* line = popLine()) {
    if (line->used > 0)  // an empty line has no buffer at all
      fwrite(line->data, 1, (size_t)line->used, stdout);
    fputc('\n', stdout);
    delete line;
  }
  fflush(stdout);
}
