// tests/genetics/f1/geno_conv_f10_test.cpp - tests of GenoConv_f10, the converter of the recursive encoding f1 into f0.
#include "genetics/f1/geno_conv_f10.h"

#include "foundation/log/log.h"
#include "model/model.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;

// A fresh GenoConv_f10 is called directly, so no state carries over between calls and no converter
// has to be registered. An empty string comes back when the text can't be read.
SString toF0(const std::string& f1, MultiMap* map = nullptr, bool checkpoints = false) {
  GenoConv_f10 converter;
  return converter.convert(SString(f1.c_str()), map, checkpoints);
}

// The Model of the f0 text that the f1 text converts to (empty when it fails).
std::unique_ptr<Model> modelOf(const std::string& f1) {
  // The format "0" is given explicitly, so the Model reads the f0 lines themselves and the tests
  // see values that have passed through 6-digit numbers.
  return std::make_unique<Model>(Geno(toF0(f1).c_str(), "0"), Model::SHAPETYPE_UNKNOWN);
}

int lineCount(const SString& text, const char* prefix) {
  int count = 0;
  int length = (int)strlen(prefix);
  for (int begin = 0; begin < text.len();) {
    // strncmp stops at the terminating zero, so a last line shorter than the prefix is compared
    // without reading past the text.
    if (strncmp(text.c_str() + begin, prefix, (size_t)length) == 0) count++;
    int end = text.indexOf('\n', begin);
    // A last line without '\n' makes indexOf negative; moving begin to the end of the text is what
    // ends the loop then.
    begin = end < 0 ? text.len() : end + 1;
  }
  return count;
}

}  // namespace

TEST(GenoConvF10, Fields) {
  GenoConv_f10 c;
  EXPECT_STREQ(c.name, "Recursive encoding");
  EXPECT_EQ(c.inFormat, "1");
  EXPECT_EQ(c.outFormat, "0");
  EXPECT_EQ(c.enabled, 1);
  EXPECT_EQ(c.mapSupport, 1);
}

