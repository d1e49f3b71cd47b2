// foundation/text/text_diff.h - character-level text difference by longest common subsequence.
//
// An edit script is a string of byte pairs: an operation and its character.
//   '=' in both texts, '>' only in the first (deleted), '<' only in the second (inserted).
// Keeping '=' and '>' characters gives the first text, '=' and '<' the second.
// Walking back, a deletion is preferred to an insertion, so in reading order the
// insertions at a place come before the deletions there.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The table has (length(first) + 1) * (length(second) + 1) ints; above this
// many cells diffStrings refuses rather than exhausting memory.
constexpr size_t diffMaxTableCells = size_t(1) << 25;

// Fills script (bytes compared as they are). False, with an error logged and
// script emptied, when the texts are too long for the table.
bool diffStrings(const char* first, const char* second, std::string& script);
// One line per pair (first text down the left column, second down the right),
// then the common subsequence.
void printDiff(const std::string& script);
// The first text turning into the second: deleted characters fade out one after
// another, then inserted ones fade in; 1 + 6 * (changed pairs) stages.
std::vector<std::string> diffMorphStages(const std::string& script);
// The texts, their printDiff and their numbered morph stages.
void printDiffComparison(const char* first, const char* second);
// printDiffComparison over a fixed set of pairs.
void diffSelfTest();
