// genetics/f8/f8_scanner_internal.h - f8_Scanner, the f8 token scanner (flex, reentrant) over one text.
#pragma once

#include "foundation/text/sstring.h"

class f8_Scanner {
 public:
  explicit f8_Scanner(const SString& text);
  ~f8_Scanner();
  f8_Scanner(const f8_Scanner&) = delete;
  f8_Scanner& operator=(const f8_Scanner&) = delete;

  // The next token's code (f8_grammar.tab.h; a character for the one-character
  // tokens) with its whole text; 0 at the end of the text. Blanks and tabs
  // are skipped; anything unknown is F8TOK_INVALID.
  int next(SString& tokenText);

 private:
  void* scanner = nullptr;  // flex's yyscan_t
};
