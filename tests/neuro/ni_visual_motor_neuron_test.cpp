// tests/neuro/ni_visual_motor_neuron_test.cpp - the visual-motor cortex: model texts, recording, training and the relevance picture.
#include "neuro/ni_visual_motor_neuron.h"

#include "foundation/math/random_generator.h"
#include "tests/neuro/neuro_test_support.h"
#include "tests/test_support.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Chs holding the image (input 0), the mode (1) and the teacher values (2)
// of a cortex. The tests set the Chs' states and run the cortex's go alone,
// so each call sees exactly the values set.
struct CortexFixture {
  NetFixture f;
  // Builds neurons 0 to 4: a constant source, three Chs and the cortex. An image line needs four
  // channels, so Ch 1 gets 4 * lines connections; Ch 3 gets one for each teacher value. The order
  // of the last three connections fixes the cortex's inputs as image, mode and teacher.
  CortexFixture(const std::string& properties, int lines, int teachers = 1) {
    std::string f0 = "p:\nn:d=*\nn:d=Ch\nn:d=Ch\nn:d=Ch\nn:d=VMotor\n";
    for (int i = 0; i < 4 * lines; i++) f0 += "c:1, 0\n";
    f0 += "c:2, 0\n";
    for (int i = 0; i < teachers; i++) f0 += "c:3, 0\n";
    f0 += "c:4, 1\nc:4, 2\nc:4, 3\n";
    f.model = modelFromF0(f0, false, false);
    // The properties must be in place before the net is constructed, because the cortex reads them
    // in lateinit, which runs during that construction. A LogCapture meant to see lateinit
    // messages therefore has to exist before the fixture.
    f.model->getNeuro(4)->setClassParams(SString(properties.c_str()));
    f.net = new NeuroNetImpl(*f.model, f.config, nullptr, nullptr);
  }
  // Null when the cortex did not initialise.
  NI_VisualMotorNeuron* cortex() {
    NeuroImpl* impl = f.impl(4);
    // The pointer alone is not enough: an implementation whose initialisation failed is also
    // reported as null.
    return impl && impl->status == NeuroImpl::STATUS_INITIALIZED ? static_cast<NI_VisualMotorNeuron*>(impl) : nullptr;
  }
  // Resizes the Ch to the given values and writes its current state directly, so the cortex sees
  // the image without a net step in between.
  void setImage(const std::vector<double>& channels) {
    f.impl(1)->setChannelCount((int)channels.size());
    for (size_t i = 0; i < channels.size(); i++) f.impl(1)->setCurrentState((int)i, channels[i]);
  }
  void setTeacher(const std::vector<double>& values) {
    f.impl(3)->setChannelCount((int)values.size());
    for (size_t i = 0; i < values.size(); i++) f.impl(3)->setCurrentState((int)i, values[i]);
  }
  void step(double mode) {
    f.impl(2)->setCurrentState(0, mode);
    // Nothing commits the result here, so tests read outputs through getNewState. The cortex must
    // have initialised, as the pointer is not checked.
    cortex()->go();
  }
};

// An engine text for one kernel function over one input with all parameters v.
std::string functionText(double v) {
  // Giving all parameters one value makes the text recognisable: after loading, a test can tell
  // from a single parameter which text a memory came from.
  KernelFunSet set(nullptr, 1);
  set.addFunction();
  for (OptParam& p : set.getParams()) p.value = v;
  SString text;
  set.writeText(text);
  return text.c_str();
}

// Components 0 to 3 are centre x, centre y, length and angle. The line (1, -1) to (1, 1) gives
// centre (1, 0), length 2 and angle pi / 2.
TEST(ImageFeature, CentreLengthAndAngle) {
  struct Case {
    double x1, y1, x2, y2;
    double cx, cy, length, angle;
  };
  const Case cases[] = {
      {0, 0, 2, 0, 1, 0, 2, 0},
      {1, -1, 1, 1, 1, 0, 2, M_PI / 2},
      {0, 0, 1, 1, 0.5, 0.5, std::sqrt(2.0), M_PI / 4},
  };
  for (const Case& c : cases) {
    ImageFeature f(c.x1, c.y1, c.x2, c.y2);
    EXPECT_DOUBLE_EQ(f.component(0), c.cx);
    EXPECT_DOUBLE_EQ(f.component(1), c.cy);
    EXPECT_DOUBLE_EQ(f.component(2), c.length);
    EXPECT_DOUBLE_EQ(f.component(3), c.angle);
    // Indexes outside 0 to 3 read as 0 on both sides.
    EXPECT_EQ(f.component(4), 0);
    EXPECT_EQ(f.component(-1), 0);
  }
}

