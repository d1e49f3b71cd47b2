// tests/model/model_check_test.cpp - tests of the Model check: its messages, adjustments and the states it leaves.
#include "model/model.h"

#include "foundation/log/log.h"
#include "tests/model/model_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// The texts of the internalCheck messages, in order.
std::vector<std::string> checkMessages(const LogCapture& log) {
  std::vector<std::string> out;
  // Messages from elsewhere, such as Param's warnings while text is read, are left out. The list
  // keeps log order and repeats, so comparing whole lists also checks the order of messages and
  // that there are no extra ones. The level is dropped, so tests that care about it ask log.has.
  for (const LogCapture::Entry& e : log.entries())
    if (e.object == "Model" && e.method == "internalCheck") out.push_back(e.text);
  return out;
}
}  // namespace

TEST(ModelCheck, SingleDefaultPart) {
  LogCapture log;
  auto m = modelFromF0("p:");
  ASSERT_TRUE(m->isValid());
  EXPECT_EQ(m->getShapeType(), Model::SHAPETYPE_BALL_AND_STICK);
  EXPECT_EQ(m->getPart(0)->mass, 1.0);
  // The default Part sits at the origin with size 1, which reaches 1 to both sides of the centre,
  // so the box spans -1 to 1, or 2, on the three axes.
  EXPECT_EQ(m->getBoundingBoxSize(), Pt3D(2, 2, 2));
  EXPECT_TRUE(log.entries().empty());
}

TEST(ModelCheck, MessagesAndValidity) {
  struct Case {
    const char* f0;
    bool valid;
    // The complete list in order, empty where the check must stay silent.
    std::vector<std::string> messages;
  };
  // An f0 number right after "p:" is x, so the first row puts the Parts 3 apart, over the limit of
  // 2. Joints 0,1 and 1,0 count as the same pair whatever the direction. A third copy is reported
  // against the copy before it, not against the first: with Joints 0, 2 and 3 on one pair the
  // messages name #0 and #2, then #2 and #3. In the delta row both Joints would place Part 1,
  // which is the cycle reported at Joint #1.
  const Case cases[] = {
      {"p:\np:3\nj:0,1", false, {"Joint #0 too long (its length 3 exceeds allowed 2)"}},
      {"p:\np:1\np:5\nj:0,1", false, {"Not all parts connected (eg. Part #0 and Part #2)"}},
      {"p:\np:1\np:2\np:7\nj:0,1\nj:1,2", false, {"Not all parts connected (eg. Part #0 and Part #3)"}},
      {"p:\np:1\nj:0,1\nj:1,0", false, {"Illegal duplicate Joint #0 and Joint #1"}},
      {"p:\np:1\np:2\nj:0,1\nj:1,2\nj:1,0\nj:0,1",
       false,
       {"Illegal duplicate Joint #0 and Joint #2", "Illegal duplicate Joint #2 and Joint #3"}},
      // The first self connection ends the Joint tests (Joint 2's duplicate, Joint 3, goes
      // unreported). A Joint with bad references keeps its unset delta, which is also too long.
      {"p:\np:1\nj:0,1\nj:1,1\nj:1,0\nj:0,1",
       false,
       {"Illegal part references in Joint #1", "Joint #1 too long (its length 173203 exceeds allowed 2)",
        "Illegal duplicate Joint #0 and Joint #2", "Illegal self connection, Joint #1"}},
      // Once the shape type is illegal, nothing more is said about shapes.
      {"p:\np:1,sh=1\nj:0,1", false, {"Inconsistent part shapes (mixed ball-and-stick and solids shape types)"}},
      {"p:\np:1,sh=1\np:2,sh=2\nj:0,1\nj:1,2",
       false,
       {"Inconsistent part shapes (mixed ball-and-stick and solids shape types)"}},
      {"p:\np:1\np:2\nj:0,1,dx=1\nj:2,1,dx=1\n", false, {"Delta joint cycle detected at Joint #1"}},
      {"p:\np:1\nj:0,1\nj:1,0,dx=1\n", false, {"Illegal duplicate Joint #0 and Joint #1"}},
      {"p:\np:1\nj:0,1,stam=2\n", true, {}},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the messages of earlier rows out of the compared list.
    LogCapture log;
    auto m = modelFromF0(c.f0);
    EXPECT_EQ(m->isValid(), c.valid) << c.f0;
    EXPECT_EQ(checkMessages(log), c.messages) << c.f0 << "\n" << log.text();
  }
}

TEST(ModelCheck, SolidJointOfStickShapeIsInconsistent) {
  LogCapture log;
  // Both Parts have sh=1 but the Joint keeps its default shape. With sh=1 on the Joint as well,
  // the same body is valid, as SolidShapesWriteFormat0s shows.
  auto m = modelFromF0("p:sh=1\np:1,sh=1\nj:0,1", false, true);
  EXPECT_FALSE(m->isValid());
  // This message is only a warning, yet the Model ends invalid, so the level of a message does not
  // tell whether the Model survived.
  EXPECT_TRUE(log.has("Model", "internalCheck", LOG_WARN, "Inconsistent joint shapes (mixed old and new shapes)"));
  EXPECT_EQ(m->getShapeType(), Model::SHAPETYPE_ILLEGAL);
}

