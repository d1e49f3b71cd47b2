// genetics/f2/f2_text.h - the in-place text cutting that the f2 and f3 readers share.
#pragma once

// Skips leading white space and overwrites trailing white space with
// terminators; returns the new start (null stays null).
char* trimWhitespace(char* text);

// Returns the text from the cursor up to the next delimiter, which becomes a
// terminator; the cursor moves just past it, or to null when no delimiter
// follows. Null for a null cursor.
char* cutToken(char*& cursor, char delimiter);
