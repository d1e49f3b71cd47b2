// foundation/text/text_diff.cpp - character-level text difference by longest common subsequence.
#include "foundation/text/text_diff.h"

#include "foundation/log/log.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// What a fading character shows, from almost there to gone.
const char* const fadeGlyphs[5] = {"\xE2\x83\x9D", "\xE2\x97\x8B", "\xE2\x97\x8C", "\xE2\x97\xA6", " "};

// What a pair shows in a morph stage with the given state.
void appendShown(std::string& stage, char c, int state) {
  // A deleted character runs from -7 up to -1 and an inserted one from 6 down to 0. States -6 to
  // -2 pick glyphs 0 to 4 and states 5 to 1 pick 4 to 0, so an insertion fades through the same
  // glyphs backwards. States -1 and 6 match no branch and add nothing.
  if (state == 0 || state == -7)
    stage += c;
  else if (state >= -6 && state <= -2)
    stage += fadeGlyphs[state + 6];
  else if (state >= 1 && state <= 5)
    stage += fadeGlyphs[state - 1];
}

}  // namespace

bool diffStrings(const char* first, const char* second, std::string& script) {
  script.clear();
  if (!first) first = "";
  if (!second) second = "";
  size_t m = strlen(first), n = strlen(second);
  size_t columns = n + 1;
  // Dividing the limit avoids a product that could overflow. With n = 1023 there are 1024 columns,
  // the limit is 32768 rows, and m may be at most 32767.
  if (m + 1 > diffMaxTableCells / columns) {
    logPrintf("", "diffStrings", LOG_ERROR,
              "Texts of %zu and %zu bytes are too long to compare (a table of more than %zu cells)", m, n,
              diffMaxTableCells);
    return false;
  }
  std::vector<int> table((m + 1) * columns, 0);
  // at(i, j) is the length of the longest common subsequence of the first i bytes of first and the
  // first j bytes of second. Row 0 and column 0 stay 0 for the empty prefixes.
  auto at = [&](size_t i, size_t j) -> int& { return table[i * columns + j]; };
  for (size_t i = 0; i < m; i++)
    for (size_t j = 1; j <= n; j++)
      at(i + 1, j) = second[j - 1] == first[i] ? at(i, j - 1) + 1 : std::max(at(i, j), at(i + 1, j - 1));

  std::string reversed;
  size_t i = m, j = n;
  // Walks from the last cell to (0, 0), collecting pairs last to first. For "test" and "tz" it
  // meets >t, >s, >e, <z and =t, so the script reads "=t<z>e>s>t".
  while (i > 0 || j > 0) {
    char op, c;
    if (i > 0 && at(i, j) == at(i - 1, j)) {
      op = '>';
      c = first[--i];
    } else if (j > 0 && (i == 0 || at(i, j) == at(i, j - 1))) {
      op = '<';
      c = second[--j];
    } else {
      // The cell differs from both its upper and left neighbours, which happens only where the two
      // bytes match, so both indexes step back.
      op = '=';
      c = first[--i];
      --j;
    }
    reversed += c;  // reversed as a whole below, so the character goes first
    reversed += op;
  }
  script.assign(reversed.rbegin(), reversed.rend());
  return true;
}

void printDiff(const std::string& script) {
  std::string common;
  // Comparing k + 1 with the size keeps an empty script out of the loop without an unsigned
  // subtraction, and skips an odd last byte.
  for (size_t k = 0; k + 1 < script.size(); k += 2) {
    char op = script[k], c = script[k + 1];
    if (op == '=') {
      printf("%c = %c\n", c, c);
      common += c;
    } else if (op == '>') {
      printf("%c   %c\n", c, ' ');
    } else {
      printf("%c   %c\n", ' ', c);
    }
  }
  printf("(longest common subsequence = '%s')\n", common.c_str());
}

std::vector<std::string> diffMorphStages(const std::string& script) {
  size_t pairs = script.size() / 2;
  std::vector<int> states(pairs, 0);
  std::vector<size_t> deleted, inserted;
  for (size_t k = 0; k < pairs; k++) {
    char op = script[2 * k];
    if (op == '>') {
      states[k] = -7;
      deleted.push_back(k);
    } else if (op == '<') {
      states[k] = 6;
      inserted.push_back(k);
    }
  }
  std::vector<std::string> stages;
  auto emit = [&] {
    std::string stage;
    for (size_t k = 0; k < pairs; k++) appendShown(stage, script[2 * k + 1], states[k]);
    stages.push_back(std::move(stage));
  };
  // Stage 0 is the first text, as insertions in state 6 show nothing. Each changed pair then adds
  // six stages, and the last stage is the second text.
  emit();
  for (size_t k : deleted)
    while (states[k] != -1) {
      states[k]++;
      emit();
    }
  for (size_t k : inserted)
    while (states[k] != 0) {
      states[k]--;
      emit();
    }
  return stages;
}

void printDiffComparison(const char* first, const char* second) {
  // Nulls are replaced here too, because printf receives the texts before diffStrings does.
  if (!first) first = "";
  if (!second) second = "";
  printf("Comparing '%s' and '%s':\n", first, second);
  std::string script;
  if (diffStrings(first, second, script)) {
    printDiff(script);
    std::vector<std::string> stages = diffMorphStages(script);
    for (size_t k = 0; k < stages.size(); k++) printf("%3zu.  %s\n", k, stages[k].c_str());
  }
  printf("\n");
}

void diffSelfTest() {
  static const char* const pairs[][2] = {
      {"a1bc", "a2dc"}, {"thisisatest", "testing123testing"}, {"", "test"}, {"test", ""},
      {"test", "tz"},   {"test", "z"},                        {"", ""},
  };
  for (const auto& pair : pairs) printDiffComparison(pair[0], pair[1]);
}
