// tests/genetics/fL/geno_conv_fl0_test.cpp - tests of GenoConv_fL0, the converter of the parametric L-system encoding fL into f0.
#include "genetics/fL/geno_conv_fl0.h"

#include "genetics/fL/fl_builder.h"
#include "foundation/log/log.h"
#include "foundation/param/param.h"
#include "model/model.h"
#include "model/model_object.h"
#include "tests/foundation/param/param_call.h"
#include "tests/genetics/genetics_test_support.h"
#include "tests/test_support.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>

namespace {

// A genotype parsed and developed, with the builder kept for inspection.
struct Developed {
  // Parses at once and develops only if parsing succeeded, so a null model means that either stage
  // failed; parsed tells which. The builder takes its two flags in the opposite order to this
  // constructor.
  explicit Developed(const char* genotype, bool checkpoints = false, bool mapping = false)
      : builder(mapping, checkpoints) {
    parsed = builder.parseGenotype(genotype);
    if (parsed == 0) model.reset(builder.develop(reached));
  }
  fL_Builder builder;
  int parsed = -1;
  // Filled in by develop; it stays at -1 when parsing failed.
  double reached = -1;
  std::unique_ptr<Model> model;
};

// The null check leaves only this helper, not the calling test, so a caller that goes on to use
// the part needs a check of its own.
void expectAt(const Part* part, double x, double y, double z, const char* note) {
  ASSERT_NE(part, nullptr) << note;
  EXPECT_NEAR(part->p.x, x, 1e-9) << note;
  EXPECT_NEAR(part->p.y, y, 1e-9) << note;
  EXPECT_NEAR(part->p.z, z, 1e-9) << note;
}

TEST(GenoConvFL0, OneStickIsTwoPartsAndAJointWithTheDefaults) {
  GenoConv_fL0 converter;
  EXPECT_STREQ(converter.name, "L-System encoding");
  EXPECT_EQ(converter.inFormat, "L");
  EXPECT_EQ(converter.outFormat, "0");
  EXPECT_EQ(converter.mapSupport, 1);
  // The result is loaded back as a model of format 0, so the test covers the written text as well
  // as the development.
  SString f0 = converter.convert("i:axiom=S()", nullptr, false);
  Model model(Geno(f0.c_str(), "0", "", ""), Model::SHAPETYPE_UNKNOWN);
  ASSERT_TRUE(model.isValid()) << f0.c_str();
  ASSERT_EQ(model.getPartCount(), 2);
  ASSERT_EQ(model.getJointCount(), 1);
  expectAt(model.getPart(0), 0, 0, 0, "first");
  expectAt(model.getPart(1), 1, 0, 0, "second");
  const Joint* joint = model.getJoint(0);
  EXPECT_DOUBLE_EQ(joint->stif, 1);
  EXPECT_DOUBLE_EQ(joint->rotstif, 1);
  EXPECT_DOUBLE_EQ(joint->stamina, 0.25);
  for (int i = 0; i < 2; i++) {
    EXPECT_DOUBLE_EQ(model.getPart(i)->density, 1) << i;
    EXPECT_DOUBLE_EQ(model.getPart(i)->friction, 0.4) << i;
    EXPECT_DOUBLE_EQ(model.getPart(i)->ingest, 0.25) << i;
    EXPECT_DOUBLE_EQ(model.getPart(i)->assim, 0.25) << i;
  }
}

// Each pass puts a stick before X and raises its parameter by one. Three passes turn X(0) into
// S()S()S()X(3): four items, and three sticks in a row with four parts.
const char* const growing = "w:X, 1\ni:axiom=X(0), time=3\nr:pred=X, succ=S()X($0+1)";

TEST(GenoConvFL0, ScriptModelOfADevelopedGenotype) {
  StandardGenetics genetics;
  struct Case {
    const char* genotype;
    int parts;
  };
  const Case cases[] = {
      {"/*L*/w:X, 1\ni:axiom=X(0), time=3\nr:pred=X, succ=S()X($0+1)", 4},
      {"/*L*/w:X, 1\ni:axiom=X(0), time=3\nr:pred=X, cond=$0<1, succ=S()X($0+1)", 2},
  };
  for (const Case& c : cases) {
    ExtValue m = call(ModelObject::getStaticParam(), "newFromString", {ExtValue(SString(c.genotype))});
    Param temp;
    ParamInterface* model = m.getObject().getParamInterface(temp);
    ASSERT_NE(model, nullptr) << c.genotype;
    EXPECT_EQ(model->getIntById("numparts"), c.parts) << c.genotype;
    // The sticks form a single open chain, which has one joint fewer than parts.
    EXPECT_EQ(model->getIntById("numjoints"), c.parts - 1) << c.genotype;
  }
}

TEST(GenoConvFL0, DevelopmentOverTime) {
  struct Case {
    const char* genotype;
    int parts;
    double reached;
    double lastValue;  // of the last word's first parameter
    int items;
  };
  // Sequence items and model parts are counted apart: X is an item but builds nothing, so rows
  // without sticks still give a model, with no parts. In the maxwords row two items at T = 1 are
  // still within the limit of 2; the pass at T = 2 makes three, and development ends there instead
  // of at 3.
  const Case cases[] = {
      {growing, 4, 3, 3, 4},
      {"w:X, 1\ni:axiom=X(0), time=3\nr:pred=X, cond=$0<1, succ=S()X($0+1)", 2, 3, 1, 2},
      // Stops at the first step after the sequence holds three items.
      {"w:X, 1\ni:axiom=X(0), time=3, maxwords=2\nr:pred=X, succ=S()X($0+1)", 3, 2, 2, 3},
      // Words created at T = 2 are built at local time 0.5.
      {"w:X, 1\ni:axiom=X(0), time=2.5\nr:pred=X, succ=X($t)", 0, 2.5, 0.5, 1},
      {"w:X, 1\ni:axiom=X(0), time=1\nr:pred=X, succ=X($t)", 0, 1, 0, 1},
      // The tenth step of 0.1 falls short of 1, so time 1 is reached without a pass.
      {"w:X, 1\ni:axiom=X(7), time=1, numckp=10\nr:pred=X, succ=X(0)", 0, 1, 7, 1},
      {"w:X, 1\ni:axiom=X(7), time=1.1, numckp=10\nr:pred=X, succ=X(0)", 0, 1.1, 0, 1},
      // The first rule that applies wins; a condition of 0 lets the next one try.
      {"w:X, 1\ni:axiom=X(5)\nr:pred=X, cond=$0>9, succ=X(1)\nr:pred=X, succ=X(2)\nr:pred=X, succ=X(3)", 0, 1, 2, 1},
      {"i:axiom=S(), time=0", 2, 0, 0, 1},
  };
  for (const Case& c : cases) {
    // The default time is 1, which the rows that set none rely on.
    Developed d(c.genotype);
    ASSERT_EQ(d.parsed, 0) << c.genotype;
    ASSERT_NE(d.model, nullptr) << c.genotype;
    EXPECT_EQ(d.model->getPartCount(), c.parts) << c.genotype;
    EXPECT_DOUBLE_EQ(d.reached, c.reached) << c.genotype;
    ASSERT_EQ((int)d.builder.sequence.size(), c.items) << c.genotype;
    double value = -1;
    // Parameter 0 is the word's first one, and it is read from the last item since the rules leave
    // X at the end.
    EXPECT_TRUE(d.builder.sequence.back()->evaluateParam(0, value)) << c.genotype;
    EXPECT_DOUBLE_EQ(value, c.lastValue) << c.genotype;
  }
}

TEST(GenoConvFL0, AttractorOfASuccessorIsWrittenWithValues) {
  // "$0" in the successor means the parameter of the X being replaced, which is 2. X is gone after
  // the pass, so the value itself has to be put into the attractor text.
  Developed d("w:X, 1\nw:Y, 1\ni:axiom=X(2)\nr:pred=X, succ=C(attr=Y($0))");
  ASSERT_NE(d.model, nullptr);
  ASSERT_EQ(d.builder.sequence.size(), 1u);
  fL_Word& c = *d.builder.sequence[0];
  EXPECT_EQ(c.getParamText(c.findParam("attr")), "Y(2.0)");
}

TEST(GenoConvFL0, TurtleLaysSticks) {
  // The angle of rotZ(1): a sigmoid stretched over -pi to pi, about 1.45 radians or 83 degrees. A
  // parameter of 0 turns by nothing, and 100 comes so close to pi that the stick points backwards.
  const double turn = 2 * M_PI / (1 + std::exp(-1.0)) - M_PI;
  struct Case {
    const char* axiom;
    std::vector<Pt3D> positions;
    // Pairs of part numbers, first end and second end.
    std::vector<std::pair<int, int>> joints;
  };
  // A bracket restores position and direction, so in the last row the third stick goes on from (1,
  // 0, 0) along x as if the branch were not there. In "[S()]S()" two ends meet at the same point
  // but stay separate parts. rotX turns about the stick's own axis and moves nothing.
  const Case cases[] = {
      {"i:axiom=S()S()", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1}, {1, 2}}},
      {"i:axiom=S(l=0)", {{0, 0, 0}, {1, 0, 0}}, {{0, 1}}},
      {"i:axiom=rotZ(100)S()", {{0, 0, 0}, {-1, 0, 0}}, {{0, 1}}},
      {"i:axiom=rotX(5)S()", {{0, 0, 0}, {1, 0, 0}}, {{0, 1}}},
      {"i:axiom=rotY(100)S()", {{0, 0, 0}, {-1, 0, 0}}, {{0, 1}}},
      {"i:axiom=[S()]S()", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, {{0, 1}, {0, 2}}},
      {"i:axiom=S()[rotZ(1)S()]S()",
       {{0, 0, 0}, {1, 0, 0}, {1 + std::cos(turn), std::sin(turn), 0}, {2, 0, 0}},
       {{0, 1}, {1, 2}, {1, 3}}},
  };
  for (const Case& c : cases) {
    Developed d(c.axiom);
    ASSERT_NE(d.model, nullptr) << c.axiom;
    // Parts are numbered by the model check; compare by position set and joints.
    ASSERT_EQ(d.model->getPartCount(), (int)c.positions.size()) << c.axiom;
    // Checked before the loops, which index parts and joints by the expected counts.
    ASSERT_EQ(d.model->getJointCount(), (int)c.joints.size()) << c.axiom;
    for (size_t i = 0; i < c.positions.size(); i++)
      expectAt(d.model->getPart((int)i), c.positions[i].x, c.positions[i].y, c.positions[i].z, c.axiom);
    for (size_t j = 0; j < c.joints.size(); j++) {
      // Ends are compared as part pointers, so a joint laid the wrong way round fails too.
      EXPECT_EQ(d.model->getJoint((int)j)->part1, d.model->getPart(c.joints[j].first)) << c.axiom << " " << j;
      EXPECT_EQ(d.model->getJoint((int)j)->part2, d.model->getPart(c.joints[j].second)) << c.axiom << " " << j;
    }
  }
}

