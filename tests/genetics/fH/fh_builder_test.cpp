// tests/genetics/fH/fh_builder_test.cpp - reading and writing fH genotypes, and the handle property tables.
#include "genetics/fH/fh_builder.h"

#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "foundation/param/param_object.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(FHBuilder, TablesHoldCoordinatesThenTheKindsProperties) {
  // With two dimensions, entries 0 to 3 are x0, x1, y0 and y1, so the properties of each kind
  // start at index 4. prepareParams comes before the first use of a table.
  fH_Builder builder(2);
  builder.prepareParams();
  struct Row {
    int type;
    int index;
    const char* id;
    const char* name;
    const char* typeText;
    int flags;
  };
  const Row rows[] = {
      {0, 0, "x0", "x0", "f -1.0 1.0 0.0", PARAM_NAMEOPTIONAL},
      {0, 1, "x1", "x1", "f -1.0 1.0 0.0", PARAM_NAMEOPTIONAL},
      {0, 2, "y0", "y0", "f -1.0 1.0 0.0", PARAM_NAMEOPTIONAL},
      {0, 4, "dn", "density", "f 0.2 5.0 1.0", 0},
      {0, 5, "fr", "friction", "f 0.0 4.0 0.4", 0},
      {0, 6, "ing", "ingestion", "f 0.0 1.0 0.25", 0},
      {0, 7, "as", "assimilation", "f 0.0 1.0 0.25", 0},
      {0, 8, "stif", "stiffness", "f 0.0 1.0 1.0", 0},
      {0, 9, "rotstif", "rotation stiffness", "f 0.0 1.0 1.0", 0},
      {0, 10, "stam", "stamina", "f 0.0 1.0 0.25", 0},
      {0, 11, "l", "length", "f 0.001 1.999 1.0", 0},
      {1, 3, "y1", "y1", "f -1.0 1.0 0.0", PARAM_NAMEOPTIONAL},
      {1, 4, "d", "details", "s", 0},
      {2, 0, "x0", "x0", "f -1.0 1.0 0.0", PARAM_NAMEOPTIONAL},
      {2, 4, "w", "weight", "f -999999 999999 1.0", PARAM_NAMEOPTIONAL},
  };
  for (const Row& r : rows) {
    Param p(builder.getParamTab(r.type));
    EXPECT_STREQ(p.getId(r.index), r.id) << r.type << " " << r.index;
    EXPECT_STREQ(p.getFieldName(r.index), r.name) << r.id;
    EXPECT_STREQ(p.getType(r.index), r.typeText) << r.id;
    EXPECT_EQ(p.getFlags(r.index), r.flags) << r.id;
  }
  // Four coordinates and eight stick properties make 12; neurons and connections add one property
  // each.
  EXPECT_EQ(Param(builder.getParamTab(0)).getPropCount(), 12);
  EXPECT_EQ(Param(builder.getParamTab(1)).getPropCount(), 5);
  EXPECT_EQ(Param(builder.getParamTab(2)).getPropCount(), 5);
  EXPECT_EQ(Param(builder.getParamTab(7)).getPropCount(), 5);  // any other type: connections
  EXPECT_STREQ(Param(builder.getParamTab(0)).getName(), "Stick handle");
  EXPECT_STREQ(Param(builder.getParamTab(0)).getGroupName(0), "Properties");
  EXPECT_STREQ(Param(builder.getParamTab(1)).getName(), "Neuron handle");
  EXPECT_STREQ(Param(builder.getParamTab(2)).getName(), "Connection handle");
}

TEST(FHBuilder, BadTextsFailWithTheirMessagesAndKeepEarlierHandles) {
  struct Case {
    const char* text;
    int result;
    const char* method;
    const char* message;
    int sticks;
  };
  // When a handle line fails, the result is the offset of its first character, counted from 0: in
  // 2\nj:\n#c the third line starts at 5. Errors about the dimensions or a missing stick give 1.
  // Reading stops at the first bad line, so the j: after x0=abc is not read and one stick remains.
  // A line holding just \r does not pass as empty.
  const Case cases[] = {
      {"0\nj:", 1, "parseGenotype", "Number of dimensions cannot be lower than 1", 0},
      {"-2\nj:", 1, "parseGenotype", "Number of dimensions cannot be lower than 1", 0},
      {"x\nj:", 1, "parseGenotype", "Could not parse number of dimensions", 0},
      {"\nj:", 1, "parseGenotype", "Could not parse number of dimensions", 0},
      {"101\nj:", 1, "parseGenotype", "Number of dimensions cannot be higher than 100", 0},
      {"1000000000\nj:", 1, "parseGenotype", "Number of dimensions cannot be higher than 100", 0},
      {"2\nj:\n#c\n", 5, "processLine", "Cannot determine handle type at line:  3", 1},
      {"2\nj:\r\n\r\nj:", 6, "processLine", "Cannot determine handle type at line:  3", 1},
      {"2\n j:", 2, "processLine", "Cannot determine handle type at line:  2", 0},
      {"2\nj:\nj:x0=abc\nj:", 5, "processLine", "Error in parsing handle parameters at line:  3", 1},
      {"2\nn:\nc:", 1, "parseGenotype", "Genotype does not contain any stick", 0},
  };
  for (const Case& c : cases) {
    LogCapture log;
    fH_Builder builder;
    EXPECT_EQ(builder.parseGenotype(c.text), c.result) << c.text;
    EXPECT_TRUE(log.has("fH_Builder", c.method, LOG_ERROR, c.message)) << c.text << "\n" << log.text();
    EXPECT_EQ((int)builder.sticks.size(), c.sticks) << c.text;
  }
}

