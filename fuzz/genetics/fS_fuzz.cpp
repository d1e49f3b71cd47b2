// fuzz/genetics/fS_fuzz.cpp - the fS tree reader, writer, geometry and the fS to f0s converter on any text.
//
// The first byte seeds the random generator and picks the map, the
// checkpoints (for short texts) and a renumbering of the neuron inputs; the
// rest is the genotype. Faults are fS_Exceptions; the converter must not let one out.
#include "foundation/math/random_generator.h"
#include "fuzz/fuzz_support.h"
#include "genetics/fS/fs_exception.h"
#include "genetics/fS/fs_tree.h"
#include "genetics/fS/geno_conv_fs0s.h"
#include "model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = fuzzSetUp();
  static GenoConv_fS0s converter;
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
  return 0;
}
