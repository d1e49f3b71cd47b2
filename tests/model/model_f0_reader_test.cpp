// tests/model/model_f0_reader_test.cpp - tests of reading f0 text into a Model: lines, fields, references and their errors.
#include "model/model.h"

#include "foundation/log/log.h"
#include "tests/model/model_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>

TEST(ModelF0Reader, TwoPartsOneJointInBothSpellings) {
  // Spacing and number style must not matter, so the two texts have to pass identical checks.
  for (const char* text : {"p:\np:1.0\nj:0, 1", "p:\np:1\nj:0,1"}) {
    LogCapture log;
    auto m = modelFromF0(text);
    ASSERT_TRUE(m->isValid()) << text << "\n" << log.text();
    EXPECT_EQ(m->getPartCount(), 2);
    EXPECT_EQ(m->getJointCount(), 1);
    EXPECT_EQ(m->getPart(1)->p, Pt3D(1, 0, 0));
    // A Joint line without a dx, dy or dz value leaves the Parts where their own lines put them.
    EXPECT_FALSE(m->getJoint(0)->isDelta());
    EXPECT_EQ(m->getShapeType(), Model::SHAPETYPE_BALL_AND_STICK);
    EXPECT_TRUE(log.entries().empty()) << log.text();
  }
}

TEST(ModelF0Reader, ReadErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
    // Zero-based offset in the text where the failing line starts. "p:\n" takes 0 to 2, so an
    // error in the second line gives 3. Skipped lines before the failing one belong to it: in the
    // third row the message says line #5, yet the offset is 3, where the comment begins.
    int errorPosition;
    // Parts from the lines before the error stay in the Model; a "p:" line that fails itself adds
    // none, as "p:x=abc" shows with 0.
    int partsBuilt;
  };
  // Line numbers in the messages start at 1 and count comments and blank lines too. "px:1" shows
  // that a line type must match up to the colon, not just by its first letter.
  const Case cases[] = {
      {"p:\nj:0, 5", "Invalid reference to Part #5, line #2", 3, 1},
      {"x:1", "Invalid f0 code, line #1", 0, 0},
      {"p:\n# note\n\n  \nj:0,5", "Invalid reference to Part #5, line #5", 3, 1},
      {"p:\nnoColonHere", "Invalid f0 code, line #2", 3, 1},
      {"p:x=abc", "Invalid 'p:', line #1", 0, 0},
      {"p:\nj:0,0,dx=zz", "Invalid 'j:', line #2", 3, 1},
      {"n:p=3", "Invalid reference to Part #3, line #1", 0, 0},
      {"p:\nn:j=0", "Invalid reference to Joint #0, line #2", 3, 1},
      {"n:\nc:0, 4", "Invalid reference to Neuro #4, line #2", 3, 0},
      {"n:\nc:7, 0", "Invalid reference to Neuro #7, line #2", 3, 0},
      {"m:se=x", "Invalid 'm:', line #1", 0, 0},
      {"px:1", "Invalid f0 code, line #1", 0, 0},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto m = modelFromF0(c.text);
    EXPECT_EQ(m->getState(), Model::STATE_INVALID) << c.text;
    // These errors are logged under "build", the reading step, which keeps them apart from the
    // "internalCheck" messages about a body that was read but does not hold together.
    EXPECT_TRUE(log.has("Model", "build", LOG_ERROR, c.message)) << c.text << "\n" << log.text();
    EXPECT_EQ(m->getErrorPosition(false), c.errorPosition) << c.text;
    EXPECT_EQ(m->getPartCount(), c.partsBuilt) << c.text;
  }
}

TEST(ModelF0Reader, NamedGenotypeGetsSuffix) {
  LogCapture log;
  Model m(Geno("x:1", "0", "Walker", ""), Model::SHAPETYPE_UNKNOWN);
  EXPECT_TRUE(log.has("Model", "build", LOG_ERROR, "Invalid f0 code, line #1 in 'Walker'")) << log.text();
}

TEST(ModelF0Reader, CommentsAndBlankLinesAreSkipped) {
  LogCapture log;
  // Covers a line of spaces only and a comment indented by a tab, both of which must be skipped
  // like their plain forms.
  auto m = modelFromF0("# body\n\n   \np:\n\t# again\np:1\nj:0,1\n");
  EXPECT_TRUE(m->isValid()) << log.text();
  EXPECT_EQ(m->getPartCount(), 2);
}

