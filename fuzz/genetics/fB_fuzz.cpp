// fuzz/genetics/fB_fuzz.cpp - the fB gene converter, the fH converter on its output, and the fB operators on any text.
//
// The first byte seeds the random generator and picks the map and the
// operator weights; the rest is the genotype.
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_offspring_fuzz.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/fB/geno_conv_fbh.h"
#include "genetics/fB/geno_fb.h"
#include "genetics/fH/geno_conv_fh0.h"

// Up to this many handles the checkpointed f0 text stays within a few thousand lines.
constexpr int kMaxCheckpointedHandles = 64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static GenoConv_fBH converter;
  static GenoConv_fH0 bodies;
  static Geno_fB operators;
  (void)ready;
  if (size < 1) return 0;
  uint8_t mode = data[0];
  getRandomGenerator().setSeed(mode);
  operators.par.setDefaults();
  // Every mutation and both crossovers get their turn.
  if (mode & 8) {
    for (int k = 0; k < 6; k++) operators.settings.mutations[k] = k == (mode >> 4) % 6 ? 1 : 0;
    operators.settings.crossovers[0] = operators.settings.crossovers[1] = 0;
    operators.settings.crossovers[(mode >> 7) & 1] = 1;
  }
  SString text = fuzzText(data + 1, size - 1, 4096);
  MultiMap map;
  SString handles = converter.convert(text, (mode & 1) ? &map : nullptr, false);
  // Every handle is a development stage and every stage's checkpoint holds the
  // body so far, so the f0 text grows with the square of the handle count.
  // Overlapping genes give many handles from a short text: count the handles.
  int handleCount = 0;
  for (int i = 0; i < handles.len(); i++) handleCount += handles.c_str()[i] == '\n';
  bool checkpoints = (mode & 2) != 0 && handleCount <= kMaxCheckpointedHandles;
  if (handles.len() > 0) bodies.convert(handles, nullptr, checkpoints);
  for (int i = 0; i < text.len(); i++) operators.style(text.c_str(), i);
  fuzzOperators(operators, data + 1, size - 1);
  fuzzOffspring(operators, text);
  return 0;
}
