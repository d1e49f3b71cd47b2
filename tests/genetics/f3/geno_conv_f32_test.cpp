// tests/genetics/f3/geno_conv_f32_test.cpp - tests of GenoConv_f32: f3 letter genes decoded into f2 lines.
#include "genetics/f3/geno_conv_f32.h"

#include "genetics/f2/geno_f2.h"
#include "genetics/f3/geno_f3.h"
#include "model/neuro_class_library.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace {

class GenoConvF32Test : public ::testing::Test {
 protected:
  GenoConvF32Test() { NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive); }
  ~GenoConvF32Test() override { NeuroClassLibrary::current().resetActiveFlags(); }

  std::string f2(const std::string& genes, MultiMap* map = nullptr) {
    return converter.convert(SString(genes.c_str()), map, false).c_str();
  }

  GenoConv_f32 converter;
};

TEST_F(GenoConvF32Test, DecodesGenes) {
  struct Case {
    const char* genes;
    const char* f2;
  };
  const Case cases[] = {
      {"5\naabzz", "5\nj:"},
      {"2\naaab", "2\nj:-0.92,\nj:"},
      {"1\naaabtzz", "1\nj:-0.92,0.52,\nj:0.52,"},
      {"1\naarabmzz", "1\nc:-1,-0.92,w=-0.015625,"},
      {"1\naarabnzz", "1\nc:-1,-0.92,w=0.015625,"},
      {"1\naajbczz", "1\nn:-0.92,-0.84,"},  // the gene ends before the class letter
      {"1\naabzzqqqqaacz", "1\nj:\nj:1,"},    // letters between genes do nothing
      {"1\naazz", "1"},
      {"5\nabzz", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(f2(c.genes), c.f2) << c.genes;
  EXPECT_EQ(GenoConv_f32::decodeWeight('a'), -64);
  EXPECT_EQ(GenoConv_f32::decodeWeight('z'), 64);
  EXPECT_EQ(GenoConv_f32::decodeWeight('g'), -1);
  EXPECT_EQ(GenoConv_f32::decodeWeight('t'), 1);
}

TEST_F(GenoConvF32Test, JointAndNeuronProperties) {
  // Each property letter scales into the f0 field's range; l from 'z' is 2, from 'a' 0.1.
  EXPECT_EQ(f2("1\naabbbzbbbbbbyzz"),
            "1\nj:-0.92,-0.92,l=2,dn=0.392,fr=0.16,ing=0.04,as=0.04,stif=0.04,rotstif=0.04,stam=0.96,");
  EXPECT_EQ(f2("1\naaaaaa"), "1\nj:-1,-1,l=0.1,\nj:-1,-1,\nj:-1,\nj:");
  // 'n': the first gene-active class whose long name starts with n, "Neuron"; with no
  // property letter the colon goes.
  std::string neuron = f2("1\naajbbnzz");
  EXPECT_EQ(neuron, "1\nn:-0.92,-0.92,d=\"N\",");
  Geno_f2 f2check;
  EXPECT_EQ(f2check.checkValidity((neuron + "\nj:").c_str(), "g"), 0) << neuron;
}

TEST_F(GenoConvF32Test, MapsElementsToLines) {
  MultiMap map;
  std::string out = f2("1\naaabtzz", &map);
  ASSERT_EQ(map.entryCount() > 0, true);
  // Letter 3 ('a', offset 2 of the letters) starts the first element, letter 4 the second.
  const MultiRange& first = map.getMapping(4);
  ASSERT_GT(first.rangeCount(), 0);
  EXPECT_EQ(first.getRange(0).begin, 1);
  EXPECT_EQ(map.getMapping(0).rangeCount(), 0);
}

// "aaaa..." starts a gene at every letter: the elements are capped instead of growing with the square.
TEST_F(GenoConvF32Test, OverlappingGenesAreCapped) {
  EXPECT_EQ(f2("1\n" + std::string(3000, 'a')), "");
  std::string many = "1\n";
  for (int i = 0; i < Geno_f2::kMaxElementLines; i++) many += "aabzz";
  std::string out = f2(many);
  EXPECT_EQ((int)std::count(out.begin(), out.end(), '\n'), Geno_f2::kMaxElementLines);
  EXPECT_EQ(f2(many + "aabzz"), "");
}

}  // namespace
