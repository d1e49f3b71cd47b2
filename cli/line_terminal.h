// cli/line_terminal.h - LineTerminal, the byte input and text output a LineEditor works on, and the standard one.
#pragma once

class LineTerminal {
 public:
  virtual ~LineTerminal() = default;
  // The next input byte (0..255), or -1 at the end of input.
  virtual int readByte() = 0;
  virtual void write(const char* text, int length) = 0;
};

// Standard input, read a byte at a time (the terminal is in raw mode), and
// standard output, flushed after every write so each key shows at once.
class StdioTerminal : public LineTerminal {
 public:
  int readByte() override;
  void write(const char* text, int length) override;
};
