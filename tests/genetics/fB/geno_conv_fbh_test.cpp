// tests/genetics/fB/geno_conv_fbh_test.cpp - fB gene strings read into fH handles, and the genes they hold.
#include "genetics/fB/geno_conv_fbh.h"

#include "foundation/log/log.h"
#include "genetics/fB/fb_genes.h"
#include "genetics/fH/fh_builder.h"
#include "genetics/fH/geno_conv_fh0.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string convert(const char* text) {
  GenoConv_fBH converter;
  return converter.convert(text, nullptr, false).c_str();
}

TEST(FBGenes, StartAtEveryAaOutsideQuotesAndEndAtTheNextZz) {
  struct Case {
    const char* text;
    std::vector<std::vector<int>> genes;  // begin, end, closed
  };
  const Case cases[] = {
      {"aaazz", {{0, 4, 1}, {1, 4, 1}}},
      {"aazz", {{0, 3, 1}}},
      {"aabc", {{0, 3, 0}}},
      {"x\"aa\"aazz", {{5, 8, 1}}},
      {"aa\"zz\"bzz", {{0, 8, 1}}},
      {"aa\"x\"\"zz\"zzaa", {{0, 10, 1}, {11, 12, 0}}},
      {"aazzaazz", {{0, 3, 1}, {4, 7, 1}}},
      {"a", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<int>> found;
    for (const fB_Gene& g : fB_findGenes(c.text, (int)std::string(c.text).size()))
      found.push_back({g.begin, g.end, g.closed ? 1 : 0});
    EXPECT_EQ(found, c.genes) << c.text;
  }
  EXPECT_EQ(fB_closingQuote("\"ab\"\"cd\"e", 9, 0), 7);
  EXPECT_EQ(fB_closingQuote("\"ab", 3, 0), -1);
}

TEST(FBConverter, LetterValues) {
  struct Case {
    char letter;
    double value, weight;
  };
  const Case cases[] = {
      {'a', -1, -4.096}, {'m', -0.04, -0.001}, {'n', 0.04, 0.001}, {'o', 0.12, 0.002}, {'z', 1, 4.096},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(GenoConv_fBH::letterToValue(c.letter, -1, 1), c.value, 1e-12) << c.letter;
    EXPECT_NEAR(GenoConv_fBH::letterToWeight(c.letter), c.weight, 1e-12) << c.letter;
  }
  EXPECT_DOUBLE_EQ(GenoConv_fBH::letterToValue('A', -1, 1), -1);  // below "a": the minimum
  EXPECT_DOUBLE_EQ(GenoConv_fBH::letterToValue('{', 0.2, 5), 5);  // above "z": the maximum
}

TEST(FBConverter, GenesBecomeHandles) {
  struct Case {
    const char* text;
    const char* fh;
  };
  const Case cases[] = {
      // The type letter gives x0; the short gene "aazz" a default stick.
      {"5\naaazz", "5\nj:-1.0\nj:\n"},
      // Two dimensions: x0 x1 y0 y1 dn fr ing from the letters (by the formula, so not always round).
      {"2\naabymnbcdzz", "2\nj:-0.92, 0.9199999999999999, -0.040000000000000036, 0.040000000000000036, dn=0.392, fr=0.32, ing=0.12\n"},
      {"1\naaqnzz", "1\nc:0.28, 0.040000000000000036\n"},
      {"1\naaqnnzz", "1\nc:0.28, 0.040000000000000036, 0.001\n"},
      {"1\naaqnazz", "1\nc:0.28, 0.040000000000000036, -4.096\n"},
      // A neuron gene: its details field takes the first quoted text.
      {"1\naaja\"T\"zz", "1\nn:-0.28, -1.0, d=T\n"},
      // Past the last field the next letter starts a further handle of the gene.
      {"1\naaqnaqzz", "1\nc:0.28, 0.040000000000000036, -4.096\nc:\n"},
      {"1\naaqnaqnzz", "1\nc:0.28, 0.040000000000000036, -4.096\nc:0.040000000000000036\n"},
      // Two neurons in one gene take the first and the second quoted text.
      {"1\naajjj\"T\"jjj\"S\"zz", "1\nn:-0.28, -0.28, d=T\nn:-0.28, -0.28, d=S\n"},
      // An "aa" inside quotes starts no gene; "aa" without "zz" runs to the end.
      {"1\n\"aa\"aab", "1\nj:-0.92\n"},
      // "aaam" holds two genes; "aam" has the neuron letter "m" and no quoted text.
      {"1\naaam", "1\nj:-1.0, -0.040000000000000036\nn:-0.040000000000000036, d=N\n"},
      {"1\nxyz", "1\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(convert(c.text), c.fh) << c.text;
}

TEST(FBConverter, UnreadableTextsGiveNothing) {
  struct Case {
    const char* text;
    const char* object;
    const char* method;
    const char* message;
  };
  const Case cases[] = {
      {"x\naaazz", "f2::Builder", "parseGenotype", "Could not parse number of dimensions"},
      {"0\naaazz", "f2::Builder", "parseGenotype", "Number of dimensions cannot be lower than 1"},
      {"500\naaazz", "f2::Builder", "parseGenotype", "Number of dimensions cannot be higher than 100"},
      {"1\naajz\"Nzz", "GenoConv_fBH", "convert", "Property of fH could not be parsed"},
      {"1\naaqn\"Nzz", "GenoConv_fBH", "convert", "Property of fH could not be parsed"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(convert(c.text), "") << c.text;
    EXPECT_TRUE(log.has(c.object, c.method, LOG_ERROR, c.message)) << c.text << "\n" << log.text();
  }
  LogCapture log;
  EXPECT_EQ(convert("1\naa\"Nzz"), "");  // unclosed right after "aa": no message
  EXPECT_EQ(log.entries().size(), 0u) << log.text();
}

TEST(FBConverter, OverlappingGenesStopAtTheHandleLimit) {
  std::string text = "1\n" + std::string(3000, 'a');
  LogCapture log;
  EXPECT_EQ(convert(text.c_str()), "");
  EXPECT_TRUE(log.has("GenoConv_fBH", "convert", LOG_ERROR, "More than 1000 handles")) << log.text();
  std::string fits = "1\n", over = "1\n";
  for (int i = 0; i < 1000; i++) fits += "aazz";  // a default stick each
  over = fits + "aazz";
  std::string fh = convert(fits.c_str());
  EXPECT_EQ(fh.size(), 2 + 1000 * 3u);
  EXPECT_EQ(convert(over.c_str()), "");
}

// Overlapping open genes make a short text into hundreds of handles; with
// checkpoints each development stage adds a snapshot of the body so far.
TEST(FBConverter, ShortTextWithOverlappingGenesBecomesManyStages) {
  const char* text = "1\x0a\x02" "aaaaaaa\x0a" "aaaaaa\x08" "b19Sa\x0a" "aaaaaa\x0aim\x0a" "b1\xff\x22N\x22\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xffq\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xfb" "9Simp";
  std::string fh = convert(text);
  auto count = [](const std::string& s, const std::string& what) {
    int n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
    return n;
  };
  EXPECT_EQ(count(fh, "\nj:"), 32);
  EXPECT_EQ(count(fh, "\nn:"), 8);
  EXPECT_EQ(count(fh, "\nc:"), 188);
  GenoConv_fH0 bodies;
  std::string plain = bodies.convert(fh.c_str(), nullptr, false).c_str();
  EXPECT_EQ(count(plain, "checkpoint:"), 0);
  EXPECT_EQ(count(plain, "\nn:"), 8);
  EXPECT_EQ(count(plain, "\nc:"), 188);
  std::string staged = bodies.convert(fh.c_str(), nullptr, true).c_str();
  EXPECT_EQ(count(staged, "checkpoint:"), 229);
  EXPECT_EQ(staged.compare(0, plain.size(), plain), 0);  // the body itself comes first
}

TEST(FBConverter, MapsEachHandleToItsLine) {
  GenoConv_fBH converter;
  EXPECT_STREQ(converter.name, "Biological encoding");
  EXPECT_EQ(std::string(converter.outFormat.c_str()), "H");
  MultiMap map;
  SString fh = converter.convert("1\naaqnaqnzz", &map, false);
  ASSERT_EQ(std::string(fh.c_str()), "1\nc:0.28, 0.040000000000000036, -4.096\nc:0.040000000000000036\n");
  // The first handle maps from the whole gene, the second from its type letter on.
  struct Case {
    int position;
    bool firstLine, secondLine;
  };
  const Case cases[] = {{2, true, false}, {6, true, false}, {7, true, true}, {10, true, true}, {1, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(map.getMapping(c.position).contains(2), c.firstLine) << c.position;
    EXPECT_EQ(map.getMapping(c.position).contains(38), c.firstLine) << c.position;
    EXPECT_EQ(map.getMapping(c.position).contains(39), c.secondLine) << c.position;
    EXPECT_EQ(map.getMapping(c.position).contains(61), c.secondLine) << c.position;
  }
}

}  // namespace
