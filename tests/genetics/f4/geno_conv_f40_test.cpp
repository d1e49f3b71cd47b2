// tests/genetics/f4/geno_conv_f40_test.cpp - f4 Models and the f4 to f0 and f4 to f1 converters.
#include "genetics/f4/geno_conv_f40.h"

#include "foundation/log/log.h"
#include "genetics/f4/f4_cells.h"
#include "genetics/f4/f4_model.h"
#include "tests/genetics/f4/geno_conv_f41.h"
#include "model/model.h"
#include "model/neuro_class.h"
#include "model/neuro_class_library.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Converts one f4 text with a fresh converter and no checkpoints. The map may be null, and passing
// one must not alter the f0 text. A genotype that can't be converted gives an empty string, so
// callers test for that.
SString toF0(const std::string& f4, MultiMap* map = nullptr) {
  GenoConv_f40 converter;
  return converter.convert(SString(f4.c_str()), map, false);
}

// Builds the Model by way of the f0 text. The length check is an EXPECT because googletest's
// ASSERT macros need a function returning void. After a failed conversion a Model is still
// returned, and the caller has to check it.
std::unique_ptr<Model> modelOf(const std::string& f4) {
  SString f0 = toF0(f4);
  EXPECT_GT(f0.len(), 0) << f4;
  return std::make_unique<Model>(Geno(f0.c_str(), "0"), Model::SHAPETYPE_UNKNOWN);
}

}  // namespace

TEST(GenoConvF40, Fields) {
  GenoConv_f40 f40;
  EXPECT_STREQ(f40.name, "Developmental encoding");
  EXPECT_EQ(f40.inFormat, "4");
  EXPECT_EQ(f40.outFormat, "0");
  EXPECT_EQ(f40.enabled, 1);
  EXPECT_EQ(f40.mapSupport, 1);
  GenoConv_f41 f41;
  EXPECT_STREQ(f41.name, "Only for testing, approximate f4->f1 converter");
  EXPECT_EQ(f41.inFormat, "4");
  EXPECT_EQ(f41.outFormat, "1");
  EXPECT_EQ(f41.enabled, 1);
  EXPECT_EQ(f41.mapSupport, 0);
}