TEST(GenoConvFL0, StickPropertiesAreSigmoidsAveragedOverTheSticks) {
  // The axiom is quoted because its words contain commas, which otherwise separate the fields of
  // the line.
  Developed d("i:axiom=\"S(fr=0, stif=0, l=100)S()\"");
  ASSERT_NE(d.model, nullptr);
  // The length is a sigmoid as well: l=0 gives 1, as in the turtle test, and l=100 gives
  // practically 2.
  EXPECT_NEAR(d.model->getPart(1)->p.x, 2, 1e-9);
  EXPECT_DOUBLE_EQ(d.model->getPart(0)->friction, 2);
  // The middle part belongs to both sticks, so it takes the mean of 2 and the default 0.4, which
  // is 1.2. The outer parts belong to one stick each and keep its value.
  EXPECT_DOUBLE_EQ(d.model->getPart(1)->friction, (2 + 0.4) / 2);
  EXPECT_DOUBLE_EQ(d.model->getPart(2)->friction, 0.4);
  // A joint belongs to a single stick, so nothing is averaged: stif=0 gives 0.5, and the second
  // joint keeps the default 1.
  EXPECT_DOUBLE_EQ(d.model->getJoint(0)->stif, 0.5);
  EXPECT_DOUBLE_EQ(d.model->getJoint(1)->stif, 1);
}

