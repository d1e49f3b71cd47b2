// neuro/ni_visual_motor_neuron.h - NI_VisualMotorNeuron, the visual-motor cortex "VMotor".
//
// Learns motor values from a line image (the channels of a vector eye on
// input 0, four per line). Input 1 picks the mode: 0 records the image and
// the teacher values of input 2 as one example; 1 runs. The first run step
// after recording trains a model of motor value 0 on the examples, prints
// its model text to standard output (users paste it into "params") and goes
// on predicting with it; a network built with that text predicts at once.
//
// Model text: "noDim=N " then per dimension "noSubsystem=M {", per memory
// "noFun=K " and its engine text (neuro/grad_opt_engine.h), and "} ".
#pragma once

#include "foundation/text/sstring.h"
#include "neuro/neuro_impl.h"
#include "neuro/visual_motor_memory.h"
#include "neuro/visual_snapshot.h"
#include <cstdint>
#include <memory>
#include <vector>

class NI_VisualMotorNeuron : public NeuroImpl {
 public:
  struct Properties {
    int32_t noIF;    // "noIF": feature components each kernel function reads, 0..4
    int32_t noDim;   // "noDim": output values
    SString params;  // "params": the model text
  };
  static constexpr int kMaxFeatureComponents = ImageFeature::kComponents;
  static constexpr int kMaxDimensions = 1000;
  static constexpr int kMaxFunctions = 1000;
  static constexpr size_t kMaxSnapshots = 100000;
  static constexpr int kVisualLines = 256;
  static constexpr double kTolerance = 0.0001;

  NI_VisualMotorNeuron();
  NeuroImpl* makeNew() override { return new NI_VisualMotorNeuron; }
  // Loads the model text; false (logged) for a malformed text or counts out of range.
  bool lateinit() override;
  void go() override;
  int hasVisualOutput() override { return 2; }
  // Per non-empty input line: its colour (relevance to output 0: strength in
  // bits 8..15 when removing the line lowers the output, else bits 0..7),
  // x1, y1, x2, y2 mapped from -1..1 to 6553..58980, -9999; then -9999.
  void getVisualOutput(std::vector<int>& out) override;

  // The model text of all loaded and trained memories.
  SString modelText() const;
  // The features of input 0's lines, leaving out line skip and lines of four zeros.
  VisualSnapshot takeSnapshot(int skip = -1) const;
  // Per dimension below noDim, the sum of its memories' predictions; written
  // to the channels when write is set.
  std::vector<double> predict(const VisualSnapshot& snapshot, bool write);
  // Trains one memory on the recorded examples (at least two) and prints the model text.
  void train();

  const std::vector<VisualSnapshot>& getSnapshots() const { return snapshots; }
  using Memories = std::vector<std::unique_ptr<VisualMotorMemory>>;
  const std::vector<Memories>& getModels() const { return models; }

 private:
  bool loadModels(const char* text);

  Properties props;
  std::vector<VisualSnapshot> snapshots;
  std::vector<Memories> models;  // per output dimension
  bool needsTraining = false;
  bool snapshotsFull = false;  // the cap was reported
};
