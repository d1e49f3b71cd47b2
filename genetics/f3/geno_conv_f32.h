// genetics/f3/geno_conv_f32.h - GenoConv_f32, the converter of the letter-gene encoding f3 into f2.
//
// Each gene's letters decode into f2 element lines: a kind letter, 2N
// coordinate letters, then the kind's property letters (joint properties, a
// neuron class and its properties, a connection weight). Overlapping genes
// decode the same letters again, so the output is capped at the number of
// element lines f2 accepts.
#pragma once

#include "model/geno_converter.h"

class GenoConv_f32 : public GenoConverter {
 public:
  GenoConv_f32();

  // The f2 text; empty for a genotype that fails the f3 check or decodes
  // into more element lines than f2 accepts.
  SString convert(const SString& genes, MultiMap* map, bool checkpoints) override;

  // Replaces out with the f2 line of the element starting at letters (at
  // most `available` of them); returns how many letters it used (at least one).
  int decodeElement(const char* letters, int available, SString& out) const;
  // "%s=%g," for an f0 Part or Joint property coded by letter c.
  static void decodePartProperty(const char* id, char c, SString& out);
  static void decodeJointProperty(const char* id, char c, SString& out);
  // The weight of a connection coded by letter c: -64 ('a') .. -1/64 ('m'), 1/64 ('n') .. 64 ('z').
  static double decodeWeight(char c);

 private:
  int dimensions = 0;
};
