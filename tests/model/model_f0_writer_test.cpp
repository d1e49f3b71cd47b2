// tests/model/model_f0_writer_test.cpp - tests of the f0 text a Model writes: fields left at their defaults, names, order.
#include "model/model.h"

#include "foundation/log/log.h"
#include "tests/model/model_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

TEST(ModelF0Writer, WritesBackInCanonicalForm) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Fields at their default are dropped, so "m:se=1.0" loses its whole line. A value goes unnamed
  // if it directly follows the field before it; once sh=0 is dropped, vg needs its name. The delta
  // row writes Part 1 at 1.5, where the Joint put it, not at the 1 that was read. Connections come
  // out grouped by receiving Neuro, so "c:0, 1" moves ahead of the two lines for Neuro 1.
  const Case cases[] = {
      {"p:\np:1.0\nj:0, 1", "p:\np:1.0\nj:0, 1\n"},
      {"p:\np:1\nj:0,1", "p:\np:1.0\nj:0, 1\n"},
      {"p:", "p:\n"},
      {"m:2\np:", "m:2.0\np:\n"},
      {"m:se=1.0\np:", "p:\n"},
      {"p:\np:1\nj:0, 1, dx=1.5", "p:\np:1.5\nj:0, 1, dx=1.5, 0.0, 0.0\n"},
      {"p:\nn:\n", "p:\nn:\n"},
      {"p:\nn:p=0, d=\"|:p=0.25,r=1\"\n", "p:\nn:p=0, d=\"|:p=0.25,r=1\"\n"},
      {"p:\nn:p=0, d=G:x=1\n", "p:\nn:p=0, d=G:x=1\n"},
      {"p:\nn:\nn:\nc:1, 0\nc:1, 0, 0.5\nc:0,1,i=\"a=1, b\"", "p:\nn:\nn:\nc:0, 1, i=\"a=1, b\"\nc:1, 0\nc:1, 0, 0.5\n"},
      {"p:1, 2, 3, sh=0, vg=0.1", "p:1.0, 2.0, 3.0, vg=0.1\n"},
      {"p:vr=0.2, 0.3", "p:vr=0.2, 0.3\n"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto m = modelFromF0(c.in);
    ASSERT_TRUE(m->isValid()) << c.in << "\n" << log.text();
    // Compares the text written anew from the elements, in contrast to the text kept from reading,
    // which is compared below.
    EXPECT_EQ(writtenF0(*m), c.out) << c.in;
    // getGeno keeps the text the Model was read from.
    Geno g = m->getGeno();
    EXPECT_EQ(std::string(g.getRawGenotype().c_str()), c.in);
    EXPECT_EQ(g.getFormat(), "0");
  }
}

TEST(ModelF0Writer, WithoutDefaultsEveryFieldIsNamed) {
  LogCapture log;
  auto m = modelFromF0("p:");
  Geno g;
  m->makeGeno(g, nullptr, false, false);
  std::string text = g.getRawGenotype().c_str();
  // rfind with start 0 can match only at the beginning, so this tests a prefix. The fields after s
  // are left open and can change without breaking the test.
  EXPECT_EQ(text.rfind("m:se=1.0, Vstyle=\np:x=0.0, y=0.0, z=0.0, sh=0, s=1.0,", 0), 0u) << text;
}

TEST(ModelF0Writer, InvalidModel) {
  LogCapture log;
  auto m = modelFromF0("p:\np:3\nj:0,1");
  ASSERT_FALSE(m->isValid());
  Geno g;
  // An invalid Model still fills the Geno, but with the format "invalid" and no genotype text, so
  // the result cannot pass for a real body.
  m->makeGeno(g);
  EXPECT_EQ(g.getFormat(), "invalid");
  EXPECT_EQ(g.getInfo(), "invalid model");
  EXPECT_EQ(g.getRawGenotype(), "");
  // getGeno behaves differently from makeGeno here: it keeps the format "0" and marks the failure
  // in the info alone.
  EXPECT_EQ(m->getGeno().getInfo(), "invalid");
  EXPECT_EQ(m->getGeno().getFormat(), "0");
  // The forced variant writes the elements regardless of validity, which allows a look at a body
  // that was refused, here for its Joint of length 3.
  EXPECT_EQ(m->getGenoForced().getRawGenotype(), "p:\np:3.0\nj:0, 1\n");
}

TEST(ModelF0Writer, MapGoesFromWrittenLinesToElements) {
  LogCapture log;
  auto m = modelFromF0("p:\np:1\nj:0,1\nn:p=1\nc:0,0");
  ASSERT_TRUE(m->isValid()) << log.text();
  // "p:\n" 0-2, "p:1.0\n" 3-8, "j:0, 1\n" 9-15, "n:p=1\n" 16-21, "c:0, 0\n" 22-28
  MultiMap map;
  Geno g;
  // The map is filled during writing and refers to offsets in the new text, not in the text the
  // Model was read from.
  m->makeGeno(g, &map);
  ASSERT_EQ(std::string(g.getRawGenotype().c_str()), "p:\np:1.0\nj:0, 1\nn:p=1\nc:0, 0\n");
  EXPECT_EQ(map.getMapping(2), MultiRange(Model::partToMap(0), Model::partToMap(0)));
  EXPECT_EQ(map.getMapping(3), MultiRange(Model::partToMap(1), Model::partToMap(1)));
  EXPECT_EQ(map.getMapping(15), MultiRange(Model::jointToMap(0), Model::jointToMap(0)));
  EXPECT_EQ(map.getMapping(16), MultiRange(Model::neuroToMap(0), Model::neuroToMap(0)));
  // Position 28 is the line break that ends the "c:" line. It still belongs to the receiving
  // Neuro, while 29 is past the end.
  EXPECT_EQ(map.getMapping(28), MultiRange(Model::neuroToMap(0), Model::neuroToMap(0)));
  EXPECT_TRUE(map.getMapping(29).isEmpty());
}

TEST(ModelF0Writer, SolidShapesWriteFormat0s) {
  LogCapture log;
  auto m = modelFromF0("p:sh=1\np:1,sh=1\nj:0,1,sh=1", false, true);
  ASSERT_TRUE(m->isValid()) << log.text();
  EXPECT_EQ(m->getShapeType(), Model::SHAPETYPE_SOLIDS);
  Geno g;
  m->makeGeno(g);
  // The shape type decides the format name: solids give "0s", where ball-and-stick Models give
  // "0".
  EXPECT_EQ(g.getFormat(), "0s");
  EXPECT_EQ(std::string(g.getRawGenotype().c_str()), "p:sh=1\np:1.0, sh=1\nj:0, 1, sh=1\n");
}
