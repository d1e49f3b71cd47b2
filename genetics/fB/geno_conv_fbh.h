// genetics/fB/geno_conv_fbh.h - GenoConv_fBH, the converter of the gene encoding fB to the handle encoding fH.
//
// An fB genotype is the number of dimensions N on its first line, then a
// string of lowercase letters with genes from "aa" to "zz" (fb_genes.h).
// Inside a gene every letter is one value of an fH handle: the first (the
// type letter) says the kind ("a".."i" stick, "j".."p" neuron, any other
// connection) and gives field 0 as well; the next ones give the fields in
// table order; once every field has a value the next letter starts a further
// handle of the same gene (as its type only). Neuron details come from the
// gene's quoted texts, the k-th neuron of a gene taking the k-th text.
#pragma once

#include "foundation/param/param_entry.h"
#include "model/geno_converter.h"

class fH_Builder;
class fH_Handle;

class GenoConv_fBH : public GenoConverter {
 public:
  // More handles than this in one conversion give the empty result (logged):
  // overlapping genes could make them quadratic in the text.
  static constexpr int kMaxHandles = 1000;

  GenoConv_fBH();

  // The fH text of the genes; empty for a bad first line, an unclosed quoted
  // text or too many handles. The map goes from each handle's gene (from its
  // type letter on, for the later handles of a gene) to its fH line.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;

  // A coordinate or property value: "a" the minimum .. "z" the maximum, clamped.
  static double letterToValue(char c, double min, double max);
  // A connection weight: "n" 0.001, doubling up to "z" 4.096; "m" -0.001 down to "a" -4.096.
  static double letterToWeight(char c);
};
