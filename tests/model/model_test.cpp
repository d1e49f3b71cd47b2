// tests/model/model_test.cpp - tests of Model, a creature's body (Parts joined by Joints) and brain (Neuros).
#include "model/model.h"

#include "foundation/containers/function_callback_node.h"
#include "foundation/log/log.h"
#include "tests/model/model_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {
// Parts 0-1-2 in a row, Joints (0,1) and (1,2) each with a muscle Neuro, a
// touch Neuro on Part 1 and a Neuro connected to all of them.
const char* kChain =
    "p:\np:1\np:2\nj:0,1\nj:1,2\nn:j=0,d=|\nn:j=1,d=|\nn:p=1,d=T\nn:\nc:3,0\nc:3,1,0.5,i=\"k=v\"\nc:3,2\n";
}  // namespace

TEST(Model, ElementCodes) {
  int kind = -1, index = -1;
  // In the codes used here the top hex digit is one less than the kind and the low digits are the
  // index: 0x10000005 gives kind 2, index 5, and 0x30000001 gives kind 4, index 1.
  Model::mapToElement(0x10000005, kind, index);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(index, 5);
  Model::mapToElement(0x30000001, kind, index);
  EXPECT_EQ(kind, 4);
  EXPECT_EQ(index, 1);
  // A plain 5 lies in the range of no element, which is told by kind 0; the index is then set to 0
  // as well, not left at its old value.
  Model::mapToElement(5, kind, index);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Model::elementToMap(3, 2), 0x20000002);
  // The opposite direction knows no kind 5 and answers -1.
  EXPECT_EQ(Model::elementToMap(5, 2), -1);
}

TEST(Model, BuiltElementByElement) {
  LogCapture log;
  Model m;
  EXPECT_EQ(m.getState(), Model::STATE_EMPTY);
  m.open();
  m.addPart(new Part);
  m.addPart(new Part)->p = Pt3D(1, 0, 0);
  // The Joint names its Parts by index, so both must have been added before. The add functions
  // return the element, which allows it to be set up in place.
  m.addJoint(new Joint)->attachToParts(0, 1);
  // Asked for between open() and close(), the genotype is a placeholder: empty text marked
  // "invalid", plus a warning. The Model itself is unharmed, as the close() below succeeds.
  Geno early = m.getGeno();
  EXPECT_TRUE(log.has("Model", "getGeno", LOG_WARN, "Model was not completed - missing close()"));
  EXPECT_EQ(early.getInfo(), "invalid");
  EXPECT_EQ(early.getRawGenotype(), "");
  ASSERT_TRUE(m.close());
  // Fields at their defaults are left out, so the first Part is a bare "p:" and the second has
  // just its x.
  EXPECT_EQ(std::string(m.getGeno().getRawGenotype().c_str()), "p:\np:1.0\nj:0, 1\n");
  EXPECT_EQ(m.getGeno().getFormat(), "0");
}

TEST(Model, CloseWithoutOpenWarns) {
  LogCapture log;
  Model m;
  m.close();
  EXPECT_TRUE(log.has("Model", "close", LOG_WARN, "Unexpected close() - no open()"));
  // The stray close() still has an effect: the Model leaves STATE_EMPTY and ends up invalid.
  EXPECT_EQ(m.getState(), Model::STATE_INVALID);
}

