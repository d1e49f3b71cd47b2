// genetics/f9/geno_conv_f90.h - GenoConv_f90, the converter of the turtle encoding f9 into f0.
//
// An f9 genotype walks a turtle over the integer grid, one unit per direction
// letter: L and R move along x (-1, +1), B and F along y, D and U along z; other
// characters are skipped but still count as genotype positions. Every grid point
// visited becomes a ball-and-stick Part, numbered in order of first visit, and
// every step a Joint between the Parts it joins; walking an edge again only adds
// the letter to that Joint's mapping. Visited points and Joints are looked up in
// hash tables, so a conversion takes time linear in the genotype length.
//
// Joints are coloured along a rainbow in the order they were made, each Part gets
// the mean colour of its Joints, and the Part where the turtle stopped is white.
#pragma once

#include "model/geno_converter.h"

class GenoConv_f90 : public GenoConverter {
 public:
  // The direction letters; letter k moves axis k / 2 by 2 (k mod 2) - 1.
  static constexpr const char* kLetters = "LRBFDU";

  GenoConv_f90();

  // The f0 text, empty when the walk visits fewer than two grid points. With a
  // map, fills it from genotype positions to f0 positions; with checkpoints,
  // the Model records one checkpoint after each step.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;
};