TEST(GenoConvF40, Sticks) {
  LogCapture log;
  auto one = modelOf("X");
  ASSERT_TRUE(one->isValid());
  ASSERT_EQ(one->getPartCount(), 2);
  ASSERT_EQ(one->getJointCount(), 1);
  EXPECT_EQ(one->getJoint(0)->d, Pt3D(1, 0, 0));
  EXPECT_EQ(one->getJoint(0)->rot, Pt3D(0, 0, 0));

  // Two sticks grow from the end of the first: its end Part carries three.
  auto fork = modelOf("<<X>X>X");
  ASSERT_TRUE(fork->isValid());
  ASSERT_EQ(fork->getPartCount(), 4);
  ASSERT_EQ(fork->getJointCount(), 3);
  EXPECT_DOUBLE_EQ(fork->getPart(1)->mass, 3);
  EXPECT_EQ(fork->getJoint(1)->part1, fork->getPart(1));
  EXPECT_EQ(fork->getJoint(2)->part1, fork->getPart(1));

  auto modified = modelOf("LFX");
  ASSERT_TRUE(modified->isValid());
  // A plain X gives a stick of length 1, so L accounts for the 1.3. The friction below comes to
  // 1.12.
  EXPECT_NEAR(modified->getJoint(0)->d.x, 1.3, 1e-9);
  EXPECT_NEAR(modified->getPart(0)->friction, 0.4 + 3.6 * 0.2, 1e-9);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST(GenoConvF40, Neurons) {
  LogCapture log;
  auto muscle = modelOf("<X>N@");
  ASSERT_TRUE(muscle->isValid());
  ASSERT_EQ(muscle->getNeuroCount(), 2);
  Neuro* n = muscle->getNeuro(0);
  Neuro* m = muscle->getNeuro(1);
  EXPECT_EQ(n->getClassName(), "N");
  // The neuron sits on Part 1, the far end of the stick, while the muscle made by '@' sits on the
  // Joint and takes the neuron as its single input.
  EXPECT_EQ(n->part, muscle->getPart(1));
  EXPECT_EQ(m->getClassName(), "@");
  EXPECT_EQ(m->joint, muscle->getJoint(0));
  ASSERT_EQ(m->getInputCount(), 1);
  EXPECT_EQ(m->getInput(0), n);

  auto gyro = modelOf("<X>N[G:2]");
  ASSERT_EQ(gyro->getNeuroCount(), 2);
  EXPECT_EQ(gyro->getNeuro(1)->getClassName(), "G");
  EXPECT_EQ(gyro->getNeuro(1)->joint, gyro->getJoint(0));
  // The blocks below share this variable, and getInput writes the link's weight into it. It still
  // holds 2 when the self link is read, so the -1 expected there must be newly written.
  double weight = 0;
  EXPECT_EQ(gyro->getNeuro(0)->getInput(0, weight), gyro->getNeuro(1));
  EXPECT_EQ(weight, 2);

  auto touch = modelOf("<X>N[T:1]");
  ASSERT_EQ(touch->getNeuroCount(), 2);
  EXPECT_EQ(touch->getNeuro(1)->getClassName(), "T");
  EXPECT_EQ(touch->getNeuro(1)->part, touch->getPart(1));

  // Link offset 0 points at the neuron itself, so it is its own input 0. The property token has to
  // show up as in=0.84; indexOf gives -1 when the text is absent.
  auto self = modelOf("<X>N:+=:[0:-1]");
  ASSERT_EQ(self->getNeuroCount(), 1);
  EXPECT_EQ(self->getNeuro(0)->getInput(0, weight), self->getNeuro(0));
  EXPECT_EQ(weight, -1);
  EXPECT_NE(self->getNeuro(0)->getDetails().indexOf("in=0.84"), -1) << self->getNeuro(0)->getDetails().c_str();

  auto named = modelOf("<X>N:|");
  ASSERT_EQ(named->getNeuroCount(), 1);
  EXPECT_EQ(named->getNeuro(0)->getClassName(), "|");
  EXPECT_EQ(named->getNeuro(0)->joint, named->getJoint(0));
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST(GenoConvF40, FailuresGiveNothing) {
  LogCapture log;
  // These texts fail at different places: checkValidity in the operator tests gives 1 for N, 2 for
  // X<X>X and 4 for <X>J. The last text asks for the largest 32-bit signed repetition count and
  // must be refused.
  for (const char* f4 : {"N", "X<X>X", "<X>J", "", "#2147483647L>X"}) EXPECT_EQ(toF0(f4), "") << f4;
  StandardGenetics genetics;
  Geno converted = Geno("/*4*/N").getConverted("0");
  EXPECT_EQ(converted.getFormat(), Geno::invalidFormat());
  EXPECT_EQ(converted.getInfo(), "f4->f0 conversion failed (Developmental encoding)");
}

TEST(GenoConvF40, WeightsBeyondSinglePrecision) {
  LogCapture log;
  auto m = modelOf("<X>N[G:1e300]");
  ASSERT_EQ(m->getNeuroCount(), 2);
  double weight = 0;
  m->getNeuro(0)->getInput(0, weight);
  // 1e300 is far above the largest float, about 3.4e38, so a pass through single precision would
  // give infinity. No exact value is fixed, just that the weight stays large and finite.
  EXPECT_GT(weight, 1e5);
  EXPECT_TRUE(std::isfinite(weight));
}

TEST(GenoConvF40, BuildErrors) {
  // A sensor class whose name ends the f0 text of its Neuro and puts it on a
  // Part that does not exist: the Neuro is refused.
  static ParamEntry table[] = {{"Misplaced sensor", 1, 0, "Z\",p=99,d=\"Z", nullptr, 0, nullptr, nullptr, nullptr},
                               {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr}};
  NeuroClassLibrary& library = NeuroClassLibrary::current();
  library.addClass(new NeuroClass(table, "", 0, 1, 0, nullptr, false, 0, 3, 15), false);
  {
    LogCapture log;
    f4_Model model;
    // The quote inside the class name closes the d value early, so the line reads d="Z", then
    // p=99, then d="Z". One stick has just Parts 0 and 1, so index 99 can't be resolved.
    EXPECT_EQ(model.buildFromF4("<X>N[Z\",p=99,d=\"Z:1]", false), f4_Model::BUILD_SENSOR);
    EXPECT_TRUE(log.has("f4_Model", "buildModelRec", LOG_ERROR, "Error in building Model")) << log.text();
  }
  // The library outlives this test, so the class has to go again. removeClass hands the object
  // back and the caller deletes it. The model above has left its scope by then and can't still
  // refer to the class.
  delete library.removeClass(library.findClassIndex(SString("Z\",p=99,d=\"Z"), false));

  f4_Model development;
  EXPECT_EQ(development.buildFromF4("X<X>X", false), -1);
  // errorPos counts from 0, so 1 is the '<' after the first X. checkValidity reports the same
  // place as 2.
  EXPECT_EQ(development.errorPos, 1);

  // Before development no cell is a stick.
  f4_Model empty;
  empty.cells = new f4_Cells("X", false);
  LogCapture sticks;
  EXPECT_EQ(empty.getStick(empty.cells->getCell(0)), nullptr);
  EXPECT_TRUE(sticks.has("f4_Model", "getStick", LOG_ERROR, "Not a single stick"));
}

TEST(GenoConvF40, Checkpoints) {
  StandardGenetics genetics;
  Model m(Geno("/*4*/<X>X"), Model::SHAPETYPE_UNKNOWN, false, true);
  ASSERT_TRUE(m.isValid());
  // The first Part, then one Joint per stick.
  ASSERT_EQ(m.getCheckpointCount(), 3);
  EXPECT_EQ(m.getCheckpoint(0)->getPartCount(), 1);
  EXPECT_EQ(m.getCheckpoint(2)->getJointCount(), 2);
}

TEST(GenoConvF40, MapsGenotypePositionsToTheLinesOfTheirCells) {
  // L<X>X: the first cell reads 0..3; the second inherits 0 and 1 at division and reads 4.
  MultiMap map;
  SString f0 = toF0("L<X>X", &map);
  ASSERT_GT(f0.len(), 0);
  // Names of the f0 lines: p0, p1, ... and j0, j1, ... in order.
  std::vector<std::string> lineNames;
  std::vector<int> lineStarts;
  int parts = 0, joints = 0;
  for (int begin = 0; begin < f0.len();) {
    int end = f0.indexOf('\n', begin);
    if (end < 0) end = f0.len();
    std::string line(f0.c_str() + begin, (size_t)(end - begin));
    lineStarts.push_back(begin);
    // rfind with position 0 tests for a prefix. Lines of other kinds become "?", which would break
    // the set comparisons below if a checked position mapped to one.
    if (line.rfind("p:", 0) == 0) lineNames.push_back("p" + std::to_string(parts++));
    else if (line.rfind("j:", 0) == 0) lineNames.push_back("j" + std::to_string(joints++));
    else lineNames.push_back("?");
    begin = end + 1;
  }
  auto linesOf = [&](int position) {
    std::set<std::string> names;
    MultiRange found = map.mapRange(position, position);
    for (int r = 0; r < found.rangeCount(); r++) {
      SingleRange range = found.getRange(r);
      for (size_t l = 0; l < lineStarts.size(); l++) {
        // A line reaches up to its line feed, just before the next start; the last line ends at
        // the length of the text. The overlap test includes both ends, so touching one character
        // of a line is enough.
        int lineEnd = l + 1 < lineStarts.size() ? lineStarts[l + 1] - 1 : f0.len();
        if (range.begin <= lineEnd && range.end >= lineStarts[l]) names.insert(lineNames[l]);
      }
    }
    return names;
  };
  std::set<std::string> first{"p0", "p1", "j0"}, second{"p2", "j1"}, both{"p0", "p1", "p2", "j0", "j1"};
  EXPECT_EQ(linesOf(0), both);
  EXPECT_EQ(linesOf(1), both);
  EXPECT_EQ(linesOf(2), first);
  EXPECT_EQ(linesOf(4), second);
  EXPECT_EQ(toF0("L<X>X"), f0) << "a map does not change the text";
}

TEST(GenoConvF41, ApproximateF1) {
  struct Case {
    const char* f4;
    const char* f1;
  };
  // The last two rows show neurons being regrouped: the muscle and the G link of one N become
  // [@G:1], and the N with [1:2] is written ahead of the one with [T:1].
  const Case cases[] = {
      {"X", "X"},
      {"LX", "LX"},
      {"RX", "RX"},
      {"<<X>X>X", "X(X,X)"},
      {",<X>X", "X(,X)"},
      {"<X>N@[G:1]", "X[@G:1]"},
      {"<<X>N[T:1]>N[1:2]", "X[1:2][T:1]"},
  };
  GenoConv_f41 converter;
  for (const Case& c : cases) EXPECT_EQ(converter.convert(SString(c.f4), nullptr, false), c.f1) << c.f4;
  EXPECT_EQ(converter.convert(SString("N"), nullptr, false), "");
}

// Conversions follow the tree with bounded native nesting: long genotypes
// convert on a small stack.
TEST(GenoConvF40, LongGenotypesOnASmallStack) {
  std::string modifiers(1000000, 'l');
  modifiers += "X";
  std::string nested;
  for (int i = 0; i < 100000; i++) nested += "<";
  nested += "X";
  for (int i = 0; i < 100000; i++) nested += ">X";
  // Every cell grows from the one before: building follows a chain of 99 parents.
  std::string chained;
  for (int i = 0; i < 150; i++) chained += "<X>";
  chained += "X";
  // Filled inside the lambda but parsed outside it, so just the conversions have to fit the small
  // stack.
  SString f0Long, f0Nested, f0Chained;
  runOnSmallStack([&] {
    f0Long = toF0(modifiers);
    f0Nested = toF0(nested);
    f0Chained = toF0(chained);
  });
  auto m = std::make_unique<Model>(Geno(f0Long.c_str(), "0"), Model::SHAPETYPE_UNKNOWN);
  EXPECT_EQ(m->getJointCount(), 1);
  // Only 99 cells are made; the rest of the tree is never read.
  auto n = std::make_unique<Model>(Geno(f0Nested.c_str(), "0"), Model::SHAPETYPE_UNKNOWN);
  EXPECT_EQ(n->getJointCount(), f4_Cells::kMaxCells);
  auto c = std::make_unique<Model>(Geno(f0Chained.c_str(), "0"), Model::SHAPETYPE_UNKNOWN);
  // The chain asks for 151 sticks, more than the cell limit, so the count stops there too.
  EXPECT_EQ(c->getJointCount(), f4_Cells::kMaxCells);
}