TEST(FHBuilder, ReadsFieldsAndWritesThemBackInKindOrder) {
  struct Case {
    const char* text;
    const char* written;
  };
  // Values equal to their defaults are left out, and a value after such a gap needs its name: 0,
  // 0.5 becomes y0=0.5, while 0.25, 0.5 stays unnamed. Properties follow the order of the table,
  // not of the input, and coordinates above 1 are cut to 1.0.
  const Case cases[] = {
      {"3\nj:", "3\nj:\n"},
      {"1\nj:0, 0.5", "1\nj:y0=0.5\n"},
      {"1\nj:0.25, 0.5", "1\nj:0.25, 0.5\n"},
      {"2\n\nj:0.5", "2\nj:0.5\n"},
      {"2\nc:w=2\nn:d=N\nj:\nn:", "2\nj:\nn:d=N\nn:\nc:w=2.0\n"},
      {"2\nj:1.5", "2\nj:1.0\n"},
      {"2\nj:0, 0, 0, 0, l=1.5, dn=2", "2\nj:dn=2.0, l=1.5\n"},
      {"2\nc:0.5, 0, 0, 0, -3\nj:", "2\nj:\nc:0.5, w=-3.0\n"},
      {"2\nj:0.5\r\n", "2\nj:0.5\n"},
  };
  for (const Case& c : cases) {
    fH_Builder builder;
    ASSERT_EQ(builder.parseGenotype(c.text), 0) << c.text;
    EXPECT_EQ(std::string(builder.toString().c_str()), c.written) << c.text;
  }
}

TEST(FHBuilder, HandlesKeepTheirPointsRangesAndClampedValues) {
  LogCapture log;
  fH_Builder builder;
  const char* text = "3\nj:0.1, 0.2, 0.3, -0.5, 0.4, 0.0, l=1.5\nn:d=\"N:in=0.5\"\nj:x0=1.5, zz=3";
  ASSERT_EQ(builder.parseGenotype(text), 0);
  ASSERT_EQ(builder.sticks.size(), 2u);
  ASSERT_EQ(builder.neurons.size(), 1u);
  const fH_StickHandle& s = *builder.sticks[0];
  EXPECT_EQ(s.x, (std::vector<double>{0.1, 0.2, 0.3}));
  EXPECT_EQ(s.y, (std::vector<double>{-0.5, 0.4, 0.0}));
  // The range includes both ends: it runs from the j at offset 2 to the line break at 40. With no
  // line break, it ends at the last character of the text.
  EXPECT_EQ(s.begin, 2);
  EXPECT_EQ(s.end, 40);  // its "\n"
  // Three dimensions take six entries, so the length, the eighth stick property, is at 6 + 7 = 13,
  // and the neuron's details are at 6.
  EXPECT_DOUBLE_EQ(s.properties->getParam().getDouble(13), 1.5);
  EXPECT_STREQ(builder.neurons[0]->properties->getParam().getString(6).c_str(), "N:in=0.5");
  EXPECT_EQ(builder.sticks[1]->x[0], 1.0);
  EXPECT_EQ(builder.sticks[1]->end, (int)std::string(text).size() - 1);  // its last character
  EXPECT_GE(log.getWarningCount(), 2) << log.text();  // clamped value, unknown field
}

TEST(FHBuilder, DistancesFollowTheKindsThatMeet) {
  fH_StickHandle a(1, 0, 0), b(1, 0, 0);
  fH_NeuronHandle n(1, 0, 0);
  fH_ConnectionHandle c(1, 0, 0);
  // Between two sticks, or a neuron and a connection, the distance runs from y of the first to x
  // of the other, so the order matters: 1.0 to 0.25 is 0.75, but -1.0 to 0.0 is 1.0. A stick and a
  // neuron are compared by their centres, which gives the same value both ways.
  a.x = {0.0}, a.y = {1.0};
  b.x = {0.25}, b.y = {-1.0};
  n.x = {0.5}, n.y = {-0.5};
  c.x = {0.0}, c.y = {0.75};
  EXPECT_DOUBLE_EQ(a.distance(b), 0.75);   // a.y to b.x
  EXPECT_DOUBLE_EQ(b.distance(a), 1.0);    // b.y to a.x
  EXPECT_DOUBLE_EQ(a.distance(n), 0.5);    // centres 0.5 and 0
  EXPECT_DOUBLE_EQ(n.distance(a), 0.5);
  EXPECT_DOUBLE_EQ(n.distance(c), 0.5);    // n.y to c.x
  EXPECT_DOUBLE_EQ(c.distance(n), 0.25);   // c.y to n.x
  // Pairs of kinds that do not meet give NaN, which equals nothing, not even itself, so it has to
  // be tested with isnan.
  EXPECT_TRUE(std::isnan(a.distance(c)));
  EXPECT_TRUE(std::isnan(n.distance(n)));
  EXPECT_TRUE(std::isnan(c.distance(c)));
}

TEST(FHBuilder, RemovesOnlyNeuronsOfUnknownClasses) {
  fH_Builder builder;
  // The class name decides: Nope and Bad:x=1 go, while N stays, and so does the neuron without
  // details. The remaining handles keep their order.
  ASSERT_EQ(builder.parseGenotype("1\nj:\nn:d=Nope\nn:\nn:d=N\nn:d=\"Bad:x=1\""), 0);
  EXPECT_EQ(builder.removeInvalidNeurons(), 2);
  EXPECT_EQ(std::string(builder.toString().c_str()), "1\nj:\nn:\nn:d=N\n");
}

}  // namespace