TEST(Model, CopyKeepsConnectionsButNotMappingsOrStyles) {
  LogCapture log;
  // Built with maps, so that the missing mapping in the copy means it was dropped, not that it
  // never existed.
  auto src = modelFromF0(kChain, true);
  ASSERT_TRUE(src->isValid()) << log.text();
  src->vis_style = "fancy";
  src->getNeuro(0)->info = "x=1";
  Model copy(*src);
  EXPECT_TRUE(copy.isValid());
  EXPECT_EQ(copy.getNeuroCount(), 4);
  Neuro* n3 = copy.getNeuro(3);
  double w = 0;
  // The input must lead to the copy's own Neuro 1. A pointer taken over from the source would tie
  // the copy to another Model and dangle once that Model is gone. The Joint and Part links below
  // follow the same rule.
  EXPECT_EQ(n3->getInput(1, w), copy.getNeuro(1));
  EXPECT_EQ(w, 0.5);
  EXPECT_EQ(n3->getInputInfo(1), "k=v");
  EXPECT_EQ(copy.getNeuro(0)->joint, copy.getJoint(0));
  EXPECT_EQ(copy.getNeuro(2)->part, copy.getPart(1));
  EXPECT_EQ(copy.getJoint(1)->part2, copy.getPart(2));
  EXPECT_EQ(copy.getNeuro(0)->info, "");
  EXPECT_EQ(copy.vis_style, "");
  EXPECT_EQ(copy.getPart(0)->getMapping(), nullptr);
  // The written form differs from the text read: the quotes around k=v are gone, and the
  // connection without a stated weight shows none.
  EXPECT_EQ(writtenF0(copy),
            "p:\np:1.0\np:2.0\nj:0, 1\nj:1, 2\nn:j=0, d=|\nn:j=1, d=|\nn:p=1, d=T\nn:\nc:3, 0\nc:3, 1, 0.5, "
            "i=k=v\nc:3, 2\n");
}

TEST(Model, RemovePartTakesItsJointsAndNeuros) {
  LogCapture log;
  auto m = modelFromF0(kChain);
  ASSERT_TRUE(m->isValid()) << log.text();
  // Part 1 is an end of both Joints, so both go. With them go the two muscles on the Joints and
  // the touch Neuro on the Part. What remains is Neuro 3, whose three inputs all came from removed
  // Neuros.
  m->removePart(1, true, true);
  EXPECT_EQ(m->getPartCount(), 2);
  EXPECT_EQ(m->getJointCount(), 0);
  ASSERT_EQ(m->getNeuroCount(), 1);
  EXPECT_EQ(m->getNeuro(0)->getInputCount(), 0);
}

TEST(Model, RemoveNeuroDropsReferences) {
  LogCapture log;
  auto m = modelFromF0(kChain);
  // Taken before the removal, because afterwards index 1 means another Neuro. From then on the
  // pointer serves just as a value to search for and is not dereferenced here.
  Neuro* source = m->getNeuro(1);
  m->removeNeuro(1, true);
  EXPECT_EQ(m->getNeuroCount(), 3);
  // The former Neuro 3 has moved down to index 2 and keeps two of its three inputs.
  EXPECT_EQ(m->getNeuro(2)->getInputCount(), 2);
  EXPECT_EQ(m->getNeuro(2)->findInput(source), -1);
}

TEST(Model, FindQueries) {
  LogCapture log;
  auto m = modelFromF0(kChain);
  SListTempl<Joint*> joints;
  EXPECT_EQ(m->findJoints(joints, m->getPart(1)), 2);
  EXPECT_EQ(m->findJoints(joints, nullptr), 0);
  SListTempl<Neuro*> neuros;
  EXPECT_EQ(m->findNeuros(neuros, "|"), 2);
  // A null class name matches Neuros of any class, so the Part alone decides: the touch Neuro is
  // the one attached to Part 1.
  EXPECT_EQ(m->findNeuros(neuros, nullptr, m->getPart(1)), 1);
  EXPECT_EQ(m->findJoint(m->getPart(0), m->getPart(1)), 0);
  // The order of the ends counts: the Joint runs from Part 0 to Part 1 and is not found the other
  // way round.
  EXPECT_EQ(m->findJoint(m->getPart(1), m->getPart(0)), -1);
  EXPECT_EQ(m->getPart(5), nullptr);
  EXPECT_EQ(m->getNeuro(-1), nullptr);
  EXPECT_EQ(m->getConnectionCount(), 3);
}

TEST(Model, MoveElementsAndClear) {
  LogCapture log;
  auto src = modelFromF0(kChain);
  Model dst;
  dst.moveElementsFrom(*src);
  EXPECT_EQ(src->getPartCount(), 0);
  EXPECT_EQ(src->getState(), Model::STATE_EMPTY);
  EXPECT_EQ(dst.getPartCount(), 3);
  // Moving has to change the owner too, or the Part would go on pointing at the emptied source.
  EXPECT_EQ(dst.getPart(2)->owner, &dst);
  // No open() is called on dst in this test: the move leaves it in a state that close() accepts.
  EXPECT_TRUE(dst.close());
  dst.clear();
  EXPECT_EQ(dst.getNeuroCount(), 0);
  EXPECT_EQ(dst.getState(), Model::STATE_EMPTY);
}

