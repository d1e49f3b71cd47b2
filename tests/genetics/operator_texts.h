// tests/genetics/operator_texts.h - a genetic operator's slots run on heap texts, as GenMan hands them over.
#pragma once

#include "genetics/geno_operators.h"
#include <gtest/gtest.h>
#include <string>

// What validate makes of text; the slot must answer GENOPER_OK.
inline std::string validatedBy(GenoOperators& ops, const std::string& text) {
  char* buffer = GenoOperators::newText(text.c_str());
  EXPECT_EQ(ops.validate(buffer, "test"), GENOPER_OK);
  std::string result = buffer;
  GenoOperators::freeText(buffer);
  return result;
}

struct MutationResult {
  int code;
  std::string text;  // the mutant, or text itself after a failure
  float chg;
  int method;
};
// What mutate makes of text. chg and method start at the given values, so
// that a slot which leaves them unwritten shows.
inline MutationResult mutatedBy(GenoOperators& ops, const std::string& text, float chg = -7, int method = -7) {
  char* buffer = GenoOperators::newText(text.c_str());
  int code = ops.mutate(buffer, chg, method);
  MutationResult r{code, buffer, chg, method};
  GenoOperators::freeText(buffer);
  return r;
}

struct CrossoverResult {
  int code;
  std::string child, second;  // the two texts afterwards
  float chg1, chg2;
};
// What crossOver makes of a and b; chg1 and chg2 start at the given values.
inline CrossoverResult crossedBy(GenoOperators& ops, const std::string& a, const std::string& b, float chg1 = -7,
                                 float chg2 = -7) {
  char* g1 = GenoOperators::newText(a.c_str());
  char* g2 = GenoOperators::newText(b.c_str());
  int code = ops.crossOver(g1, g2, chg1, chg2);
  CrossoverResult r{code, g1, g2, chg1, chg2};
  GenoOperators::freeText(g1);
  GenoOperators::freeText(g2);
  return r;
}

// The same on texts kept by the caller: text (a and b) become what the slot
// left, chg and method (chg1, chg2) what it wrote; the result code.
inline int mutateInPlace(GenoOperators& ops, std::string& text, float& chg, int& method) {
  MutationResult r = mutatedBy(ops, text, chg, method);
  text = r.text;
  chg = r.chg;
  method = r.method;
  return r.code;
}

inline int crossOverInPlace(GenoOperators& ops, std::string& a, std::string& b, float& chg1, float& chg2) {
  CrossoverResult r = crossedBy(ops, a, b, chg1, chg2);
  a = r.child;
  b = r.second;
  chg1 = r.chg1;
  chg2 = r.chg2;
  return r.code;
}