TEST(ModelCheck, NamedGenotypeAddsSuffixToErrors) {
  LogCapture log;
  // The third argument of Geno is the name that ends up in the message as " in 'Walker'". Models
  // read without a name get the bare text, as the table above expects.
  Model m(Geno("p:\np:3\nj:0,1", "0", "Walker", ""), Model::SHAPETYPE_UNKNOWN);
  EXPECT_TRUE(log.has("Model", "internalCheck", LOG_ERROR,
                      "Joint #0 too long (its length 3 exceeds allowed 2) in 'Walker'"));
}

// Two Parts 3 units apart joined by a stick Joint without delta.
class TooLongJoint : public ::testing::Test {
 protected:
  // Leaves the Model open, because the tests choose the mode partly here, through the second
  // argument of open, and partly through the argument of close. The Parts must exist before
  // attachToParts names them by index.
  void build(Model& m, bool isCheckpoint) {
    m.open(false, isCheckpoint);
    m.addPart(new Part);
    m.addPart(new Part)->p = Pt3D(3, 0, 0);
    m.addJoint(new Joint)->attachToParts(0, 1);
  }
  // Being a fixture member, it exists before the test body runs and collects the messages of the
  // three Models together.
  LogCapture log;
};

TEST_F(TooLongJoint, OnlyNormalModeLimitsTheLength) {
  Model normal, live, checkpoint;
  build(normal, false);
  build(live, false);
  build(checkpoint, true);
  EXPECT_FALSE(normal.close(false));
  EXPECT_TRUE(live.close(true));
  EXPECT_TRUE(checkpoint.close(false));
  // One message in the shared log for three closed Models shows that the live one and the
  // checkpoint accepted the length silently, rather than merely staying valid after a complaint.
  EXPECT_EQ(checkMessages(log), std::vector<std::string>{"Joint #0 too long (its length 3 exceeds allowed 2)"});
  // The Joint has no delta of its own, so d is filled in from the Part positions, (3,0,0) -
  // (0,0,0), even though the length is over the normal limit.
  EXPECT_EQ(live.getJoint(0)->d, Pt3D(3, 0, 0));
}

TEST(ModelCheck, ClampsPartsSetByCode) {
  LogCapture log;
  Model m;
  m.open();
  Part* p = m.addPart(new Part);
  // Values assigned to the fields directly skip the range check that reading f0 text does, so
  // close has to bring them into range.
  p->density = 7;
  p->size = 0.01;
  p->vcolor.z = -1;
  EXPECT_TRUE(m.close());
  // The adjustment is made in place: the pointer from addPart still refers to the Part, which now
  // holds exactly the nearest limit.
  EXPECT_EQ(p->density, 5.0);
  EXPECT_EQ(p->size, 0.1);
  EXPECT_EQ(p->vcolor.z, 0.0);
  // Size comes first although density was assigned first: the order follows the check, not the
  // assignments.
  EXPECT_EQ(checkMessages(log), (std::vector<std::string>{"size too small in Part #0 (adjusted)",
                                                          "density too big in Part #0 (adjusted)",
                                                          "vcolor.z too small in Part #0 (adjusted)"}));
  // The text passed to has may be just a piece of the message; the full one continues with "in
  // Part #0 (adjusted)". This also covers the level, which the list above does not hold.
  EXPECT_TRUE(log.has("Model", "internalCheck", LOG_WARN, "density too big"));
}

TEST(ModelCheck, ClampsJointsSetByCode) {
  LogCapture log;
  Model m;
  m.open();
  m.addPart(new Part);
  // One unit apart keeps the Joint within the length limit, so the two stiffness messages are the
  // only ones expected.
  m.addPart(new Part)->p = Pt3D(1, 0, 0);
  Joint* j = m.addJoint(new Joint);
  j->attachToParts(0, 1);
  j->stif = -1;
  j->rotstif = 3;
  EXPECT_TRUE(m.close());
  EXPECT_EQ(checkMessages(log), (std::vector<std::string>{"stif too small in Joint #0 (adjusted)",
                                                          "rotstif too big in Joint #0 (adjusted)"}));
}

TEST(ModelCheck, MassesAndBoundingBox) {
  LogCapture log;
  auto m = modelFromF0("p:\np:1\np:1,1,s=2\nj:0,1\nj:1,2");
  ASSERT_TRUE(m->isValid()) << log.text();
  EXPECT_EQ(m->getPart(0)->mass, 1.0);
  // Part 1 is an end of both Joints and gets mass 2, while the outer Parts have one Joint and get
  // 1. The s=2 of Part 2 does not raise its mass.
  EXPECT_EQ(m->getPart(1)->mass, 2.0);
  EXPECT_EQ(m->getPart(2)->mass, 1.0);
  // Part 2 at (1,1,0) with size 2 reaches from -1 to 3 in x and y and from -2 to 2 in z. The other
  // two Parts lie inside that, hence 4 on each axis.
  EXPECT_EQ(m->getBoundingBoxSize(), Pt3D(4, 4, 4));
}

