// cli/line_editor.cpp - LineEditor, one line read from a raw terminal with cursor keys, history recall and tab completion.
#include "cli/line_editor.h"

#include "cli/line_history.h"
#include "cli/line_terminal.h"
#include <algorithm>
#include <cstring>

namespace {

// Reads single bytes in readLine and turns them into edits of text and cursor, sending just enough
// output to keep the screen in step. The edits assume that the terminal cursor stands cursor
// columns behind the prompt, so a change of text or cursor must send its matching movement. Typing
// and deleting send small patches, while history recall and completion go through setLine, which
// redraws the line. The completion state lives from one tab to the next until another key marks it
// stale.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_NEWLINE = 10;
constexpr int KEY_CONTROL_D = 4;
constexpr int KEY_CONTROL_BACKSLASH = 28;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_DELETE = 127;
constexpr char BELL = 7;

// "\033[%dD": n columns to the left.
std::string left(int n) { return "\033[" + std::to_string(n) + "D"; }

bool byteLess(const SString& a, const SString& b) {
  int n = std::min(a.len(), b.len());
  // memcmp compares the bytes as unsigned; when one text begins the other, the shorter comes
  // first, so "ab" sorts before "abc".
  int c = memcmp(a.c_str(), b.c_str(), (size_t)n);
  return c < 0 || (c == 0 && a.len() < b.len());
}

}  // namespace

LineEditor::LineEditor(LineTerminal& terminal, const LineHistory& history) : terminal(terminal), history(history) {}

void LineEditor::send(const std::string& out) { terminal.write(out.data(), (int)out.size()); }

void LineEditor::bell() { send(std::string(1, BELL)); }

void LineEditor::redraw() {
  std::string out = "\r\033[2K" + prompt + text;
  int rest = (int)text.size() - cursor;
  // A count of 0 must not be sent, as terminals take it for one column.
  if (rest > 0)
    out += left(rest);
  send(out);
}

void LineEditor::setLine(const std::string& newText, int column) {
  text = newText;
  cursor = column;
  redraw();
}

void LineEditor::insert(char c) {
  if ((int)text.size() >= MAX_LENGTH) {
    bell();
    return;
  }
  text.insert((size_t)cursor, 1, c);
  cursor++;
  std::string rest = text.substr((size_t)cursor);
  // With b typed between the letters of "ac", "bc" is sent and then one step left, so the terminal
  // cursor ends behind the b.
  if (rest.empty())
    send(std::string(1, c));
  else
    send(std::string(1, c) + rest + left((int)rest.size()));
}

void LineEditor::backspace() {
  if (cursor == 0) {
    bell();
    return;
  }
  cursor--;
  text.erase((size_t)cursor, 1);
  if (cursor == (int)text.size()) {
    send("\033[D \033[D");
    return;
  }
  std::string rest = text.substr((size_t)cursor);
  // The space wipes the old last character, so the way back is one longer than the rest: removing
  // b from "abc" prints "c " and goes 2 left.
  send("\033[D" + rest + " " + left((int)rest.size() + 1));
}

void LineEditor::deleteAtCursor() {
  if (cursor >= (int)text.size()) {
    bell();
    return;
  }
  text.erase((size_t)cursor, 1);
  std::string rest = text.substr((size_t)cursor);
  send(rest + " " + left((int)rest.size() + 1));
}

void LineEditor::home() {
  if (cursor != 0)
    send(left(cursor));
  cursor = 0;
}

void LineEditor::end() {
  send(text.substr((size_t)cursor));
  cursor = (int)text.size();
}

void LineEditor::cursorRight() {
  if (cursor >= (int)text.size()) {
    bell();
    return;
  }
  cursor++;
  send("\033[C");
}

void LineEditor::cursorLeft() {
  if (cursor == 0) {
    bell();
    return;
  }
  cursor--;
  send("\033[D");
}

