// cli/line_editor.h - LineEditor, one line read from a raw terminal with cursor keys, history recall and tab completion.
//
// Keys arrive as single bytes: printable ASCII is inserted at the cursor,
// backspace, the ANSI cursor sequences (ESC [ A/B/C/D, Home ESC [ 1 ~, End
// ESC [ 4 ~, Delete ESC [ 3 ~) edit and move, Up and Down walk the history,
// tab completes the word before the cursor, newline ends the line, and the end
// of input, control-D or control-\ end the input (whatever the line holds).
// Refused keys ring the bell. The line never grows past MAX_LENGTH characters.
//
// Tab cycles through the sorted candidates the completion gives for the word,
// the cursor staying after the part they all share; any other key starts a
// fresh completion at the next tab.
#pragma once

#include "foundation/text/sstring.h"
#include <functional>
#include <string>
#include <vector>

class LineHistory;
class LineTerminal;

class LineEditor {
 public:
  static constexpr int MAX_LENGTH = 999;
  // Adds the candidates for the word (any order, repeats allowed).
  using Completion = std::function<void(const SString& word, std::vector<SString>& candidates)>;

  // Both outlive the editor; the history is only read (the caller adds lines).
  LineEditor(LineTerminal& terminal, const LineHistory& history);

  // Without one, tab is ignored.
  void setCompletion(Completion completion) { complete = std::move(completion); }

  // Prints the prompt and reads one line into line; false at the end of input.
  bool readLine(const SString& prompt, SString& line);

 private:
  void send(const std::string& text);
  void bell();
  void insert(char c);
  void backspace();
  void deleteAtCursor();
  void home();
  void end();
  void cursorRight();
  void cursorLeft();
  void historyUp();
  void historyDown();
  void tab();
  // Replaces the whole line and redraws it with the cursor at column.
  void setLine(const std::string& text, int column);
  void redraw();
  // The escape sequence after byte 27; false at the end of input.
  bool escape();

  LineTerminal& terminal;
  const LineHistory& history;
  Completion complete;

  std::string prompt;
  std::string text;
  int cursor = 0;
  int historyPosition = 0;

  std::vector<SString> candidates;
  bool candidatesStale = true;
  size_t nextCandidate = 0;
  int wordStart = 0;
  int commonLength = 0;
};
