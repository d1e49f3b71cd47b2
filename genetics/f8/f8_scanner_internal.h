// genetics/f8/f8_scanner_internal.h - F8Scanner, the f8 token scanner (flex, reentrant) over one text.
#pragma once

#include "foundation/text/sstring.h"

class F8Scanner {
 public:
  explicit F8Scanner(const SString& text);
  ~F8Scanner();
  F8Scanner(const F8Scanner&) = delete;
  F8Scanner& operator=(const F8Scanner&) = delete;

  // The next token's code (f8_grammar.tab.h; a character for the one-character
  // tokens) with its whole text; 0 at the end of the text. Blanks and tabs
  // are skipped; anything unknown is F8TOK_INVALID.
  int next(SString& tokenText);

 private:
  void* scanner = nullptr;  // flex's yyscan_t
};
