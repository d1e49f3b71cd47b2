// tests/genetics/f8/geno_conv_f81_test.cpp - tests of GenoConv_f81, the development of f8 into f1.
#include "genetics/f8/geno_conv_f81.h"

#include "genetics/f8/f8_converter_params.h"
#include "model/model.h"
#include "tests/genetics/genetics_test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// The prefix tells Geno the format, and the conversion uses the registered converters, so callers
// create a StandardGenetics first. A failed conversion and a development that writes nothing both
// come back as empty text.
std::string toF1(const std::string& f8) {
  Geno converted = Geno(SString(("/*8*/" + f8).c_str())).getConverted("1");
  return converted.getRawGenotype().c_str();
}

TEST(GenoConvF81, DevelopsIntoF1) {
  StandardGenetics genetics;
  struct Case {
    const char* f8;
    const char* f1;
    const char* note;
  };
  // In the recursion case, step 1 gives X(P0(1)), step 2 gives X(X(P0(0))), and step 3 takes the
  // n1<=0 branch and puts the last X inside. With fewer steps an unexpanded P0 would remain, and a
  // production writes nothing.
  const Case cases[] = {
      {"1\n---\nP0\nP0():X\n", "X", "the simplest genotype"},
      {"1\n---\nP0\nP0():X:R\n", "XR", "subproductions that hold follow one another"},
      {"1\nn1=3\n---\nP0\nP0(n1):n1\n", "3.0", "a parameter's value"},
      {"0\n---\nP0\nP0():X\n", "", "no step: the start production writes nothing"},
      {"3\nn1=2\n---\nP0\nP0(n1):n1>0|X[P0(n1-1)]:n1<=0|X\n", "X(X(X))", "recursion with conditions"},
      {"1\n---\nP0\nP0():[X^\\[N\\]]LlCcRrQqFfMmIiAaEeSsWw\n", "(X,\\[N\\])LlCcRrQqFfMmIiAaEeSsWw", "letters"},
      {"2\n---\nP0\nP0():P1(7)P1()\nP1(n1):n1\n", "7.07.0", "a missing argument keeps the last value"},
      {"2\n---\nP0\nP0():P1(2,3,4)\nP1(n1):n1\n", "2.0", "extra arguments are ignored"},
      {"2\n---\nP0\nP0():P1(1+2*3,8-2-1)\nP1(n1,n2):n1n2\n", "7.05.0", "argument expressions"},
      {"1\n---\nP0\nP0():P7()X\n", "X", "a call of an undefined production gives nothing"},
      {"1\nn2=1\n---\nP0\nP0(n1):X\n", "", "a beginning argument that is no parameter"},
      {"1\nn2=1\n---\nP0\nP0(n1,n2):X\n", "", "a parameter beyond the number of beginning arguments"},
      {"1\nn1=1\nn2=2\n---\nP0\nP0(n1,n2):n2n1\n", "2.01.0", "beginning arguments by position"},
      {"1\n---\nP3\nP0():X\n", "", "no start production"},
      {"1\n---\nP0\nP0():X", "", "a text that does not read"},
      {"1000000\n---\nP0\nP0():X\n", "X", "many steps after the last production"},
      {"99999999999\n---\nP0\nP0():P1()\nP1():R\n", "R", "a steps number past 32 bits"},
  };
  for (const Case& c : cases) EXPECT_EQ(toF1(c.f8), c.f1) << c.note;
  // Checks the whole chain down to f0: two sticks in a row share their middle part, hence three
  // parts.
  Geno f0 = Geno(SString("/*8*/1\n---\nP0\nP0():XX\n")).getConverted("0");
  Model model(f0, Model::SHAPETYPE_UNKNOWN);
  EXPECT_EQ(model.getPartCount(), 3);
}

TEST(GenoConvF81, LengthLimit) {
  StandardGenetics genetics;
  // The limit is inclusive, and a longer result is refused as a whole instead of being cut.
  EXPECT_EQ(toF1("1\n---\nP0\nP0():{X}(500)\n"), std::string(500, 'X'));
  EXPECT_EQ(toF1("1\n---\nP0\nP0():{X}(501)\n"), "");
  f8_ConverterParams* settings = f8_ConverterParams::shared();
  ASSERT_NE(settings, nullptr);
  ParamInterface& param = settings->param;
  EXPECT_STREQ(param.getName(), "Genetics: f8: Converter");
  int field = param.findId("f8conv_maxlen");
  ASSERT_GE(field, 0);
  // The type string holds the minimum 10, the maximum 10000 and the default 500 that the two
  // checks above rely on.
  EXPECT_STREQ(param.getType(field), "d 10 10000 500");
  // The converter reads the shared settings, so the new limit applies to the next conversion
  // without registering anything again.
  param.setInt(field, 12);
  EXPECT_EQ(toF1("1\n---\nP0\nP0():{X}(12)\n"), std::string(12, 'X'));
  EXPECT_EQ(toF1("1\n---\nP0\nP0():{X}(13)\n"), "");
  // The settings are shared by the converters and can outlive this test if another one holds them,
  // so the default is put back.
  param.setInt(field, 500);
}

