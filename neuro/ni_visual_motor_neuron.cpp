// neuro/ni_visual_motor_neuron.cpp - NI_VisualMotorNeuron, the visual-motor cortex "VMotor".
#include "neuro/ni_visual_motor_neuron.h"

#include "foundation/log/log.h"
#include "foundation/param/member_offset.h"
#include "neuro/segment_clip.h"
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {
// Learns to map line images to motor values: examples are recorded, a memory of kernel functions
// is fitted to them, and an output is the sum of its memories' predictions. lateinit fills models
// from text, while go either appends to snapshots or trains when needed and then predicts.
// takeSnapshot supplies the image for recording, for prediction and for the relevance picture,
// which repeats the prediction with one line left out at a time. needsTraining links the two
// modes: recording sets it and the next run step clears it.
constexpr ParamEntry visualMotorTable[] = {
    {"Visual-Motor Cortex [EXPERIMENTAL!]", 1, 3, "VMotor", nullptr, 0, nullptr, nullptr, nullptr},
    {"noIF", 0, 0, "number of basic features", "d   ", MEMBER_OFFSET(NI_VisualMotorNeuron::Properties, noIF),
     nullptr, nullptr, nullptr},
    {"noDim", 0, 0, "number of degrees of freedom", "d   ", MEMBER_OFFSET(NI_VisualMotorNeuron::Properties, noDim),
     nullptr, nullptr, nullptr},
    {"params", 0, 0, "parameters", "s   ", MEMBER_OFFSET(NI_VisualMotorNeuron::Properties, params), nullptr,
     nullptr, nullptr},
    {nullptr, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
};
static_assert(paramFieldCountMatches(visualMotorTable));

constexpr int kTrainedFunctions = 2;
constexpr size_t kPrintedModelLength = 9999;
constexpr int kVisualEnd = -9999;
constexpr int kSignShift = 8;

// Moves past the next occurrence of key and then past the next "=", and reads
// the integer there; false when any is missing or the integer is outside 0..limit.
bool readKey(const char*& cursor, const char* key, long limit, long& value) {
  const char* found = std::strstr(cursor, key);
  if (!found) return false;
  const char* equals = std::strchr(found + std::strlen(key), '=');
  if (!equals) return false;
  char* end = nullptr;
  value = std::strtol(equals + 1, &end, 10);
  if (end == equals + 1 || value < 0 || value > limit) return false;
  cursor = end;
  return true;
}

// Maps 0 to 32767, 1 to 58980 and -1 to 6553. clampedTrunc turns NaN into 0 but lets values up to
// 2^40 through, so the result must still be limited before the cast to int.
int quantiseLine(double v) {
  int64_t q = clampedTrunc(v * 32767 * 0.8 + 32767);
  return (int)(q > INT_MAX ? INT_MAX : q < -INT_MAX ? -INT_MAX : q);
}
}  // namespace

NI_VisualMotorNeuron::NI_VisualMotorNeuron() : props{0, 0, SString()} { bindProperties(visualMotorTable, &props); }

bool NI_VisualMotorNeuron::lateinit() {
  needsTraining = false;
  // Checked before anything uses the counts: noDim sizes the channels and the prediction vectors,
  // and noIF is passed to every memory.
  if (props.noIF < 0 || props.noIF > kMaxFeatureComponents || props.noDim < 0 || props.noDim > kMaxDimensions) {
    logPrintf("NI_VisualMotorNeuron", "lateinit", LOG_ERROR,
              "noIF %d must be within 0..%d and noDim %d within 0..%d; the neuron is disabled", props.noIF,
              kMaxFeatureComponents, props.noDim, kMaxDimensions);
    return false;
  }
  setChannelCount(props.noDim);
  // A text lacking either leading key is refused, so a neuron that has yet to learn still needs
  // one; "noDim=0 noSubsystem=0" loads no models and succeeds.
  if (!loadModels(props.params.c_str())) {
    logPrintf("NI_VisualMotorNeuron", "lateinit", LOG_ERROR,
              "File format error in the model text 'params' (expected noDim=, noSubsystem= and a noFun= with an "
              "engine text per memory); the neuron is disabled");
    return false;
  }
  return true;
}

// Memories are collected in a local list and moved into models only at the end, so a failure
// midway leaves models empty instead of half filled.
bool NI_VisualMotorNeuron::loadModels(const char* text) {
  models.clear();
  const char* cursor = text ? text : "";
  long dimensions = 0, memories = 0;
  if (!readKey(cursor, "noDim", kMaxDimensions, dimensions)) return false;
  // This count has no practical limit, but each memory must find its own "noFun" further on in the
  // text, so an exaggerated count ends in failure when the text runs out.
  if (!readKey(cursor, "noSubsystem", LONG_MAX, memories)) return false;
  cursor = text;  // the first memory's "noFun" is looked for from the start
  std::vector<Memories> loaded;
  for (long d = 0; d < dimensions; d++) {
    Memories entry;
    for (long j = 0; j < memories; j++) {
      long functions = 0;
      if (!readKey(cursor, "noFun", kMaxFunctions, functions)) return false;
      auto memory = std::make_unique<VisualMotorMemory>((int)d, props.noIF);
      // The functions must exist before readText, which gets no count of its own; it returns the
      // position to continue from, or null on failure.
      for (long k = 0; k < functions; k++) memory->getFunctions().addFunction();
      cursor = memory->getFunctions().readText(cursor);
      if (!cursor) return false;
      entry.push_back(std::move(memory));
    }
    loaded.push_back(std::move(entry));
  }
  models = std::move(loaded);
  return true;
}

// The dimension count is that of the models held, not props.noDim. After one training on an empty
// list the text starts "noDim=1 noSubsystem=1 {noFun=2 ".
SString NI_VisualMotorNeuron::modelText() const {
  SString text;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "noDim=%d ", (int)models.size());
  text += buffer;
  for (const Memories& entry : models) {
    std::snprintf(buffer, sizeof buffer, "noSubsystem=%d {", (int)entry.size());
    text += buffer;
    for (const auto& memory : entry) {
      std::snprintf(buffer, sizeof buffer, "noFun=%d ", memory->getFunctions().getFunctionCount());
      text += buffer;
      memory->getFunctions().writeText(text);
    }
    text += "} ";
  }
  return text;
}