TEST(GenoConvFL0, ConnectionsFindTheirSources) {
  struct Case {
    const char* genotype;
    int target;
    int source;  // -1: no input at all
    double weight;
  };
  // C feeds a neuron placed before it; in the third row it passes over the G neuron and picks the
  // one before that. Without an attractor the source is the neuron that follows C if there is one,
  // otherwise an earlier one, and a lone neuron feeds itself. With attr=A(1) the source is the
  // neuron after the A whose parameter matches: neuron 1 in the seventh row, neuron 2 in the
  // eighth. The default weight is 0, and a formula such as 1+2 is evaluated.
  const Case cases[] = {
      {"i:axiom=N(d=G)N()C(w=2)", 1, 0, 2},
      {"i:axiom=N()C()", 0, 0, 0},
      {"i:axiom=N()N(d=G)C(w=1+2)", 0, 1, 3},
      {"i:axiom=C()N()", 0, -1, 0},
      {"i:axiom=N()C()N()N()", 0, 1, 0},
      {"i:axiom=N()N()C()N()", 1, 2, 0},
      {"w:A, 1\ni:axiom=N()A(1)N(d=G)A(5)N()C(attr=A(1))", 2, 1, 0},
      {"w:A, 1\ni:axiom=N()A(5)N(d=G)A(1)N(d=T)N()C(attr=A(1))", 3, 2, 0},
  };
  for (const Case& c : cases) {
    Developed d(c.genotype);
    ASSERT_NE(d.model, nullptr) << c.genotype;
    Neuro* target = d.model->getNeuro(c.target);
    ASSERT_NE(target, nullptr) << c.genotype;
    // A C with no neuron before it is dropped without failing the development.
    if (c.source < 0) {
      EXPECT_EQ(d.model->getConnectionCount(), 0) << c.genotype;
      continue;
    }
    ASSERT_EQ(target->getInputCount(), 1) << c.genotype;
    EXPECT_EQ(target->getInput(0), d.model->getNeuro(c.source)) << c.genotype;
    EXPECT_DOUBLE_EQ(target->getInputWeight(0), c.weight) << c.genotype;
  }
}