// Letters and values made on the way all reach the result, so the limit holds
// however many steps remain; the boundary stays exact.
TEST(GenoConvF81, LengthLimitOverSeveralSteps) {
  StandardGenetics genetics;
  const std::string half = "{X}(250)";
  struct Case {
    std::string f8;
    std::string f1;
  };
  // In the first case 250 and 250 letters plus an undefined call make exactly 500; R in the second
  // makes 501. Written values count by their characters: 497 letters and "1.0" are 500, and 498
  // are one too many.
  const Case cases[] = {
      {"3\n---\nP0\nP0():" + half + "P1()\nP1():" + half + "P2()\nP2():P7()\n", std::string(500, 'X')},
      {"3\n---\nP0\nP0():" + half + "P1()\nP1():" + half + "P2()\nP2():R\n", ""},
      {"2\nn1=1\n---\nP0\nP0(n1):{X}(497)P1(n1)\nP1(n1):n1\n", std::string(497, 'X') + "1.0"},
      {"2\nn1=1\n---\nP0\nP0(n1):{X}(498)P1(n1)\nP1(n1):n1\n", ""},
      {"1000000\n---\nP0\nP0():XP0()P0()\n", ""},  // doubles its letters every step
      {"41\n---\nP0\nP0():P0(1.0,n0)l:P0(3.0)\n", ""},  // found by fuzzing: took seconds
  };
  for (const Case& c : cases) EXPECT_EQ(toF1(c.f8), c.f1) << c.f8;
}

TEST(GenoConvF81, UnevaluableArgumentsAndRunawayGrowthGiveNothing) {
  StandardGenetics genetics;
  const std::string huge = "1" + std::string(200, '0');
  // P0()P0() never writes a letter, so a limit on text length alone would not stop it: 40
  // doublings mean 2^40 calls, about 10^12. Growth itself must be bounded for these conversions to
  // return in reasonable time.
  const char* texts[] = {
      "1\n---\nP0\nP0():P1(1/0)\nP1(n1):X\n",                    // division by zero while developing
      "1\n---\nP0\nP0(n1):P1(2/n1)\nP1(n1):X\n",
      "2147483647\n---\nP0\nP0():P0()X\n",                       // endless steps
      "40\n---\nP0\nP0():P0()P0()\n",                            // doubles every step
      "4\n---\nP0\nP0():{P0()}(1000)\n",
  };
  for (const char* f8 : texts) EXPECT_EQ(toF1(f8), "") << f8;
  // An infinite value does not read back as a number.
  EXPECT_EQ(toF1("2\nn1=" + huge + "\n---\nP0\nP0(n1):P1(n1*n1)\nP1(n1):P2(n1)\nP2(n1):X\n"), "");
  // The value 1e200 itself fits a double; only its square overflows. The quotient is 1, and the
  // three steps carry it through P1 and P2 to the output.
  EXPECT_EQ(toF1("3\nn1=" + huge + "\n---\nP0\nP0(n1):P1(n1/n1)\nP1(n1):P2(n1)\nP2(n1):n1\n"), "1.0");
}

TEST(GenoConvF81, ConverterFieldsAndSharedSettings) {
  // This is null when nothing holds the settings, but another live converter may already keep
  // them, so the test compares with this state instead of assuming null.
  f8_ConverterParams* before = f8_ConverterParams::shared();
  {
    GenoConv_f81 first;
    EXPECT_STREQ(first.name, "(Old) generative encoding");
    EXPECT_EQ(first.inFormat, "8");
    EXPECT_EQ(first.outFormat, "1");
    EXPECT_EQ(first.mapSupport, 0);
    f8_ConverterParams* settings = f8_ConverterParams::shared();
    ASSERT_NE(settings, nullptr);
    // Only freshly created settings are sure to have the default; existing ones may have been
    // changed.
    if (!before) {
      EXPECT_EQ(settings->maxLength, 500);
    }
    {
      GenoConv_f81 second;
      EXPECT_EQ(f8_ConverterParams::shared(), settings);
    }
    // The end of the second converter must not take the settings away while the first still uses
    // them.
    EXPECT_EQ(f8_ConverterParams::shared(), settings);
  }
  EXPECT_EQ(f8_ConverterParams::shared(), before);
}

// Each thread owns its converters, as each simulator thread owns a registry.
TEST(GenoConvF81, ThreadsConvertAtOnce) {
  // Four steps count n1 down from 4 to 0, each wrapping the next call in X(...) followed by RR,
  // and the fifth writes the neuron. All five steps are needed for the neuron to appear.
  const SString genes("5\nn1=4\n---\nP0\nP0(n1):n1>0|X[P0(n1-1)]{R}(2):n1<=0|\\[N\\]\n");
  std::string expected;
  {
    GenoConv_f81 converter;
    expected = converter.convert(genes, nullptr, false).c_str();
  }
  // Without this check, conversions that all fail would compare equal and the test would pass.
  ASSERT_FALSE(expected.empty());
  // The vector gets its full size before the threads start, so each thread writes only its own
  // element and nothing is reallocated. The lambda takes t by value because the loop goes on
  // changing it.
  std::vector<std::string> results(6);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < results.size(); t++)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; i++) {
        // A new converter in every round also repeats the creation and release of the settings,
        // while the other threads do the same.
        GenoConv_f81 converter;
        results[t] = converter.convert(genes, nullptr, false).c_str();
        // Stopping at the first mismatch keeps the wrong text in the thread's slot, where a later
        // good round would overwrite it.
        if (results[t] != expected) return;
      }
    });
  // The results may be read only after all threads have joined.
  for (std::thread& thread : threads) thread.join();
  for (const std::string& result : results) EXPECT_EQ(result, expected);
}

}  // namespace
