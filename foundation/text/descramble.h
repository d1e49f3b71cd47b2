// foundation/text/descramble.h - built-in texts kept in scrambled form (xor with a fixed 128-byte table).
#pragma once

// Xors length bytes of buffer with the table from index start % 128 on,
// wrapping after 127. Applying it twice with the same start restores the text.
void descrambleText(char* buffer, int length, unsigned start);
// Prints the scrambled form of text to standard output as "\x%x" escapes;
// a negative length takes the text with its terminating zero. For preparing
// stored texts.
void printScrambled(const char* text, int length, unsigned start);