VisualSnapshot NI_VisualMotorNeuron::takeSnapshot(int skip) const {
  VisualSnapshot snapshot;
  snapshot.move.values.assign((size_t)(props.noDim > 0 ? props.noDim : 0), 0.0);
  // Integer division drops an incomplete last line: 10 channels give 2 lines.
  int lines = getInputChannelCount(0) / 4;
  if (getInputCount() < 1) lines = 0;
  for (int k = 0; k < lines; k++) {
    double x1 = getInputState(0, 4 * k), y1 = getInputState(0, 4 * k + 1);
    double x2 = getInputState(0, 4 * k + 2), y2 = getInputState(0, 4 * k + 3);
    // skip is compared with the input line number, not the position in features, so callers can
    // count lines without regard to all-zero ones.
    if (k == skip || (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0)) continue;
    snapshot.features.emplace_back(x1, y1, x2, y2);
  }
  return snapshot;
}

std::vector<double> NI_VisualMotorNeuron::predict(const VisualSnapshot& snapshot, bool write) {
  std::vector<double> sums((size_t)(props.noDim > 0 ? props.noDim : 0), 0.0);
  for (size_t i = 0; i < sums.size(); i++) {
    // Dimensions without a model predict 0, and models beyond noDim are not consulted.
    if (i < models.size())
      for (auto& memory : models[i]) sums[i] += memory->predict(snapshot);
    if (write) setState((int)i, sums[i]);
  }
  return sums;
}