TEST(GenoConvFL0, FailuresGiveAnEmptyConversion) {
  struct Case {
    const char* genotype;
    const char* message;
  };
  // These genotypes pass parsing: "1 2" is readable as a formula, and only evaluating it while the
  // model is built fails. The errors are therefore expected from developModel.
  const Case cases[] = {
      {"i:axiom=N(d=Nope)", "Error parsing neuron class"},
      {"i:axiom=S(l=1 2)", "Error parsing word parameter"},
      {"i:axiom=rotZ(1 2)S()", "Error parsing rotation word"},
      {"i:axiom=N()C(w=1 2)", "Error parsing word parameter"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    GenoConv_fL0 converter;
    EXPECT_EQ(converter.convert(c.genotype, nullptr, false), "") << c.genotype;
    EXPECT_TRUE(log.has("fL_Builder", "developModel", LOG_ERROR, c.message)) << c.genotype << "\n" << log.text();
  }
}

TEST(GenoConvFL0, CheckpointsAtEveryStepAndAtTheEnd) {
  // No time is set, so one pass runs. The three checkpoints are the axiom, the state after that
  // pass and the end state.
  Developed d("w:X, 1\ni:axiom=X(0)\nr:pred=X, succ=S()X($0+1)", true);
  ASSERT_NE(d.model, nullptr);
  ASSERT_EQ(d.model->getCheckpointCount(), 3);
  EXPECT_EQ(d.model->getCheckpoint(0)->getPartCount(), 0);  // the axiom
  EXPECT_EQ(d.model->getCheckpoint(2)->getPartCount(), 2);
  GenoConv_fL0 converter;
  SString f0 = converter.convert("w:X, 1\ni:axiom=X(0), time=2\nr:pred=X, succ=S()X($0+1)", nullptr, true);
  int count = 0;
  // Searching again from at + 1 finds the next marker. With time=2 there are four: the axiom, two
  // passes and the end.
  for (int at = f0.indexOf("checkpoint:"); at >= 0; at = f0.indexOf("checkpoint:", at + 1)) count++;
  EXPECT_EQ(count, 4) << f0.c_str();
}

// Checkpoints of a long development stop before they hold too much; the final state is still there.
TEST(GenoConvFL0, CheckpointsAreBounded) {
  std::string axiom;
  for (int i = 0; i < 40; i++) axiom += "X()";
  // Each of the 40 X words adds one stick per pass and stays in the sequence, so growth is linear.
  // With the first stick that makes 99 * 40 + 1 sticks in a chain, and one part more than sticks.
  std::string genotype = "w:X\ni:axiom=S()" + axiom + ", time=100, numckp=50\nr:pred=X, succ=X()S()";
  LogCapture log;
  Developed d(genotype.c_str(), true);
  ASSERT_NE(d.model, nullptr);
  // Steps of 1/50 fall short of 100, so 99 passes run.
  const int parts = 99 * 40 + 2;
  EXPECT_EQ(d.model->getPartCount(), parts);
  int count = d.model->getCheckpointCount();
  // One checkpoint for each of the 100 * 50 steps would reach this number, so a lower count shows
  // that the recording stopped early.
  EXPECT_LT(count, 100 * 50);
  EXPECT_GT(count, 1);
  // The last checkpoint still has to show the finished model, even though those before it were cut
  // off.
  EXPECT_EQ(d.model->getCheckpoint(count - 1)->getPartCount(), parts);
  EXPECT_TRUE(log.has("fL_Builder", "develop", LOG_WARN, "Checkpoints stopped")) << log.text();
}

TEST(GenoConvFL0, ElementsMapToTheirGenotypeLines) {
  const char* genotype = "w:X, 1\ni:axiom=S()X(0)\nr:pred=X, succ=S()";
  Developed d(genotype, false, true);
  ASSERT_NE(d.model, nullptr);
  ASSERT_EQ(d.model->getJointCount(), 2);
  // A mapping holds character positions in the genotype, and the start of a line stands for the
  // whole line. Here "i:" is at 7 and "r:" at 23.
  int infoLine = SString(genotype).indexOf("i:");
  int ruleLine = SString(genotype).indexOf("r:");
  ASSERT_NE(d.model->getJoint(0)->getMapping(), nullptr);
  // The first stick is written in the axiom and the second comes from the rule, so each has to map
  // to its own line.
  EXPECT_TRUE(d.model->getJoint(0)->getMapping()->contains(infoLine));
  EXPECT_FALSE(d.model->getJoint(0)->getMapping()->contains(ruleLine));
  ASSERT_NE(d.model->getJoint(1)->getMapping(), nullptr);
  EXPECT_TRUE(d.model->getJoint(1)->getMapping()->contains(ruleLine));
  GenoConv_fL0 converter;
  MultiMap map;
  EXPECT_NE(converter.convert(genotype, &map, false), "");
  EXPECT_GT(map.entryCount(), 0);
}

// However maxwords is set, a pass that grows the sequence past the cap fails the development.
TEST(GenoConvFL0, GrowthIsCapped) {
  // The first rule doubles the sequence in each pass, the second multiplies it by twenty and also
  // asks for a very high maxwords. Neither may get round the cap.
  for (const char* genotype : {"w:X\ni:axiom=X(), time=100\nr:pred=X, succ=X()X()",
                               "w:X\ni:axiom=X(), time=100, maxwords=9999\nr:pred=X, succ=X()X()X()X()X()X()X()X()X()X()X()X()X()X()X()X()X()X()X()X()"}) {
    LogCapture log;
    GenoConv_fL0 converter;
    SString f0 = converter.convert(genotype, nullptr, false);
    EXPECT_EQ(f0, "") << genotype;
    EXPECT_TRUE(log.has("fL_Builder", "iterate", LOG_ERROR, "exceeds")) << log.text();
  }
  Developed d("w:X\ni:axiom=X(), time=100\nr:pred=X, succ=X()X()");
  EXPECT_EQ(d.model, nullptr);
  // The sequence a failed development leaves behind is bounded too, at twice the cap at most.
  EXPECT_LE((int)d.builder.sequence.size(), 2 * fL_Builder::kMaxSequenceItems);
}

}  // namespace