TEST(GenoConvF10, OneStick) {
  LogCapture log;
  auto m = modelOf("X");
  ASSERT_TRUE(m->isValid());
  ASSERT_EQ(m->getPartCount(), 2);
  ASSERT_EQ(m->getJointCount(), 1);
  EXPECT_EQ(m->getJoint(0)->d, Pt3D(1, 0, 0));
  EXPECT_EQ(m->getJoint(0)->rot, Pt3D(0, 0, 0));
  EXPECT_DOUBLE_EQ(m->startenergy, 1.0);
  EXPECT_EQ(m->getShapeType(), Model::SHAPETYPE_BALL_AND_STICK);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST(GenoConvF10, StickCountsAndRotations) {
  struct Case {
    const char* f1;
    int parts;
    // Expected rot.z in Joint order, which is depth first: an inner branching is finished before
    // the next outer branch starts. The size doubles as the expected Joint count.
    std::vector<double> rz;  // per Joint
    const char* note;
  };
  // The angles follow -pi + i * 2pi / (n + 1) for branch i of n, counted from 1. Two branches give
  // -pi/3 and pi/3, three give -pi/2, 0 and pi/2, and a single one gives 0, so it goes straight
  // on.
  const Case cases[] = {
      {"XX", 3, {0, 0}, "two sticks in line"},
      {"X(X,X)", 4, {0, -kPi / 3, kPi / 3}, "two branches"},
      {"X(X)", 3, {0, 0}, "one branch goes straight on"},
      {"X(X,X,X)", 5, {0, -kPi / 2, 0, kPi / 2}, "three branches"},
      {"X(X,X)X", 4, {0, -kPi / 3, kPi / 3}, "nothing after the branching is read"},
      {"X,X", 2, {0}, "the comma ends the top chain"},
      {"(X,X)", 3, {-kPi / 3, kPi / 3}, "branching at the top"},
      {"X(X(X,X),X)", 6, {0, -kPi / 3, -kPi / 3, kPi / 3, kPi / 3}, "nested: rotations are relative"},
      {" X \n X\t", 3, {0, 0}, "white space"},
      // The first stick has rz 0; C bends the chain that starts after it.
      {"CXX", 3, {0, 0.5 * 0.66}, "curvedness enters at the next chain"},
      {"X(,X,)", 3, {0, 0}, "empty branches"},
  };
  for (const Case& c : cases) {
    auto m = modelOf(c.f1);
    ASSERT_TRUE(m->isValid()) << c.note;
    EXPECT_EQ(m->getPartCount(), c.parts) << c.note;
    // This has to stop the test on a mismatch, because the loop below indexes rz by Joint number.
    ASSERT_EQ(m->getJointCount(), (int)c.rz.size()) << c.note;
    for (int j = 0; j < m->getJointCount(); j++)
      EXPECT_NEAR(m->getJoint(j)->rot.z, c.rz[(size_t)j], 1e-5) << c.note << ", Joint " << j;
  }
}

// The whole text: the lines the converter writes for each stick are read back through the f0 tables, so the
// numbers it writes (6 digits) decide the values the elements get.
TEST(GenoConvF10, ExactF0Text) {
  struct Case {
    const char* f1;
    const char* f0;
  };
  // Positions come from the rounded rotations: -pi/3 is written as -1.0472, so x is 0.49999787 and
  // not 0.5. In the fourth case friction drifts back towards 0.4 from stick to stick, the distance
  // shrinking from 0.08 to 0.064 to 0.0512. In the last one the shortened length recovers by half,
  // from 0.799 to 0.8995. Neurons show their attachment too: G goes to a Joint, while T, Gpart and
  // N go to a Part.
  const Case cases[] = {
      {"cX[G]iX",
       "p:\np:1.0\np:1.946042343528387, -0.32404302839486837, ing=0.166667, as=0.277778\n"
       "j:0, 1, dx=1.0, 0.0, 0.0\nj:1, 2, rz=-0.33, dx=1.0, 0.0, 0.0, stam=0.277778\nn:j=0, d=G\n"},
      {"XrcqX[G]X",
       "p:\np:1.0\np:2.0\np:2.946042343528387, -0.22915551414621446, 0.22911052919432046\n"
       "j:0, 1, dx=1.0, 0.0, 0.0\nj:1, 2, rx=-0.7853, dx=1.0, 0.0, 0.0\n"
       "j:2, 3, rx=-0.311018, rz=-0.33, dx=1.0, 0.0, 0.0\nn:j=1, d=G\n"},
      {"(X[T](X), X)",
       "p:\np:0.4999978792725457, -0.8660266281835431\np:0.9999957585450914, -1.7320532563670863\n"
       "p:0.4999978792725457, 0.8660266281835431\nj:0, 1, rz=-1.0472, dx=1.0, 0.0, 0.0\n"
       "j:1, 2, dx=1.0, 0.0, 0.0\nj:0, 3, rz=1.0472, dx=1.0, 0.0, 0.0\nn:p=1, d=T\n"},
      {"fXcXCX[Gpart]",
       "p:fr=0.32\np:1.0, fr=0.32\np:2.0, fr=0.336\np:2.946042343528387, -0.32404302839486837, fr=0.3488\n"
       "j:0, 1, dx=1.0, 0.0, 0.0\nj:1, 2, dx=1.0, 0.0, 0.0\nj:2, 3, rz=-0.33, dx=1.0, 0.0, 0.0\nn:p=3, d=Gpart\n"},
      {"lXX[N,fo:0.04]", "p:\np:0.799\np:1.6985000000000001\nj:0, 1, dx=0.799, 0.0, 0.0\n"
                         "j:1, 2, dx=0.8995, 0.0, 0.0\nn:p=2\n"},
  };
  for (const Case& c : cases) EXPECT_STREQ(toF0(c.f1).c_str(), c.f0) << c.f1;
}

TEST(GenoConvF10, ModifiersReachTheElements) {
  auto m = modelOf("RLFX");
  ASSERT_TRUE(m->isValid());
  EXPECT_NEAR(m->getJoint(0)->rot.x, 0.7853, 1e-6);
  EXPECT_NEAR(m->getJoint(0)->d.x, 1.3, 1e-6);
  EXPECT_NEAR(m->getPart(1)->friction, 1.12, 1e-6);
  // The start Part of a stick averages its density over the sticks it holds.
  auto w = modelOf("X(wX,WX)");
  ASSERT_TRUE(w->isValid());
  // Part 1 joins three sticks, and the mean is built up as they are added: 1 and 1/0.85 give
  // 1.08824, then (2 * 1.08824 + 1/1.3) / 3 gives 0.98190. The tolerance of 1e-5 covers the 6
  // digits written to f0.
  double dn = (1.0 * 1 + 1 / 0.85) / 2;
  dn = (2 * dn + 1 / 1.3) / 3;
  EXPECT_NEAR(w->getPart(1)->density, dn, 1e-5);
  auto e = modelOf("EXeX");
  // The two sticks contribute 1.81 and 1.639, and the Model starts with their mean, 1.7245, not
  // their sum.
  EXPECT_NEAR(e->startenergy, ((0.9 * 1.9 + 0.1) + (0.9 * (1.9 - 0.19) + 0.1)) / 2, 1e-9);
}

TEST(GenoConvF10, Neurons) {
  LogCapture log;
  auto plain = modelOf("X[N]");
  ASSERT_EQ(plain->getNeuroCount(), 1);
  EXPECT_EQ(plain->getNeuro(0)->part, plain->getPart(1));

  auto bend = modelOf("X[|]");
  ASSERT_EQ(bend->getNeuroCount(), 1);
  EXPECT_EQ(bend->getNeuro(0)->getDetails(), "|");  // p 0.25 and r 1 are the class defaults
  EXPECT_EQ(bend->getNeuro(0)->joint, bend->getJoint(0));

  // Two sibling branches share the bending range, so each muscle gets r = 1/2. A lone muscle, as
  // above, keeps r at 1 and has nothing to write.
  auto branches = modelOf("X(X[|],X[|])");
  ASSERT_EQ(branches->getNeuroCount(), 2);
  EXPECT_EQ(branches->getNeuro(0)->getDetails(), "|:r=0.5");
  EXPECT_EQ(branches->getNeuro(1)->getDetails(), "|:r=0.5");

  // Connection numbers are relative to the neuron that holds them: -1 in neuron 1 means neuron 0.
  // getInput also hands back the weight through its second argument.
  auto chained = modelOf("X[N]X[N,-1:2.5]");
  ASSERT_EQ(chained->getNeuroCount(), 2);
  double weight = 0;
  EXPECT_EQ(chained->getNeuro(1)->getInput(0, weight), chained->getNeuro(0));
  EXPECT_EQ(weight, 2.5);

  // A sensor named as an input becomes a neuron of its own, numbered after its owner and feeding
  // it.
  auto gyro = modelOf("X[N,G:1]");
  ASSERT_EQ(gyro->getNeuroCount(), 2);
  EXPECT_EQ(gyro->getNeuro(1)->getClassName(), "G");
  EXPECT_EQ(gyro->getNeuro(0)->getInput(0), gyro->getNeuro(1));

  // With '>' the direction turns round: the added muscle takes its input from N and sits on the
  // Joint of the same stick. Its p and r are written out even at their default values.
  auto driven = modelOf("X[N,>|:1]");
  ASSERT_EQ(driven->getNeuroCount(), 2);
  EXPECT_EQ(driven->getNeuro(1)->getDetails(), "|:p=0.25,r=1");
  EXPECT_EQ(driven->getNeuro(1)->getInput(0), driven->getNeuro(0));
  EXPECT_EQ(driven->getNeuro(1)->joint, driven->getJoint(0));

  // Both '!' and fo end up in one fo=0.5. A property that the class lacks is dropped silently,
  // which the empty log at the end confirms.
  auto property = modelOf("X[N,!:0.5,fo:0.5]X[T, =:0.25]");
  ASSERT_EQ(property->getNeuroCount(), 2);
  EXPECT_EQ(property->getNeuro(0)->getDetails(), "N:fo=0.5");
  EXPECT_EQ(property->getNeuro(1)->getDetails(), "T");  // T has no "in"

  // A neuron still open at the end of the text is kept, without a warning.
  auto open = modelOf("X[N");
  ASSERT_TRUE(open->isValid());
  EXPECT_EQ(open->getNeuroCount(), 1);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST(GenoConvF10, MusclePrefix) {
  LogCapture log;
  // A connection right after '|', with no comma, makes two neurons: an N that owns the connections
  // and a muscle driven by it. The N is neuron 0 here, so -1 points before the first neuron and is
  // ignored.
  auto m = modelOf("X[|-1:2]");
  ASSERT_TRUE(m->isValid());
  ASSERT_EQ(m->getNeuroCount(), 2);
  EXPECT_EQ(m->getNeuro(0)->getClassName(), "N");
  EXPECT_EQ(m->getNeuro(1)->getDetails(), "|:p=0.25,r=1");
  EXPECT_EQ(m->getNeuro(1)->getInput(0), m->getNeuro(0));
  EXPECT_EQ(m->getNeuro(1)->joint, m->getJoint(0));
  EXPECT_TRUE(log.has("GenoConvF1", "addInput", LOG_WARN, "illegal neuron connection 0 <- -1 (ignored)"));
}

TEST(GenoConvF10, Warnings) {
  struct Case {
    const char* f1;
    const char* object;
    const char* method;
    const char* text;
    int parts;
    int neurons;
  };
  // A bad connection costs only itself; its neuron and the sticks stay. A neuron ahead of the
  // first stick has nothing to sit on and is dropped, yet in "[N]X" the stick is still built. In
  // "[N)X" the bracket isn't closed and no stick comes out.
  const Case cases[] = {
      {"X[N,5:1]", "GenoConvF1", "addInput", "illegal neuron connection 0 <- 5 (ignored)", 2, 1},
      {"X[N,2147483647:1]X[N]", "GenoConvF1", "addInput", "illegal neuron connection 0 <- 2147483647 (ignored)", 3,
       2},
      {"[N]X", "GenoConv_F1", "grow", "Illegal neuron position (ignored)", 2, 0},
      {"[N)X", "GenoConv_F1", "grow", "Illegal neuron position (ignored)", 0, 0},
  };
  for (const Case& c : cases) {
    // A new capture per text makes the count of exactly one entry cover that text alone, reading
    // the f0 result included.
    LogCapture log;
    auto m = modelOf(c.f1);
    ASSERT_EQ(log.entries().size(), 1u) << c.f1 << ": " << log.text();
    const LogCapture::Entry& e = log.entries()[0];
    EXPECT_EQ(e.object, c.object) << c.f1;
    EXPECT_EQ(e.method, c.method) << c.f1;
    EXPECT_EQ(e.level, LOG_WARN) << c.f1;
    EXPECT_EQ(e.text, c.text) << c.f1;
    EXPECT_EQ(m->getPartCount(), c.parts) << c.f1;
    EXPECT_EQ(m->getNeuroCount(), c.neurons) << c.f1;
  }
}

TEST(GenoConvF10, UnreadableTextsGiveNothing) {
  // One unreadable character voids the whole result, even after good sticks as in "XX:". "\xe9X"
  // covers a byte above 127, which is negative where char is signed.
  for (const char* f1 : {"Xx", "X]", "X1", "X(X,Xy)", "\xe9X", "XX:"}) {
    LogCapture log;
    EXPECT_EQ(toF0(f1), "") << f1;
    EXPECT_TRUE(log.entries().empty()) << f1 << ": " << log.text();
  }
  // Through the registry, the failure is told in the genotype's info.
  StandardGenetics genetics;
  for (const char* f1 : {"Xx", "X]", "X1"}) {
    Geno converted = Geno(f1).getConverted("0");
    EXPECT_EQ(converted.getRawGenotype(), "") << f1;
    EXPECT_EQ(converted.getFormat(), Geno::invalidFormat()) << f1;
    EXPECT_EQ(converted.getInfo(), "f1->f0 conversion failed (Recursive encoding)") << f1;
  }
}

TEST(GenoConvF10, MapsF1CharactersToF0Lines) {
  MultiMap map;
  SString f0 = toF0("LX", &map);
  ASSERT_GT(f0.len(), 0);
  // Each f1 position maps into the text of the element it made.
  auto linesOf = [&](int position) {
    std::string lines;
    MultiRange found = map.mapRange(position, position);
    for (int r = 0; r < found.rangeCount(); r++) {
      SingleRange range = found.getRange(r);
      // range.end is the last character of the range, not one past it, hence the + 1. The '|'
      // keeps separate ranges apart.
      lines += std::string(f0.c_str() + range.begin, (size_t)(range.end - range.begin + 1)) + "|";
    }
    return lines;
  };
  std::string l = linesOf(0), x = linesOf(1);
  // L made the first Part only; X made the second Part and the Joint.
  EXPECT_EQ(l.find("p:"), 0u) << l;
  EXPECT_EQ(l.find("j:"), std::string::npos) << l;
  EXPECT_NE(x.find("j:"), std::string::npos) << x;
  EXPECT_EQ(x.find(l), std::string::npos) << x;

  // Without a map, nothing is mapped and the text is the same.
  EXPECT_EQ(toF0("LX"), f0);
}

TEST(GenoConvF10, CheckpointAfterEachStick) {
  StandardGenetics genetics;
  // The Model gets f1 text here and converts it itself, with checkpoints asked for by the last
  // argument. Three sticks give three checkpoints: the first holds 2 Parts, the last all 4.
  Model m(Geno("X(X,X)"), Model::SHAPETYPE_UNKNOWN, false, true);
  ASSERT_TRUE(m.isValid());
  ASSERT_EQ(m.getCheckpointCount(), 3);
  EXPECT_EQ(m.getCheckpoint(0)->getPartCount(), 2);
  EXPECT_EQ(m.getCheckpoint(2)->getPartCount(), 4);
}

// Reading must not nest native calls per stick or per branch: the conversions
// run on a thread with a small stack that a nesting reader would overflow.
TEST(GenoConvF10, LongAndDeepGenotypesOnASmallStack) {
  const int count = 20000;
  std::string chain(count, 'X');
  std::string nested;
  // Each "X(" opens a branching inside the previous one, and the X added after the loop makes
  // count + 1 sticks in all.
  for (int i = 0; i < count; i++) nested += "X(";
  nested += "X";
  nested += std::string(count, ')');
  // Declared outside the lambda so that the results outlive the small-stack run and are checked
  // afterwards on the normal stack.
  SString chainF0, nestedF0;
  runOnSmallStack([&] {
    GenoConv_f10 converter;
    chainF0 = converter.convert(SString(chain.c_str()), nullptr, false);
    nestedF0 = converter.convert(SString(nested.c_str()), nullptr, false);
  });
  EXPECT_EQ(lineCount(chainF0, "j:"), count);
  EXPECT_EQ(lineCount(nestedF0, "j:"), count + 1);
}