TEST(ModelF0Reader, ClampedValueWarnsAndKeepsTheModelValid) {
  LogCapture log;
  auto m = modelFromF0("p:dn=7");
  ASSERT_TRUE(m->isValid()) << log.text();
  EXPECT_DOUBLE_EQ(m->getPart(0)->density, 5.0);
  // The value is adjusted while the field is read, so the warning comes from Param and not from
  // the Model check.
  EXPECT_TRUE(log.has("Param", "set", LOG_WARN, "exceeded allowed range (too big). Adjusted to '5.0'."))
      << log.text();
  // With false only errors count, and -1 means there was none. With true a warning counts as well,
  // here in the line that starts at 0.
  EXPECT_EQ(m->getErrorPosition(false), -1);
  EXPECT_EQ(m->getErrorPosition(true), 0);
  // The written text carries the adjusted density, not the 7 that was read.
  EXPECT_EQ(writtenF0(*m), "p:dn=5.0\n");
}

TEST(ModelF0Reader, FirstWarningPositionIsTheLineStart) {
  LogCapture log;
  // The line with the clamped fr=9 itself starts at 7: "p:\n" takes 0 to 2 and "# c\n" takes 3 to
  // 6.
  auto m = modelFromF0("p:\n# c\np:1, fr=9\nj:0,1");
  ASSERT_TRUE(m->isValid()) << log.text();
  EXPECT_EQ(m->getErrorPosition(true), 3);  // the comment before the line belongs to it
}

TEST(ModelF0Reader, DeltaJointPlacesPart2) {
  LogCapture log;
  // The second Part's own quarter turn has no effect on where it lands: the delta still leads
  // along x, to (1.5, 0).
  auto m = modelFromF0("p:\np:rz=1.5707963267948966\nj:0, 1, dx=1.5");
  ASSERT_TRUE(m->isValid()) << log.text();
  Joint* j = m->getJoint(0);
  EXPECT_TRUE(j->isDelta());
  EXPECT_EQ(j->d, Pt3D(1.5, 0, 0));
  EXPECT_NEAR(m->getPart(1)->p.x, 1.5, 1e-12);
  EXPECT_NEAR(m->getPart(1)->p.y, 0, 1e-12);
}

TEST(ModelF0Reader, DeltaInPart1Axes) {
  LogCapture log;
  // Now the first Part is turned by a quarter, which carries the offset (1.5,0,0) over to
  // (0,1.5,0). The second Part has no rotation in its line and still follows the first one's axes.
  auto m = modelFromF0("p:rz=1.5707963267948966\np:\nj:0, 1, dx=1.5");
  ASSERT_TRUE(m->isValid()) << log.text();
  EXPECT_NEAR(m->getPart(1)->p.x, 0, 1e-12);
  EXPECT_NEAR(m->getPart(1)->p.y, 1.5, 1e-12);
}

TEST(ModelF0Reader, NeurosAndConnections) {
  LogCapture log;
  // The first number of a "c:" line is the receiving Neuro, the second its source, and an optional
  // third the weight. The class text is quoted where it contains a comma, which would otherwise
  // end the field.
  auto m = modelFromF0(
      "p:\np:1\nj:0,1\nn:p=0\nn:j=0, d=\"|:p=0.25,r=1\"\nn:d=N\nc:1, 0\nc:2, 1, 0.5\nc:2, 0, i=\"a=1\"\n");
  ASSERT_TRUE(m->isValid()) << log.text();
  ASSERT_EQ(m->getNeuroCount(), 3);
  Neuro* n0 = m->getNeuro(0);
  Neuro* n1 = m->getNeuro(1);
  Neuro* n2 = m->getNeuro(2);
  EXPECT_EQ(n0->getClassName(), "N");
  EXPECT_EQ(n0->part, m->getPart(0));
  // The text in d splits at its first colon into class name and parameters; the colon itself
  // belongs to neither.
  EXPECT_EQ(n1->getClassName(), "|");
  EXPECT_EQ(n1->getClassParams(), "p=0.25,r=1");
  EXPECT_EQ(n1->joint, m->getJoint(0));
  EXPECT_EQ(n1->part, nullptr);
  // Filled by getInput with the weight of the connection; a line without a weight gives 1.
  double w = 0;
  EXPECT_EQ(n1->getInput(0, w), n0);
  EXPECT_EQ(w, 1.0);
  EXPECT_EQ(n2->getInput(0, w), n1);
  EXPECT_EQ(w, 0.5);
  // Inputs are numbered per Neuro in the order of their lines, so "c:2, 0" is input 1 of Neuro 2.
  EXPECT_EQ(n2->getInputInfo(1), "a=1");
  EXPECT_EQ(m->getConnectionCount(), 3);
}