void NI_VisualMotorNeuron::train() {
  if (props.noDim <= 0) return;
  if (snapshots.size() < 2) {
    logPrintf("NI_VisualMotorNeuron", "train", LOG_WARN,
              "training needs at least two recorded examples, found %d; nothing learned", (int)snapshots.size());
    return;
  }
  auto memory = std::make_unique<VisualMotorMemory>(0, props.noIF);
  // The examples have to be in place before optimize, which receives only the random-start flag
  // and the tolerance. snapshots keeps its content, so later recording adds to the same set.
  memory->examples = snapshots;
  for (int k = 0; k < kTrainedFunctions; k++) memory->getFunctions().addFunction();
  std::time_t started = std::time(nullptr);
  memory->getFunctions().optimize(true, kTolerance);
  std::time_t finished = std::time(nullptr);
  memory->printDifferences();
  Memories entry;
  entry.push_back(std::move(memory));
  models.push_back(std::move(entry));
  SString text = modelText();
  std::fwrite(text.c_str(), 1, std::min((size_t)text.len(), kPrintedModelLength), stdout);
  std::printf("\nOptimization took %ld [s]", (long)(finished - started));
  std::fflush(stdout);
}

void NI_VisualMotorNeuron::go() {
  VisualSnapshot snapshot = takeSnapshot();
  // Truncation makes 0.9 and -0.5 count as mode 0 and 1.7 as mode 1; with 2 or more nothing is
  // recorded or predicted.
  double mode = std::trunc(getInputState(1, 0));
  if (mode == 0) {
    // The smaller count keeps the index inside move.values, which has noDim entries; outputs
    // without a teacher channel are recorded as 0.
    int teachers = std::min(props.noDim, getInputChannelCount(2));
    for (int i = 0; i < teachers; i++) snapshot.move.values[(size_t)i] = getInputState(2, i);
    if (snapshots.size() < kMaxSnapshots) {
      snapshots.push_back(std::move(snapshot));
    } else if (!snapshotsFull) {
      snapshotsFull = true;
      logPrintf("NI_VisualMotorNeuron", "go", LOG_WARN, "%d examples recorded; further ones are not kept",
                (int)kMaxSnapshots);
    }
    needsTraining = true;
    newState = 1.0;
  } else if (mode == 1) {
    if (needsTraining) {
      train();
      // Cleared even if train declined for lack of examples, so its warning is not repeated each
      // step; the next recording sets it again.
      needsTraining = false;
    }
    predict(snapshot, true);
  }
}

void NI_VisualMotorNeuron::getVisualOutput(std::vector<int>& out) {
  int lines = getInputCount() < 1 ? 0 : std::min(getInputChannelCount(0) / 4, kVisualLines);
  std::vector<float> relevance((size_t)lines, 0.0f);
  std::vector<bool> lowers((size_t)lines, false);
  if (props.noDim > 0 && lines > 0) {
    // Only output 0 is examined, and passing false keeps drawing from changing the neuron's state.
    double base = predict(takeSnapshot(), false)[0];
    for (int k = 0; k < lines; k++) {
      VisualSnapshot without = takeSnapshot(k);
      std::fputs(without.text().c_str(), stdout);
      double v = predict(without, false)[0];
      lowers[(size_t)k] = base > v;
      relevance[(size_t)k] = (float)(base > v ? base - v : v - base);
    }
    float max = relevance[0];
    for (float r : relevance) max = std::max(max, r);
    // If no line has an effect, dividing would give NaN, which has no defined conversion to an int
    // colour.
    if (max != 0)
      for (float& r : relevance) r /= max;
  }
  for (int k = 0; k < lines; k++) {
    double c[4];
    for (int i = 0; i < 4; i++) c[i] = getInputState(0, 4 * k + i);
    if (c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0) continue;
    int colour = (int)(255.0f * relevance[(size_t)k]);
    if (lowers[(size_t)k]) colour <<= kSignShift;
    out.insert(out.end(), {colour, quantiseLine(c[0]), quantiseLine(c[1]), quantiseLine(c[2]), quantiseLine(c[3]),
                           kVisualEnd});
  }
  out.push_back(kVisualEnd);
}
