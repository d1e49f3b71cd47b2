// tests/genetics/f7/f7_builder_test.cpp - tests of the f7 builder: codon sections into Model elements.
#include "genetics/f7/f7_builder.h"

#include "model/geno.h"
#include "model/model.h"
#include "model/neuro.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Five letters of that codon value.
std::string codon(int value) {
  std::string letters(5, 'A');
  for (int i = 4; i >= 0; i--, value /= 26) letters[(size_t)i] = (char)('A' + value % 26);
  return letters;
}

// A codon whose value v gives (v mod 1000000) / 1000 - 500 == x.
std::string coordinate(double x) { return codon((int)std::lround((x + 500) * 1000)); }

// A parts section with the part table entries at these x positions (y = z = 0),
// ids far apart, closed by the delimiter '#'.
std::string partsSection(std::initializer_list<double> xs) {
  std::string text = "#";
  int id = 0;
  for (double x : xs) {
    text += codon(id) + coordinate(x) + coordinate(0) + coordinate(0);
    id += 6000000;
  }
  return text + "#";
}

class F7BuilderTest : public ::testing::Test {
 protected:
  F7BuilderTest() { NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive); }
  ~F7BuilderTest() override { NeuroClassLibrary::current().resetActiveFlags(); }

  void build(const std::string& genes) {
    SString f0 = f7_convertToF0(SString(genes.c_str()), nullptr, false);
    model = std::make_unique<Model>(Geno(f0.c_str(), "0", nullptr, nullptr), Model::SHAPETYPE_UNKNOWN);
  }

  std::unique_ptr<Model> model;
};

TEST_F(F7BuilderTest, CodonValues) {
  EXPECT_EQ(f7_codonValue("AAAAA"), 0);
  EXPECT_EQ(f7_codonValue("AAAAZ"), 25);
  EXPECT_EQ(f7_codonValue("BAAAA"), 456976);
  EXPECT_EQ(f7_codonValue("#####"), 12356630);
  EXPECT_EQ(codon(503500), "BCQVK");
  EXPECT_TRUE(f7_codonsClose(0, 5940688));
  EXPECT_FALSE(f7_codonsClose(0, 5940689));
}

TEST_F(F7BuilderTest, ShortTextBuildsTheDefaultPart) {
  for (const char* genes : {"", "A", "ABCDE"}) {
    build(genes);
    EXPECT_EQ(model->getPartCount(), 1) << genes;
    EXPECT_EQ(model->getJointCount(), 0) << genes;
  }
}

// Part 1 is 3.5 units away and new: it is pulled to 1.999. The partner after it,
// part 0 again, is the owner's own part and makes no joint.
TEST_F(F7BuilderTest, NewPartIsPulledInReach) {
  build(partsSection({0, 3.5}) + "#" + codon(0) + codon(1) + codon(11000000) + "#");
  ASSERT_EQ(model->getPartCount(), 2);
  ASSERT_EQ(model->getJointCount(), 1);
  Pt3D d = model->getPart(1)->p - model->getPart(0)->p;
  EXPECT_NEAR(d.x, 1.999, 1e-9);
  EXPECT_NEAR(d.y, 0, 1e-9);
  EXPECT_NEAR(model->getJoint(0)->stif, 1.0, 1e-9);  // the f0 default
}

TEST_F(F7BuilderTest, PartnerOnTheOwnersPartMakesNoJoint) {
  build(partsSection({0, 1}) + "#" + codon(0) + codon(2) + codon(4) + "#");
  EXPECT_EQ(model->getJointCount(), 0);
  EXPECT_EQ(model->getPartCount(), 1);  // only the default Part
}