TEST(Model, CheckpointsTakenWhileBuilding) {
  LogCapture log;
  Model m;
  m.open(true, false);
  m.addPart(new Part);
  m.checkpoint();
  m.addPart(new Part)->p = Pt3D(1, 0, 0);
  m.addJoint(new Joint)->attachToParts(0, 1);
  m.checkpoint();
  ASSERT_TRUE(m.close());
  ASSERT_EQ(m.getCheckpointCount(), 2);
  // Each checkpoint is a picture of the body at the moment of the call: the first keeps its single
  // Part although the Model has since grown to two.
  EXPECT_EQ(m.getCheckpoint(0)->getPartCount(), 1);
  EXPECT_EQ(m.getCheckpoint(1)->getJointCount(), 1);
  EXPECT_TRUE(m.getCheckpoint(1)->isValid());
  Model noCheckpoints;
  noCheckpoints.open();
  noCheckpoints.checkpoint();
  // After a plain open() the call to checkpoint() records nothing, so building code may call it
  // without asking first.
  EXPECT_EQ(noCheckpoints.getCheckpointCount(), 0);
}

TEST(Model, DeleteListenersHearTheDestruction) {
  intptr_t heard = 0;
  auto* m = new Model;
  // The lambda captures nothing, so it can turn into a plain function pointer; its target travels
  // as the data pointer. heard must therefore outlive the Model, which calls back while it is
  // being destroyed.
  m->delete_listeners.add(new FunctionCallbackNode(
      [](void* data, intptr_t argument) { *static_cast<intptr_t*>(data) = argument; }, &heard));
  // Noted as a number before the delete, since the pointer itself may not be used afterwards.
  intptr_t address = reinterpret_cast<intptr_t>(m);
  delete m;
  EXPECT_EQ(heard, address);
}

TEST(Model, MapsFromGenotypeToF0) {
  LogCapture log;
  auto m = modelFromF0("p:\np:1\nj:0,1", true);
  ASSERT_TRUE(m->isValid());
  MultiMap& f0map = m->getF0Map();
  // Character 0 lies in the first line "p:", which describes Part 0, and the range holds that one
  // element alone.
  EXPECT_EQ(f0map.getMapping(0), MultiRange(Model::partToMap(0), Model::partToMap(0)));
  MultiMap toF0;
  m->getGenoToF0Map(toF0);
  // "p:" and its line break take characters 0 to 2, so 3 starts the second Part's line. The
  // written f0 begins with the same three characters, so the mapped range must contain 3 again,
  // even though that line grows from "p:1" to "p:1.0".
  EXPECT_FALSE(toF0.getMapping(3).isEmpty());
  EXPECT_TRUE(toF0.getMapping(3).contains(3));
}

TEST(Model, RebuildWithMaps) {
  LogCapture log;
  auto m = modelFromF0("p:\np:1\nj:0,1");
  // The Model was built without maps; rebuilding is what creates them.
  m->rebuild(true);
  EXPECT_TRUE(m->isValid());
  EXPECT_EQ(m->getMap().getMapping(0), MultiRange(Model::partToMap(0), Model::partToMap(0)));
}

TEST(Model, MoveAndRotateParts) {
  LogCapture log;
  auto m = modelFromF0("p:\np:1\nj:0,1");
  m->movePartsBy(Pt3D(0, 0, 2));
  EXPECT_EQ(m->getPart(1)->p, Pt3D(1, 0, 2));
  m->rotateParts(Orient(Pt3D(0, 0, M_PI / 2)));
  // A quarter turn about z takes (1, 0, 2) to (0, 1, 2). The sine and cosine are rounded, hence
  // the tolerance.
  EXPECT_NEAR(m->getPart(1)->p.y, 1, 1e-12);
  EXPECT_NEAR(m->getPart(1)->rot.z, M_PI / 2, 1e-12);
}

