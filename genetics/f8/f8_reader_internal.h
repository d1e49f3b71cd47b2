// genetics/f8/f8_reader_internal.h - reading an f8 text into an f8_LSystem with the lenient LALR(1) parser.
//
// Tokens go to a table-driven LALR(1) parser (f8_grammar.y) that never gives
// up before the end of the text. For each token: shift it if the state can;
// otherwise reduce if the state has a reduction for this token, or a
// reduction that the tables give for at least two lookaheads (such a
// reduction closes its construct before anything that cannot follow inside
// it); otherwise drop the token. A reduction listed for a single lookahead
// waits for that token, so an empty line between lines, or a stray character
// before the ':' of the next subproduction, is dropped without closing the
// list around it. The whole genotype is reduced only at the end of the text;
// dropping the end rejects the text.
//
// The stack holds at most kMaxStackEntries entries above the initial state. A
// shift or empty reduction that would need one more empties the stack
// instead, drops the token, and reading starts again from the initial state.
//
// All state lives in one call, so several threads read at once.
#pragma once

#include "foundation/text/sstring.h"

class f8_LSystem;

constexpr int kMaxStackEntries = 100;
// Commands that the loops of one text may make in total; a text whose loops
// would make more is rejected.
constexpr int kMaxLoopCommands = 100000;

// True when the text reads. With a target, fills it (iterations, beginning
// arguments, start name, productions); without, only checks. A loop count
// that cannot be evaluated rejects the text.
bool readF8Text(const SString& text, f8_LSystem* target);