// A codon close to the partner's starts a joint property record.
TEST_F(F7BuilderTest, JointPropertyRecord) {
  build(partsSection({0, 1}) + "#" + codon(0) + codon(1) + codon(2) + codon(250) + codon(500) + codon(750) + "#");
  ASSERT_EQ(model->getJointCount(), 1);
  EXPECT_NEAR(model->getJoint(0)->stif, 0.25, 1e-9);
  EXPECT_NEAR(model->getJoint(0)->rotstif, 0.5, 1e-9);
  EXPECT_NEAR(model->getJoint(0)->stamina, 0.75, 1e-9);
}

// Long joint sections queue many owners; the queue grows as needed.
TEST_F(F7BuilderTest, LongJointSection) {
  std::string genes = partsSection({0, 1}) + "#" + codon(0);
  for (int i = 0; i < 3000; i++) genes += codon(11000000 + (i % 2));
  build(genes + "#");
  EXPECT_EQ(model->getPartCount(), 2);
  EXPECT_EQ(model->getJointCount(), 1);
}

// Sections after the parts and joints: each opened and closed by '#'.
std::string bodyWithOneJoint() { return partsSection({0, 1}) + "#" + codon(0) + codon(1) + codon(11000000) + "#"; }

class F7NeuronsTest : public F7BuilderTest {
 protected:
  // Builds into an open Model, so class properties stay as the builder wrote them.
  void buildOpen(const std::string& genes) {
    model = std::make_unique<Model>(Model::SHAPETYPE_UNKNOWN);
    model->open(false);
    f7_buildModel(*model, genes.c_str());
    model->close();
  }
};

// Neurons of class N (the first gene-active class, chosen by a class codon equal
// to the id), unattached, their properties from a record, joined by a connection.
TEST_F(F7NeuronsTest, NeuronsPropertiesAndConnections) {
  std::string neurons = "#" + codon(0) + codon(0) + codon(0) + codon(1) + codon(250) + codon(2000) + codon(0) +
                        codon(1500) + codon(11000000) + codon(11000000) + codon(11000000) + "#";
  std::string connections = "#" + codon(1) + codon(0) + codon(500) + "#";
  buildOpen(bodyWithOneJoint() + neurons + connections);
  ASSERT_EQ(model->getNeuroCount(), 2);
  Neuro* first = model->getNeuro(0);
  EXPECT_EQ(first->getClassName(), "N");
  EXPECT_EQ(first->getClassParams(), "in=0.25,fo=2,si=-99999,s=0.5");
  EXPECT_EQ(first->part, nullptr);
  EXPECT_EQ(first->joint, nullptr);
  Neuro* second = model->getNeuro(1);
  ASSERT_EQ(second->getInputCount(), 1);
  double weight = 0;
  EXPECT_EQ(second->getInput(0, weight), first);
  EXPECT_DOUBLE_EQ(weight, 0.5);
}

// A property whose range is empty keeps its minimum (the scale would divide by 0).
TEST_F(F7NeuronsTest, EmptyRangeTakesTheMinimum) {
  static ParamEntry flatTable[] = {
      {"Flat", 1, 2, "Flat", nullptr, 0, nullptr, nullptr, nullptr},
      {"k", 0, 0, "constant", "f 0.5 0.5 0.5", 0, nullptr, nullptr, nullptr},
      {"r", 0, 0, "range", "f 0 1 0", 0, nullptr, nullptr, nullptr},
      {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
  };
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  library.resetActiveFlags();
  auto* flat = new NeuroClass(flatTable, SString("test"), 1, 1, 0, nullptr, false, 0, 3, 15);
  library.addClass(flat, false);
  flat->setGenActive(true);
  std::string neurons = "#" + codon(0) + codon(0) + codon(0) + codon(1) + codon(77777) + codon(250) + "#";
  buildOpen(bodyWithOneJoint() + neurons);
  ASSERT_EQ(model->getNeuroCount(), 1);
  EXPECT_EQ(model->getNeuro(0)->getClassName(), "Flat");
  EXPECT_EQ(model->getNeuro(0)->getClassParams(), "k=0.5,r=0.25");
  model.reset();
  delete library.removeClass(library.findClassIndex(SString("Flat"), true));
}

}  // namespace
