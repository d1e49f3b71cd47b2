// genetics/f4/f4_parser.h - reading an f4 genotype text into its f4_Node tree.
//
// Symbols: "#n" repeats its body n times, "<" divides the cell into a first
// branch and the text after the matching ">", ">" ends a branch or body,
// ":+!:" style tokens change neuron properties, "[...]" is a neuron input,
// "N" or "N:class" makes a neuron, "@" and "|" after "N" make muscles, every
// other character is a one-character node (modifier letters, "X", ",", ...).
//
// The reader works in linear time with an explicit list of open groups, so
// genotypes are limited by memory only. Each character is read at most once:
// where the end that the closing search finds for a group lies inside what
// the group's body already read (a ">" inside "[...]", or no ">" at all),
// the text after the group starts where the body ended.
#pragma once

#include "foundation/text/sstring.h"

class f4_Node;

// Parses text from index start and appends the nodes under parent (not null).
// 0 on success, else a 1-based error position: 1 when start is not below the
// text length (an empty text, or "#" or "<" with nothing after it); i + 2 for
// a ":" at index i that starts no property token; i + 1 for an "@" or "|" at
// index i not right after an "N" node. Nodes made before an error stay.
int f4_parseRec(const char* text, int start, f4_Node* parent);

// The genotype's first node (child1 of a new root named "?"), or null when
// parsing fails. The caller owns the whole tree: delete its root (first->parent).
f4_Node* f4_parseGenotype(const char* text);

// Offset in text[0, length) of the closing character, skipping groups that
// "(" ... ")" and "<" or "#" ... ">" enclose; 1 when there is none (callers
// take the result as an offset either way).
int f4_findClosing(const char* text, int length, char closing);

// "[" integer ":" number "]" at text (a "["): the position after the "]", or
// null (outputs untouched).
const char* f4_parseNumericLink(const char* text, int& offset, double& weight);
// "[" class name ":" number "]": the position after the "]", or null. The
// longest class name at text + 1 goes to className even on failure ("" when none).
const char* f4_parseNamedLink(const char* text, SString& className, double& weight);