TEST(Model, ReferenceElements) {
  EXPECT_EQ(Model::getMinimalPart().density, 0.2);
  EXPECT_EQ(Model::getMaximalPart().density, 5.0);
  // The volume limits are the default 4.18879 times the density limits: times 5 gives 20.94395,
  // and times 0.2 gives 0.837758, rounded to 0.83776.
  EXPECT_EQ(Model::getMaximalPart().volume, 20.94395);
  EXPECT_EQ(Model::getMinimalPart().volume, 0.83776);
  EXPECT_EQ(Model::getDefaultPart().volume, 4.18879);
  EXPECT_EQ(Model::getMaximalJoint().d.x, 2);
  EXPECT_EQ(Model::getMinimalJoint().hinge_limit_x[0], -6.2832);
  EXPECT_EQ(Model::getMaximalNeuro().part_refno, 999999);
  EXPECT_EQ(Model::getDefaultJoint().stamina, 0.25);
}

TEST(Model, ToSolidShapes) {
  LogCapture log;
  auto src = modelFromF0("p:\np:1\np:1,1\nj:0,1\nj:1,2");
  ASSERT_TRUE(src->isValid());
  Model solid;
  solid.open();
  solid.toSolidShapes(*src, Part::SHAPE_CYLINDER, 0.2);
  ASSERT_TRUE(solid.close()) << log.text();
  EXPECT_EQ(solid.getShapeType(), Model::SHAPETYPE_SOLIDS);
  ASSERT_EQ(solid.getPartCount(), 2);
  // Each Joint becomes a solid centred between its Parts: the first runs from x = 0 to 1, so the
  // centre is 0.5. The x scale is half the length, 0.5, and the other two are the 0.2 passed in.
  EXPECT_EQ(solid.getPart(0)->p, Pt3D(0.5, 0, 0));
  EXPECT_EQ(solid.getPart(0)->scale, Pt3D(0.5, 0.2, 0.2));
  EXPECT_NEAR(solid.getPart(0)->o.x.x, -1, 1e-12);  // x axis from part2 towards part1
  // The two sticks met at Part 1; the solids made from them are held together there by one fixed
  // Joint.
  ASSERT_EQ(solid.getJointCount(), 1);
  EXPECT_EQ(solid.getJoint(0)->shape, Joint::SHAPE_FIXED);
  EXPECT_EQ(solid.getJoint(0)->part2, solid.getPart(1));

  auto lone = modelFromF0("p:2");
  Model balls;
  balls.open();
  balls.toSolidShapes(*lone, Part::SHAPE_CYLINDER, 0.2);
  EXPECT_TRUE(balls.close());
  // A Part without Joints has no length to make a cylinder from, so it becomes an ellipsoid at its
  // own place, whatever shape was asked for.
  EXPECT_EQ(balls.getPart(0)->shape, Part::SHAPE_ELLIPSOID);
  EXPECT_EQ(balls.getPart(0)->p, Pt3D(2, 0, 0));
}

TEST(Model, DisturbPartsKeepsJointsConsistent) {
  LogCapture log;
  auto m = modelFromF0("p:\np:1\nj:0,1");
  m->disturbParts(0);
  EXPECT_EQ(m->getPart(1)->p, Pt3D(1, 0, 0));
  m->disturbParts(0.1);
  Part* a = m->getPart(0);
  Part* b = m->getPart(1);
  // The amount is the full width of the range: 0.1 moves a coordinate by at most 0.05 either way,
  // and y started at 0.
  EXPECT_LE(std::fabs(b->p.y), 0.05);
  Pt3D d = m->getJoint(0)->d;
  // The Joint's offset has to be computed again from the moved Parts, or it would describe the old
  // distance.
  EXPECT_NEAR(d.x, b->p.x - a->p.x, 1e-12);
  EXPECT_NEAR(d.z, b->p.z - a->p.z, 1e-12);
}

// The limit on Parts, Joints and Neuros together: kChain has 3 + 2 + 4.
TEST(Model, ABodyPastTheElementLimitIsRefusedWithOneError) {
  struct Case {
    int32_t limit;
    bool valid;
    const char* note;
  };
  const Case cases[] = {
      {9, true, "exactly at the limit"},
      {8, false, "the ninth element is one too many"},
      {2, false, "stops at the third Part"},
  };
  for (const Case& c : cases) {
    Model::setElementLimit(c.limit);
    LogCapture log;
    std::unique_ptr<Model> m = modelFromF0(kChain);
    // The limit is static and shared by all Models, so it is put back right after the build,
    // before the checks and before another test can inherit it.
    Model::setElementLimit(Model::kDefaultElementLimit);
    EXPECT_EQ(m->isValid(), c.valid) << c.note;
    EXPECT_LE(m->getElementCount(), c.limit) << c.note;
    // One error however many elements are left over: with a limit of 2, seven elements of the
    // chain do not fit, yet the build reports it once.
    EXPECT_EQ(log.getErrorCount(), c.valid ? 0 : 1) << c.note << "\n" << log.text();
    EXPECT_EQ(log.has("Model", "build", LOG_ERROR, "More than"), !c.valid) << c.note << "\n" << log.text();
  }
}