// Past either end of the history the line is empty; the next step goes on
// from the other end.
void LineEditor::historyUp() {
  if (historyPosition <= 0) {
    historyPosition = history.size();
    setLine(std::string(), 0);
    return;
  }
  historyPosition--;
  const SString& entry = history.get(historyPosition);
  setLine(std::string(entry.c_str(), (size_t)entry.len()), entry.len());
}

void LineEditor::historyDown() {
  // From the new line (position size()) this gives an empty line and position -1, from which the
  // next Down shows entry 0 if there is one.
  if (historyPosition >= history.size() - 1) {
    historyPosition = -1;
    setLine(std::string(), 0);
    return;
  }
  historyPosition++;
  const SString& entry = history.get(historyPosition);
  setLine(std::string(entry.c_str(), (size_t)entry.len()), entry.len());
}

void LineEditor::tab() {
  if (!complete)
    return;
  if (candidatesStale) {
    // Text behind the cursor is cut off before completing. It is lost even when no candidate is
    // found, and the redraw below then takes it off the screen.
    text.resize((size_t)cursor);
    size_t space = text.rfind(' ');
    wordStart = space == std::string::npos ? 0 : (int)space + 1;
    candidates.clear();
    complete(SString(text.c_str() + wordStart, cursor - wordStart), candidates);
    // A candidate that cannot fit behind the text before the word is never offered.
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [this](const SString& c) { return wordStart + c.len() > MAX_LENGTH; }),
                     candidates.end());
    std::sort(candidates.begin(), candidates.end(), byteLess);
    // The shared length starts as that of the first candidate and can only shrink: "exit",
    // "export" and "exposure" give 4, 2 and 2. A single candidate leaves the cursor at its end.
    commonLength = candidates.empty() ? 0 : candidates.front().len();
    for (const SString& c : candidates) {
      int n = 0;
      while (n < commonLength && n < c.len() && c.c_str()[n] == candidates.front().c_str()[n]) n++;
      commonLength = n;
    }
    if (candidates.empty())
      redraw();
    candidatesStale = false;
    nextCandidate = 0;
  }
  if (candidates.empty()) {
    bell();
    return;
  }
  const SString& candidate = candidates[nextCandidate];
  nextCandidate = (nextCandidate + 1) % candidates.size();
  setLine(text.substr(0, (size_t)wordStart) + std::string(candidate.c_str(), (size_t)candidate.len()),
          wordStart + commonLength);
}

bool LineEditor::escape() {
  int next = terminal.readByte();
  if (next < 0)
    return false;
  if (next != '[')
    return true;
  int key = terminal.readByte();
  if (key < 0)
    return false;
  switch (key) {
    case 'A': historyUp(); break;
    case 'B': historyDown(); break;
    case 'C': cursorRight(); break;
    case 'D': cursorLeft(); break;
    case '1':
    case '4':
    case '3':
      // The byte after the digit (normally "~") is dropped.
      if (terminal.readByte() < 0)
        return false;
      if (key == '1')
        home();
      else if (key == '4')
        end();
      else
        deleteAtCursor();
      break;
    default: break;
  }
  return true;
}

bool LineEditor::readLine(const SString& promptText, SString& line) {
  prompt.assign(promptText.c_str(), (size_t)promptText.len());
  text.clear();
  cursor = 0;
  // One past the newest entry, so the first Up shows the newest.
  historyPosition = history.size();
  candidatesStale = true;
  send(prompt);
  for (;;) {
    int key = terminal.readByte();
    // A key other than tab may change text or cursor, and wordStart and the candidates would no
    // longer fit the line.
    if (key != KEY_TAB)
      candidatesStale = true;
    if (key < 0 || key == KEY_CONTROL_D || key == KEY_CONTROL_BACKSLASH)
      return false;
    if (key >= 32 && key <= 126) {
      insert((char)key);
    } else if (key == KEY_BACKSPACE || key == KEY_DELETE) {
      backspace();
    } else if (key == KEY_TAB) {
      tab();
    } else if (key == KEY_NEWLINE) {
      send("\n");
      line = SString(text.c_str(), (int)text.size());
      return true;
    } else if (key == KEY_ESCAPE) {
      if (!escape())
        return false;
    }
  }
}
