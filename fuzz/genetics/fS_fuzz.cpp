// fuzz/genetics/fS_fuzz.cpp - fS trees, the fS to f0s converter and the fS operators on any text.
//
// The first byte seeds the random generator and picks the map, the
// checkpoints (for short texts), a renumbering of the neuron inputs and two
// switches of the operators; the rest is the genotype. Faults are
// fS_Exceptions; neither the converter nor the operators may let one out.
#include "foundation/math/random_generator.h"
#include "fuzz/genetics/geno_offspring_fuzz.h"
#include "fuzz/genetics/geno_operators_fuzz.h"
#include "genetics/fS/fs_exception.h"
#include "genetics/fS/fs_tree.h"
#include "genetics/fS/geno_conv_fs0s.h"
#include "genetics/fS/geno_fs.h"
#include "model/neuro_class_library.h"

namespace {

// The classes that mutations may add, as the program sets them at start-up.
bool genActiveClasses() {
  NeuroClassLibrary::current().setGenActive(NeuroClassLibrary::defaultGenActive);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp() && genActiveClasses();
  static GenoConv_fS0s converter;
  static Geno_fS operators;
  (void)ready;
  if (size < 1) return 0;
  uint8_t mode = data[0];
  getRandomGenerator().setSeed(mode);
  SString text = fuzzText(data + 1, size - 1, 4096);
  MultiMap map;
  // Every checkpoint copies the Model, so they are asked for on short texts only.
  converter.convert(text, (mode & 1) ? &map : nullptr, (mode & 2) && text.len() < 256);
  try {
    fS_Tree tree(text);
    tree.toString();
    tree.checkValidityOfPartSizes();
    tree.getRandomNode(mode & 4 ? 1 : 0);
    int neurons = (int)tree.getAllNeurons().size();
    if (neurons > 0) {
      int first = (mode >> 3) % neurons;
      tree.shiftNeuronInputs(first, first + (mode >> 6) % (neurons - first), mode & 4 ? 1 : -1);
      tree.toString();
    }
  } catch (const fS_Exception&) {
  }
  operators.settings.circleSection = (mode >> 4) & 1;
  operators.settings.strongAddPart = (mode >> 5) & 1;
  fuzzOperators(operators, data + 1, size - 1);
  fuzzOffspring(operators, text);
  return 0;
}