TEST(Model, AModelFilledPastTheElementLimitDoesNotClose) {
  Model::setElementLimit(2);
  LogCapture log;
  Model m;
  m.open();
  // Adding by hand is not refused at the third Part; the count is judged in close().
  for (int i = 0; i < 3; i++) m.addPart(new Part);
  bool closed = m.close();
  Model::setElementLimit(Model::kDefaultElementLimit);
  EXPECT_FALSE(closed);
  EXPECT_FALSE(m.isValid());
  EXPECT_EQ(log.getErrorCount(), 1) << log.text();
  EXPECT_TRUE(log.has("Model", "close", LOG_ERROR, "3 elements (Parts, Joints and Neuros), more than the limit of 2"))
      << log.text();
}

TEST(Model, AWarningRepeatedForEveryElementIsLoggedOnceWithACount) {
  LogCapture log;
  std::unique_ptr<Model> m = modelFromF0("p:fr=9\np:1,fr=9\np:2,fr=9\nj:0,1\nj:1,2\n");
  EXPECT_TRUE(m->isValid());
  // Position 0 is the start of the first line, "p:fr=9".
  EXPECT_EQ(m->getErrorPosition(true), 0) << "the first warning still marks its line";
  // Three Parts exceed the range, but there are two entries: the first warning in full, then a
  // summary counting the other two.
  ASSERT_EQ(log.entries().size(), 2u) << log.text();
  EXPECT_TRUE(log.has("Param", "set", LOG_WARN, "exceeded allowed range")) << log.text();
  EXPECT_TRUE(log.has("Param", "set", LOG_WARN, "2 more warnings like the one above")) << log.text();
}

// A logger that adds to a message and logs it again from the top of the stack,
// as loggers that decorate messages do.
class RelayingLogger : public LoggerBase {
 public:
  RelayingLogger() : LoggerBase(LOGGER_ENABLE) {}
  void handle(const char* object, const char* method, int level, const char* text) override {
    // Without the pause the message logged from the top of the stack would come back to this same
    // handler, which would log it again without end.
    pause();
    logMessage(object, method, level, (std::string(text) + " [relayed]").c_str());
    resume();
  }
};

// The summaries reach a relaying logger below the filter once each, and its
// relayed copies never come back into the list the filter is summarising.
TEST(Model, RepeatCountsPassALoggerThatLogsThemAgain) {
  LogCapture log;
  RelayingLogger relay;
  std::unique_ptr<Model> m =
      modelFromF0("p:fr=9\np:1,fr=9\np:2,fr=9\np:3,dn=7\np:4,dn=7\nj:0,1\nj:1,2\nj:2,3\nj:3,4\n");
  EXPECT_TRUE(m->isValid());
  // Two kinds of warning, each giving one full text and one summary. The originals do not appear
  // beside their relayed copies, or there would be eight entries.
  ASSERT_EQ(log.entries().size(), 4u) << log.text();
  // rfind with position 0 tests for a prefix, which leaves room for the suffix added by the relay.
  EXPECT_EQ(log.entries()[0].text.rfind("Setting 'friction': p.fr = '9.0' exceeded allowed range"), 0u) << log.text();
  // Three Parts have the bad friction and two the bad density, so the summaries count 2 and 1, in
  // the order in which the warnings first came up.
  EXPECT_EQ(log.entries()[2].text, "2 more warnings like the one above [relayed]") << log.text();
  EXPECT_EQ(log.entries()[3].text, "1 more warnings like the one above [relayed]") << log.text();
  for (const auto& e : log.entries()) EXPECT_EQ(e.object + "." + e.method, "Param.set") << log.text();
}
