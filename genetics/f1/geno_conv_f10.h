// genetics/f1/geno_conv_f10.h - GenoConv_f10, the converter of the recursive encoding f1 into f0.
//
// An f1 genotype is a tree of sticks: "X" grows one stick (a Joint and the
// Part at its far end), modifier letters in front change the properties of
// that stick and of what grows from it, "(a,b,...)" splits the tree into
// branches that fan out from one Part, and "[...]" defines a neuron near the
// latest stick. The text is read without nesting native calls (an explicit
// work list holds the pending branches), so genotype length and branching
// depth are limited by memory only.
#pragma once

#include "model/geno_converter.h"

class GenoConv_f10 : public GenoConverter {
 public:
  GenoConv_f10();

  // The f0 text of the creature, empty when the text holds a character that
  // cannot be read or the resulting Model is invalid. With a map, fills it from
  // f1 character ranges to f0 character ranges. With checkpoints, the Model
  // records one checkpoint after each stick.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;
};
