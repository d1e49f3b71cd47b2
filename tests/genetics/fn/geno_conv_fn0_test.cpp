// tests/genetics/fn/geno_conv_fn0_test.cpp - tests of GenoConv_fn0, the converter of the real-vector encoding fn.
#include "genetics/fn/geno_conv_fn0.h"

#include "foundation/log/log.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks both directions of the fn text form, reading a text into numbers and writing numbers as a
// text, and then the conversion of a vector genotype to f0. The conversion drops the numbers: a
// non-empty vector becomes one default part, whatever its values are.
TEST(GenoConvFn0Test, ReadsVectorsOfNumbers) {
  struct Case {
    const char* text;
    std::vector<double> values;
    const char* error;  // the stringToVector message, or null
  };
  const Case cases[] = {
      {"[1, 2.5]", {1, 2.5}, nullptr},
      {"  [-3,1e-3]  \n", {-3, 0.001}, nullptr},
      {"[1, \"2.5\"]", {1, 2.5}, nullptr},  // texts are read as numbers
      {"[]", {}, nullptr},
      {"[1, 2.5] x", {}, "Extra characters after deserialized '[1, 2.5] x'"},
      {"1.5", {}, "Expecting a vector of real values, got '1.5'"},
      {"{\"a\":1}", {}, "Expecting a vector of real values, got '{\"a\":1}'"},
      {"[1,", {}, "Unable to deserialize - expecting a vector of real values, got '[1,'"},
      {"", {}, "Unable to deserialize - expecting a vector of real values, got ''"},
      // Containers that hold themselves: objects count as 0, and nothing may leak.
      {"[^0]", {0}, nullptr},
      {"[2, [^1]]", {2, 0}, nullptr},
      {"[1, ^0", {}, "Unable to deserialize - expecting a vector of real values, got '[1, ^0'"},
      {"[0, [^1, x", {}, "Unable to deserialize - expecting a vector of real values, got '[0, [^1, x'"},
      {"{\"a\":^0}", {}, "Expecting a vector of real values, got '{\"a\":^0}'"},
  };
  for (const Case& c : cases) {
    // Built anew for each row, so a message logged for one text cannot satisfy or spoil the check
    // of the next.
    LogCapture log;
    // A rejected text yields an empty vector, just as "[]" does, so only the logged error tells
    // the two apart.
    EXPECT_EQ(GenoConv_fn0::stringToVector(c.text), c.values) << c.text;
    if (c.error)
      EXPECT_TRUE(log.has("GenoConv_fn0", "stringToVector", LOG_ERROR, c.error)) << c.text << "\n" << log.text();
    else
      EXPECT_FALSE(log.has("GenoConv_fn0", "stringToVector", LOG_ERROR)) << c.text << "\n" << log.text();
  }
}

// Writing loses precision by design of the format: 0.123456789 comes back as 0.12345679. The
// nine-digit 123456789 no longer fits in eight digits and turns into exponent form, while 10 stays
// plain.
TEST(GenoConvFn0Test, WritesEightSignificantDigits) {
  struct Case {
    std::vector<double> values;
    const char* text;
  };
  const Case cases[] = {
      {{}, "[]"},
      {{0.0}, "[0]"},
      {{0.123456789}, "[0.12345679]"},
      {{1e-9, -2.5}, "[1e-09, -2.5]"},
      {{123456789.0, 10}, "[1.2345679e+08, 10]"},
  };
  for (const Case& c : cases) EXPECT_EQ(GenoConv_fn0::vectorToString(c.values), c.text) << c.text;
}

TEST(GenoConvFn0Test, ValidVectorsBecomeOneDefaultPart) {
  GenoConv_fn0 converter;
  EXPECT_STREQ(converter.name, "Vector of real values, no phenotype");
  EXPECT_EQ(converter.inFormat, "n");
  EXPECT_EQ(converter.outFormat, "0");
  EXPECT_EQ(converter.mapSupport, 0);
  LogCapture log;
  EXPECT_EQ(converter.convert("[1, 2.5]", nullptr, false), "p:\n");
  // The empty vector reads without an error, yet the converter refuses it; an empty result is the
  // sign of failure.
  EXPECT_EQ(converter.convert("[]", nullptr, false), "");
  EXPECT_EQ(converter.convert("[1] [2]", nullptr, false), "");
}

}  // namespace
