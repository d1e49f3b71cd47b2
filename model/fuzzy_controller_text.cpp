// model/fuzzy_controller_text.cpp - FuzzyControllerText: reading the sets and rules texts.
#include "model/fuzzy_controller_text.h"

#include "model/model.h"
#include "model/neuro.h"
#include <cstdlib>

namespace {
// Reads the sets and rules texts of a fuzzy controller into vectors and counts the inputs that
// read a Neuro. Rules take two steps: parseRuleSizes works out pair counts from the separators,
// and parseRules needs those sizes, for the same text and nr, to shape and fill the rules. Null
// texts read as empty, and failures come back as negative codes.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The run of digits at cursor (0 when there is none), saturated at kMaxIndex.
int32_t readDigits(const char*& cursor) {
  int64_t value = 0;
  for (; isDigit(*cursor); cursor++) {
    value = value * 10 + (*cursor - '0');
    // Capping at every step keeps value at most 1000000000 before the next multiplication, so it
    // peaks at 10000000009 and fits int64_t however long the run is.
    if (value > FuzzyControllerText::kMaxIndex) value = FuzzyControllerText::kMaxIndex;
  }
  return (int32_t)value;
}
}  // namespace

int FuzzyControllerText::parseFuzzySets(const char* fs, std::vector<double>& sets, int ns) {
  if (ns < 0) ns = 0;
  const char* cursor = fs ? fs : "";
  // a count from a genotype may be far larger than the text could hold
  size_t pieces = *cursor ? 1 : 0;
  // This counts pieces, not numbers: "1;2;3;" gives 4 and passes for ns = 1, then fails with -1 in
  // the loop below, where the cursor meets the end of the text at the fourth number.
  for (const char* c = cursor; *c; c++) pieces += *c == ';' ? 1 : 0;
  if ((size_t)ns * 4 > pieces) return -1;
  sets.assign((size_t)ns * 4, 0.0);
  for (size_t i = 0; i < sets.size(); i++) {
    if (!*cursor) return -1;
    const char* end = cursor;
    while (*end && *end != ';') end++;
    char* parsedEnd = nullptr;
    double value = std::strtod(cursor, &parsedEnd);
    // strtod may not reach past the piece: a piece that is not a number counts 0
    sets[i] = (parsedEnd && parsedEnd <= end && parsedEnd != cursor) ? value : 0.0;
    cursor = *end ? end + 1 : end;
  }
  for (int s = 0; s < ns; s++) {
    const double* set = &sets[(size_t)s * 4];
    // The negated chain also rejects a NaN, which strtod can read; equal neighbours pass, as in
    // 0;0;1;1.
    if (!(set[0] <= set[1] && set[1] <= set[2] && set[2] <= set[3])) return -2;
  }
  return 0;
}

int FuzzyControllerText::parseRuleSizes(const char* fr, std::vector<int32_t>& sizes, int nr) {
  if (nr < 0) nr = 0;
  if (!fr) fr = "";
  size_t closers = 0;
  for (const char* c = fr; *c; c++) closers += (*c == ':' || *c == '/') ? 1 : 0;
  // a count from a genotype may be far larger than the text could hold
  if ((size_t)nr * 2 > closers) return -5;
  sizes.assign((size_t)nr * 2, 0);
  size_t parts = 0;
  int semicolons = 0;
  for (const char* c = fr; *c; c++) {
    if (isDigit(*c)) continue;
    if (*c == ';') {
      semicolons++;
      continue;
    }
    if (*c != ':' && *c != '/') return -1;
    if (parts >= sizes.size()) return -2;
    // A pair holds one ';' and each further pair adds two: "0;1:" gives (1 + 2) / 2 = 1, and
    // "0;1;2;0:" gives (3 + 2) / 2 = 2.
    sizes[parts++] = pairCount(semicolons);
    semicolons = 0;
  }
  return parts < sizes.size() ? -5 : 0;
}

int FuzzyControllerText::parseRules(const char* fr, const std::vector<int32_t>& sizes,
                                    std::vector<std::vector<int32_t>>& rules, int ns, int nr, int& highestOutput) {
  highestOutput = -1;
  if (!fr) fr = "";
  int colons = 0, slashes = 0;
  bool inInputs = true;
  for (const char* c = fr; *c; c++) {
    if (isDigit(*c) || *c == ';') continue;
    if (*c == ':') {
      if (!inInputs) return -4;
      inInputs = false;
      colons++;
    } else if (*c == '/') {
      if (inInputs) return -4;
      inInputs = true;
      slashes++;
    } else {
      return -4;
    }
  }
  if (slashes != nr || colons != slashes) return -5;
  if (sizes.size() < (size_t)nr * 2) return -5;
  rules.assign((size_t)nr, {});
  const char* cursor = fr;
  for (int r = 0; r < nr; r++) {
    int inputs = sizes[(size_t)r * 2], outputs = sizes[(size_t)r * 2 + 1];
    std::vector<int32_t>& rule = rules[(size_t)r];
    rule.assign((size_t)(inputs + outputs) * 2, 0);
    for (size_t k = 0; k < rule.size(); k++) {
      rule[k] = readDigits(cursor);
      // Any separator is stepped over, as the first pass has checked their order. At the end of
      // the text the cursor stays, so further numbers read as 0.
      if (*cursor) cursor++;
      bool isSet = (k % 2) == 1;
      if (isSet && rule[k] >= ns) return -1;
      // For "0;1:2;0/" with sizes 1 and 1 the rule becomes 0, 1, 2, 0; only k = 2 is an output
      // index, so highestOutput becomes 2.
      if (!isSet && k >= (size_t)inputs * 2 && rule[k] > highestOutput) highestOutput = rule[k];
    }
  }
  return 0;
}

int FuzzyControllerText::countOutputs(const Model& model, const Neuro* neuro) {
  int count = 0;
  for (int i = 0; i < model.getNeuroCount(); i++) {
    const Neuro* reader = model.getNeuro(i);
    for (int j = 0; j < reader->getInputCount(); j++)
      if (reader->getInput(j) == neuro) count++;
  }
  return count;
}
