// tests/genetics/f2/geno_conv_f20_test.cpp - tests of GenoConv_f20: f2 bodies by the nearness of handles.
#include "genetics/f2/geno_conv_f20.h"

#include "model/geno.h"
#include "model/model.h"
#include "model/neuro_class_library.h"
#include "tests/genetics/genetics_test_support.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

// The f0 text from its first joint line on (Part positions carry rounding from the layout's angles).
std::string fromJoints(const std::string& f0) {
  size_t j = f0.find("\nj:");
  return j == std::string::npos ? "" : f0.substr(j + 1);
}

class GenoConvF20Test : public ::testing::Test {
 protected:
  GenoConvF20Test() { NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive); }
  ~GenoConvF20Test() override { NeuroClassLibrary::current().resetActiveFlags(); }

  std::string f0(const char* genes, MultiMap* map = nullptr) {
    return converter.convert(SString(genes), map, false).c_str();
  }
  // The distance between the first two Parts of the Model the genes build.
  double partDistance(const char* genes) {
    Model m(Geno(f0(genes).c_str(), "0", nullptr, nullptr), Model::SHAPETYPE_UNKNOWN);
    EXPECT_EQ(m.getPartCount(), 2) << genes;
    if (m.getPartCount() < 2) return -1;
    Pt3D d = m.getPart(1)->p - m.getPart(0)->p;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }

  GenoConv_f20 converter;
};

TEST_F(GenoConvF20Test, SimplestGenotypeIsOneStick) {
  EXPECT_STREQ(converter.name, "(Old) similarity encoding");
  EXPECT_EQ(converter.inFormat, "2");
  EXPECT_EQ(converter.mapSupport, 1);
  Model m(Geno(f0("3\nj:\n").c_str(), "0", nullptr, nullptr), Model::SHAPETYPE_UNKNOWN);
  ASSERT_EQ(m.getPartCount(), 2);
  ASSERT_EQ(m.getJointCount(), 1);
  EXPECT_NEAR(m.getPart(0)->p.x, 0, 1e-9);
  EXPECT_NEAR(m.getPart(1)->p.x, -1, 1e-9);
  EXPECT_NEAR(m.getPart(1)->p.y, 0, 1e-9);
  EXPECT_NEAR(m.getPart(1)->p.z, 0, 1e-9);
  EXPECT_NE(f0("3\nj:\n").find("\nj: 0, 1\n"), std::string::npos) << f0("3\nj:\n");
}

TEST_F(GenoConvF20Test, JointLengthIsClampedAndLaidOut) {
  struct Case {
    const char* genes;
    double distance;
  };
  for (const Case& c : {Case{"2\nj:0,0,0,0,l=1.5", 1.5}, Case{"2\nj:0,0,0,0,l=5", 1.99},
                        Case{"2\nj:0,0,0,0,l=-1", 0}, Case{"2\nj:0,0,0,0,stif=0.5", 1}})
    EXPECT_NEAR(partDistance(c.genes), c.distance, 1e-9) << c.genes;
}

TEST_F(GenoConvF20Test, InvalidGenotypesGiveNothing) {
  for (const char* genes : {"3\nn:0,0,0,0,0,0", "", "0\nj:", "2\nj:nan,0,0,0", "2\nj:0,0,0,0,l=inf"})
    EXPECT_EQ(f0(genes), "") << genes;
}

// An empty item ends a handle: the neuron at (0.1, 0.2) then sits on the second Part.
TEST_F(GenoConvF20Test, EmptyItemEndsTheFirstHandle) {
  EXPECT_EQ(fromJoints(f0("2\nj:0.5,,0.1,0.2\nn:0.1,0.2,0.1,0.2\nn:0.5,0,0.5,0")),
            "j: 0, 1\nn: p=1, d=\"N:\"\nn: p=0, d=\"N:\"\n");
}

TEST_F(GenoConvF20Test, OutputInKindOrderAndMapped) {
  const char* genes =
      "2\nc:0,0,0,0,w=0.5\nn:0,0,0,0,d=\"N:in=0.5\"\nj:0,0,0,0,dn=2,stif=0.3\nn:1,1,1,1,d=\"Nope:\"";
  MultiMap map;
  std::string out = f0(genes, &map);
  EXPECT_EQ(fromJoints(out), "j: 0, 1, stif=0.3\nn: p=0, d=\"N:in=0.5\"\nn: p=0, d=\"N:\"\nc: 0, 0, w=0.5\n");
  EXPECT_EQ(out.find("p: 0, 0, 0, dn=2\np: -1,"), 0u) << out;
  // Only joint, neuron and connection lines are mapped, each to its genotype line.
  ASSERT_EQ(map.entryCount() > 0, true);
  std::string genesText = genes;
  auto lineAt = [&](int genePos) {
    const MultiRange& r = map.getMapping(genePos);
    if (r.rangeCount() == 0) return std::string();
    int begin = r.getRange(0).begin;
    return out.substr((size_t)begin, out.find('\n', (size_t)begin) - (size_t)begin);
  };
  EXPECT_EQ(lineAt((int)genesText.find("c:")), "c: 0, 0, w=0.5");
  EXPECT_EQ(lineAt((int)genesText.find("j:")), "j: 0, 1, stif=0.3");
  EXPECT_EQ(lineAt((int)genesText.find("n:1")), "n: p=0, d=\"N:\"");
  EXPECT_EQ(map.getMapping(0).rangeCount(), 0);  // the dimension line
}

// A muscle takes one input: the second connection that picks it goes to the next neuron with free inputs.
TEST_F(GenoConvF20Test, SingleInputClassTakesOnlyTheFirstConnection) {
  std::string out = f0(
      "1\nj:0,0\nn:-1,-1,d=\"N:\"\nn:1,1,d=\"|:\"\nc:-1,1\nc:-1,1");
  EXPECT_NE(out.find("n: j=0, d=\"|:\"\nc: 1, 0\nc: 0, 0\n"), std::string::npos) << out;
  // With no neuron giving output no connection is written.
  EXPECT_EQ(f0("1\nj:0,0\nn:1,1,d=\"|:\"\nc:-1,1").find("c:"), std::string::npos);
}

// A chain of joints nests the part tree as deep as it is long.
TEST_F(GenoConvF20Test, LongChainOnSmallStack) {
  std::string genes = "1";
  for (int i = 0; i < Geno_f2::kMaxElementLines; i++) {
    char line[64];
    snprintf(line, sizeof line, "\nj:%g,%g", -1 + i * 0.003, -1 + (i + 1) * 0.003);
    genes += line;
  }
  std::string out;
  runOnSmallStack([&] { out = f0(genes.c_str()); });
  Model m(Geno(out.c_str(), "0", nullptr, nullptr), Model::SHAPETYPE_UNKNOWN);
  EXPECT_EQ(m.getPartCount(), Geno_f2::kMaxElementLines + 1);
}

}  // namespace