TEST(ModelF0Reader, CheckpointsSplitTheText) {
  LogCapture log;
  auto m = modelFromF0("p:\ncheckpoint:\np:\np:1\nj:0,1\ncheckpoint:\np:\n");
  ASSERT_TRUE(m->isValid()) << log.text();
  // Only the lines before the first "checkpoint:" belong to the Model itself.
  EXPECT_EQ(m->getPartCount(), 1);
  ASSERT_EQ(m->getCheckpointCount(), 2);
  // References count from zero again within a checkpoint: its "j:0,1" joins its own two Parts,
  // while the main Model has just one.
  EXPECT_EQ(m->getCheckpoint(0)->getPartCount(), 2);
  EXPECT_EQ(m->getCheckpoint(0)->getJointCount(), 1);
  EXPECT_TRUE(m->getCheckpoint(0)->isCheckpoint());
  EXPECT_TRUE(m->getCheckpoint(0)->isValid());
  EXPECT_EQ(m->getCheckpoint(1)->getPartCount(), 1);
  EXPECT_EQ(writtenF0(*m), "p:\ncheckpoint:\np:\np:1.0\nj:0, 1\ncheckpoint:\np:\n");
}

TEST(ModelF0Reader, MapsCoverElementLinesWithTheirLeadingComments) {
  LogCapture log;
  // positions: "p:\n" 0-2, "#c\n" 3-5, "p:1\n" 6-9, "j:0,1" 10-14
  auto m = modelFromF0("p:\n#c\np:1\nj:0,1", true);
  ASSERT_TRUE(m->isValid()) << log.text();
  MultiMap& map = m->getMap();
  EXPECT_EQ(map.getMapping(0), MultiRange(Model::partToMap(0), Model::partToMap(0)));
  EXPECT_EQ(map.getMapping(2), MultiRange(Model::partToMap(0), Model::partToMap(0)));
  EXPECT_EQ(map.getMapping(3), MultiRange(Model::partToMap(1), Model::partToMap(1)));
  EXPECT_EQ(map.getMapping(9), MultiRange(Model::partToMap(1), Model::partToMap(1)));
  EXPECT_EQ(map.getMapping(14), MultiRange(Model::jointToMap(0), Model::jointToMap(0)));
  // The text is 15 characters long, so 14 is the last position that can belong to an element.
  EXPECT_TRUE(map.getMapping(15).isEmpty());
}

TEST(ModelF0Reader, ConnectionLinesMapToTheReceivingNeuro) {
  LogCapture log;
  // "p:\n" 0-2, "n:\n" 3-5, "n:\n" 6-8, "c:1,0\n" 9-14
  auto m = modelFromF0("p:\nn:\nn:\nc:1,0\n", true);
  ASSERT_TRUE(m->isValid()) << log.text();
  // Position 10 is inside the "c:" line and 7 inside the Neuro's own line; both lead to Neuro 1,
  // the receiver, and not to the source, Neuro 0.
  EXPECT_EQ(m->getMap().getMapping(10), MultiRange(Model::neuroToMap(1), Model::neuroToMap(1)));
  EXPECT_EQ(m->getMap().getMapping(7), MultiRange(Model::neuroToMap(1), Model::neuroToMap(1)));
}

TEST(ModelF0Reader, MalformedInputNeverCrashes) {
  // Garbage of many shapes: every one ends invalid or valid with messages, never a crash.
  const char* pieces[] = {"p:", "j:", "n:", "c:", "m:", "checkpoint:", "x", ",", "=", "\"", "\\", "99999999999",
                          "-1", "0", "1", "nan", "1e308", "dx=", "p=", "#", " ", "\n", ":", "d=\"|:p=", "j:0,0"};
  // A fixed start value gives the same 300 texts on each run, so a failure can be repeated.
  unsigned state = 12345;
  for (int round = 0; round < 300; round++) {
    std::string text;
    // Lengths run from 1 to 40 pieces and then start over.
    int n = 1 + round % 40;
    for (int k = 0; k < n; k++) {
      // Unsigned arithmetic wraps on overflow by definition. The pick below uses the bits from 16
      // up, because the low bits of such a generator repeat after short periods.
      state = state * 1103515245u + 12345u;
      text += pieces[(state >> 16) % (sizeof(pieces) / sizeof(pieces[0]))];
    }
    LogCapture log;
    auto m = modelFromF0(text);
    // Whatever the text, the Model must have left the building state by the time it is returned.
    EXPECT_NE(m->getState(), Model::STATE_BUILDING) << text;
    if (!m->isValid()) {
      EXPECT_EQ(m->getGeno().getInfo(), "invalid");
    }
    // Writing has to cope with invalid Models too. The results are not compared; the calls just
    // have to return.
    writtenF0(*m);
    m->getGenoForced();
  }
}