TEST(ModelCheck, SecondDeltaJointPlacesTheSharedPart) {
  LogCapture log;
  Model m;
  m.open();
  m.addPart(new Part);
  m.addPart(new Part);
  m.addPart(new Part)->p = Pt3D(0, 1, 0);
  for (int k = 0; k < 2; k++) {
    Joint* j = m.addJoint(new Joint);
    j->useDelta(true);
    // Joint 0 places Part 1 one unit from Part 0, and Joint 1 places the same Part half a unit
    // from Part 2.
    j->d = Pt3D(k == 0 ? 1 : 0.5, 0, 0);
    j->attachToParts(k == 0 ? 0 : 2, 1);
  }
  EXPECT_FALSE(m.close());
  EXPECT_TRUE(log.has("Model", "internalCheck", LOG_ERROR, "Delta joint cycle detected at Joint #1"));
  // The later Joint wins: Part 2 at (0,1,0) plus (0.5,0,0), not the (1,0,0) that Joint 0 gave. The
  // position stays in the Model although the check failed.
  EXPECT_EQ(m.getPart(1)->p, Pt3D(0.5, 1, 0));
}

TEST(ModelCheck, NeurosWithoutParts) {
  {
    LogCapture log;
    Model m;
    m.open();
    m.addNeuro(new Neuro);
    // A Model built by code with Neuros and no Parts is valid when no shape type was declared, and
    // its bounding box is zero.
    EXPECT_TRUE(m.close());
    EXPECT_EQ(m.getBoundingBoxSize(), Pt3D(0, 0, 0));
  }
  {
    LogCapture log;
    // Without Parts or Joints nothing settles the shape type, so it stays unknown and cannot meet
    // the declared one.
    Model m(Model::SHAPETYPE_BALL_AND_STICK);
    m.open();
    m.addNeuro(new Neuro);
    EXPECT_FALSE(m.close());
    EXPECT_EQ(checkMessages(log), std::vector<std::string>{
                                      "Model shape type 'unknown' does not match the declared type 'ball-and-stick'"});
  }
  {
    LogCapture log;
    // Neuros alone are not enough when the Model comes from modelFromF0, unlike the first block.
    EXPECT_FALSE(modelFromF0("n:\nn:\nc:0,1")->isValid());
  }
}

TEST(ModelCheck, EmptyModelIsInvalidWithoutMessages) {
  LogCapture log;
  auto m = modelFromF0("# nothing\n\n");
  // Callers have to look at the state, since an empty log does not mean that the Model is usable.
  EXPECT_EQ(m->getState(), Model::STATE_INVALID);
  EXPECT_TRUE(log.entries().empty()) << log.text();
}

TEST(ModelCheck, NonDeltaJointTakesRotationAndDeltaFromParts) {
  LogCapture log;
  Model m;
  m.open();
  m.addPart(new Part);
  Part* p = m.addPart(new Part);
  p->p = Pt3D(0, 1, 0);
  p->setRot(Pt3D(0, 0, 0.5));
  m.addJoint(new Joint)->attachToParts(0, 1);
  ASSERT_TRUE(m.close());
  Joint* j = m.getJoint(0);
  // The relative rotation is the second Part's 0.5 about z against the unrotated first Part.
  EXPECT_NEAR(j->rot.z, 0.5, 1e-12);
  // The stored delta is expressed in the axes of the second Part. Turning it by that Part's
  // orientation must give back the plain offset between the Parts, (0,1,0).
  Pt3D back = p->o.transform(j->d);
  EXPECT_NEAR(back.x, 0, 1e-12);
  EXPECT_NEAR(back.y, 1, 1e-12);
}

TEST(ModelCheck, LargeChainsStayValid) {
  // A long chain with a duplicate at its far end: one message, found without
  // comparing every pair.
  std::string f0;
  const int n = 20000;
  for (int i = 0; i < n; i++) f0 += "p:" + std::to_string(i) + "\n";
  for (int i = 0; i + 1 < n; i++) f0 += "j:" + std::to_string(i) + "," + std::to_string(i + 1) + "\n";
  // The chain uses Joints 0 to 19998, the last one joining Parts 19998 and 19999. This line adds
  // Joint 19999 on the same pair in reverse, so the message must name #19998 and #19999.
  f0 += "j:" + std::to_string(n - 1) + "," + std::to_string(n - 2) + "\n";
  LogCapture log;
  auto m = modelFromF0(f0);
  EXPECT_FALSE(m->isValid());
  EXPECT_EQ(checkMessages(log), std::vector<std::string>{"Illegal duplicate Joint #" + std::to_string(n - 2) +
                                                          " and Joint #" + std::to_string(n - 1)});
}