// A model text gives the number of dimensions, then a count of memories for each, followed by
// their engine texts in braces when the count is above zero. A text that breaks this form must
// leave the neuron uninitialised with an error logged.
TEST(NIVisualMotorNeuron, ModelTextsLoadOrDisableTheNeuron) {
  // Two different values, so that swapped or repeated blocks would show up below.
  const std::string one = functionText(0.5), other = functionText(-0.25);
  struct Case {
    std::string params;
    bool loads;
    std::vector<size_t> memories;  // per dimension
  };
  const Case cases[] = {
      {"noDim=0 noSubsystem=0", true, {}},
      {"noDim=2 noSubsystem=0", true, {0, 0}},
      {"noDim=2 noSubsystem=1 {noFun=1 " + one + "} noSubsystem=1 {noFun=1 " + other + "} ", true, {1, 1}},
      {"noDim=1 noSubsystem=2 {noFun=1 " + one + "noFun=1 " + other + "} ", true, {2}},
      {"", false, {}},
      {"noDim=1", false, {}},
      {"noDim=1 noSubsystem=1", false, {}},                        // no "noFun"
      {"noDim=1 noSubsystem=1 {noFun=1 n[34] m[0 0]", false, {}},  // a cut engine text
      {"noDim=5000 noSubsystem=0", false, {}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    CortexFixture x("noIF=1, noDim=1, params=\"" + c.params + "\"", 1);
    if (!c.loads) {
      EXPECT_EQ(x.cortex(), nullptr) << c.params;
      EXPECT_TRUE(log.has("NI_VisualMotorNeuron", "lateinit", LOG_ERROR, "File format error")) << c.params;
      continue;
    }
    ASSERT_NE(x.cortex(), nullptr) << c.params;
    ASSERT_EQ(x.cortex()->getModels().size(), c.memories.size()) << c.params;
    for (size_t d = 0; d < c.memories.size(); d++) EXPECT_EQ(x.cortex()->getModels()[d].size(), c.memories[d]);
  }
  // the second dimension's memory comes from the second block
  CortexFixture two("noIF=1, noDim=2, params=\"" + cases[2].params + "\"", 1);
  ASSERT_NE(two.cortex(), nullptr);
  EXPECT_EQ(two.cortex()->getModels()[1][0]->getFunctions().getParams()[0].value, -0.25);
  EXPECT_EQ(two.cortex()->getModels()[1][0]->dimension, 1);
  // Writing the loaded model back gives the same text to the last character, including the space
  // after the closing brace.
  EXPECT_STREQ(two.cortex()->modelText().c_str(), cases[2].params.c_str());
}

// The model text used here is a valid one, so the refusal comes from noIF or noDim.
TEST(NIVisualMotorNeuron, CountsOutOfRangeDisableTheNeuron) {
  for (const char* properties : {"noIF=5, noDim=1", "noIF=-1, noDim=1", "noIF=1, noDim=-2", "noIF=1, noDim=5000"}) {
    LogCapture log;
    CortexFixture x(std::string(properties) + ", params=\"noDim=0 noSubsystem=0\"", 1);
    EXPECT_EQ(x.cortex(), nullptr) << properties;
    EXPECT_TRUE(log.has("NI_VisualMotorNeuron", "lateinit", LOG_ERROR)) << properties;
  }
}

TEST(NIVisualMotorNeuron, RecordsExamplesAndIgnoresOtherModes) {
  // Two image lines and five teacher channels for two dimensions, so there are more teacher values
  // than the cortex can use.
  CortexFixture x("noIF=4, noDim=2, params=\"noDim=0 noSubsystem=0\"", 2, 5);
  ASSERT_NE(x.cortex(), nullptr);
  EXPECT_EQ(x.cortex()->getChannelCount(), 2);
  x.setImage({2, 0, 0, 0, 0, 0, 0, 0});  // the second line is all zeros
  x.setTeacher({0.5, -0.5, 7, 8, 9});
  x.step(1);  // run before any example: outputs 0
  EXPECT_EQ(x.cortex()->getNewState(0), 0);
  EXPECT_EQ(x.cortex()->getNewState(1), 0);
  x.step(0.7);  // truncated to 0: record
  // Recording an example sets output 0 to 1.
  EXPECT_EQ(x.cortex()->getNewState(0), 1.0);
  // Modes 3 and -1 are neither record nor run; the snapshot count must stay at one.
  x.step(3);
  x.step(-1);
  ASSERT_EQ(x.cortex()->getSnapshots().size(), 1u);
  const VisualSnapshot& s = x.cortex()->getSnapshots()[0];
  // Just the first noDim teacher values are kept; 7, 8 and 9 are dropped.
  EXPECT_EQ(s.move.values, (std::vector<double>{0.5, -0.5}));
  // The all-zero second line yields no feature, leaving the line from (0, 0) to (2, 0) with length
  // 2.
  ASSERT_EQ(s.features.size(), 1u);
  EXPECT_EQ(s.features[0].component(2), 2);
  EXPECT_EQ(s.text(), "\nImage features for alpha: 0.5 (1, 0, 2, 0) ");
}

TEST(NIVisualMotorNeuron, LoadedMemoriesOfOneDimensionAddUp) {
  const std::string one = functionText(0.5), other = functionText(-0.25);
  CortexFixture x("noIF=1, noDim=1, params=\"noDim=1 noSubsystem=2 {noFun=1 " + one + "noFun=1 " + other + "} \"", 1);
  ASSERT_NE(x.cortex(), nullptr);
  x.setImage({0.25, 0.5, 0.75, 1});
  x.step(1);
  VisualSnapshot s = x.cortex()->takeSnapshot();
  double first = x.cortex()->getModels()[0][0]->predict(s), second = x.cortex()->getModels()[0][1]->predict(s);
  // Both parts must be nonzero, otherwise the sum below could not be told from one memory
  // answering alone.
  EXPECT_NE(first, 0);
  EXPECT_NE(second, 0);
  EXPECT_DOUBLE_EQ(x.cortex()->getNewState(0), first + second);
}

TEST(NIVisualMotorNeuron, TrainsPrintsItsModelAndGoesOn) {
  // A fixed seed makes the training run repeatable.
  getRandomGenerator().setSeed(5);
  CortexFixture x("noIF=1, noDim=1, params=\"noDim=0 noSubsystem=0\"", 1);
  ASSERT_NE(x.cortex(), nullptr);
  // the teacher is the line's centre x
  const double centres[] = {-0.5, 0.0, 0.5, 0.25};
  for (double c : centres) {
    // A horizontal line of length 0.2 around c: for c = 0.25 it runs from 0.15 to 0.35. Length and
    // angle stay the same, so centre x is what carries the teacher value.
    x.setImage({c - 0.1, 0, c + 0.1, 0});
    x.setTeacher({c});
    x.step(0);
  }
  // The centre is 0.5, the same image as the third example, which is why 0.5 is the value expected
  // after training.
  x.setImage({0.4, 0, 0.6, 0});
  testing::internal::CaptureStdout();
  // The first run after recording trains the model and then predicts within the same call, so the
  // output read below already comes from the new model.
  x.step(1);
  std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(x.cortex()->getModels().size(), 1u);
  std::string model = x.cortex()->modelText().c_str();
  // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
  EXPECT_EQ(model.rfind("noDim=1 noSubsystem=1 {noFun=2 n[34] m[0 0]", 0), 0u);
  EXPECT_NE(printed.find("\nDifferences: "), std::string::npos);
  EXPECT_NE(printed.find(model), std::string::npos);
  EXPECT_NE(printed.find("\nOptimization took "), std::string::npos);
  double trained = x.cortex()->getNewState(0);
  EXPECT_NEAR(trained, 0.5, 0.25);  // it learned something near the teacher

  // pasted into a new network, the printed model predicts the same
  CortexFixture pasted("noIF=1, noDim=1, params=\"" + model + "\"", 1);
  ASSERT_NE(pasted.cortex(), nullptr);
  pasted.setImage({0.4, 0, 0.6, 0});
  pasted.step(1);
  // The model has passed through text, so the two predictions are compared with a tolerance rather
  // than for equality.
  EXPECT_NEAR(pasted.cortex()->getNewState(0), trained, 1e-3);
}

// With a single example the run warns, prints nothing, creates no models and leaves the output at
// 0.
TEST(NIVisualMotorNeuron, TrainingNeedsTwoExamples) {
  LogCapture log;
  CortexFixture x("noIF=1, noDim=1, params=\"noDim=0 noSubsystem=0\"", 1);
  x.setImage({0.1, 0, 0.3, 0});
  x.step(0);
  testing::internal::CaptureStdout();
  x.step(1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(log.has("NI_VisualMotorNeuron", "train", LOG_WARN, "at least two"));
  EXPECT_TRUE(x.cortex()->getModels().empty());
  EXPECT_EQ(x.cortex()->getNewState(0), 0);
}

TEST(NIVisualMotorNeuron, VisualOutputColoursLinesByRelevance) {
  CortexFixture none("noIF=1, noDim=0, params=\"noDim=0 noSubsystem=0\"", 3);
  none.setImage({-1, 0, 1, 1, 0, 0, 0, 0, 0.5, -0.5, 0, 0});
  std::vector<int> out;
  none.cortex()->getVisualOutput(out);
  // A line takes six numbers: colour, two points and -9999; one more -9999 ends the list.
  // Coordinates map as (0.5 + 0.4 * v) * 65534, cut to an integer, so -1 gives 6553, 0 gives 32767
  // and 1 gives 58980. Without models the colour is 0, and the all-zero line is skipped.
  EXPECT_EQ(out, (std::vector<int>{0, 6553, 32767, 58980, 58980, -9999, 0, 45873, 19660, 32767, 32767, -9999, -9999}));

  const std::string one = functionText(0.5);
  CortexFixture x("noIF=1, noDim=1, params=\"noDim=1 noSubsystem=1 {noFun=1 " + one + "} \"", 3);
  x.setImage({-1, 0, 0.5, 1, 0.3, 0.3, 0.9, 0.3, 0, 0, 0, 0});
  out.clear();
  testing::internal::CaptureStdout();
  x.cortex()->getVisualOutput(out);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 3);  // one snapshot per line
  ASSERT_EQ(out.size(), 13u);  // two lines, the empty one left out
  VisualSnapshot s = x.cortex()->takeSnapshot();
  auto& memory = *x.cortex()->getModels()[0][0];
  double all = memory.predict(s);
  // how much each line adds; the larger one gets full strength
  double without[2] = {all - memory.predict(x.cortex()->takeSnapshot(0)), all - memory.predict(x.cortex()->takeSnapshot(1))};
  int strongest = std::fabs(without[0]) >= std::fabs(without[1]) ? 0 : 1;
  int colour = out[(size_t)strongest * 6];
  // The sign picks the colour: 255 << 8 for a line that raises the prediction, 255 for one that
  // lowers it.
  EXPECT_EQ(colour, without[strongest] > 0 ? 255 << 8 : 255);
}

TEST(NIVisualMotorNeuron, ExampleListHasACap) {
  LogCapture log;
  CortexFixture x("noIF=1, noDim=1, params=\"noDim=0 noSubsystem=0\"", 1);
  // Two steps more than fit, to show that the surplus is dropped.
  for (size_t i = 0; i < NI_VisualMotorNeuron::kMaxSnapshots + 2; i++) x.step(0);
  EXPECT_EQ(x.cortex()->getSnapshots().size(), NI_VisualMotorNeuron::kMaxSnapshots);
  int warnings = 0;
  for (const auto& e : log.entries()) warnings += e.object == "NI_VisualMotorNeuron" && e.level == LOG_WARN;
  // Two examples were refused, yet the warning appears once.
  EXPECT_EQ(warnings, 1);
}

}  // namespace
