// genetics/f0/geno_f0.h - Geno_f0, the genetic operators of ball-and-stick f0 genotypes.
//
// The f0 member of Geno_f0Family, on ball-and-stick Models; its repair
// shortens too long Joints. The settings (two inhibit switches and the
// weights of its mutation methods) form the table "Genetics: f0".
#pragma once

#include "genetics/f0/f0_model_edits.h"
#include "genetics/f0/f0_mutation_kinds.h"
#include "genetics/f0/geno_f0_family.h"
#include <cstdint>

class Geno_f0 : public Geno_f0Family {
 public:
  static constexpr int kMethodCount = f0MethodCount(F0_ENCODING_F0);

  Geno_f0();

  // Shortens the longest too-long Joints (at most parts/3 + 1 of them) to 0.9999 of the allowed length.
  static void fixLongJoints(Model& m);

  // Settings (table "Genetics: f0").
  int32_t f0_nodel_tag = 1;
  int32_t f0_nomod_tag = 1;
  double probs[kMethodCount] = {};  // relative weights of the mutation methods, by method number
  f0_ChangeWeights change_weights;

 private:
  f0_MutationContext context() const override { return {f0_nodel_tag, f0_nomod_tag, change_weights}; }
  const double* methodWeights() const override { return probs; }
  bool mutatePart(Model& m, f0_MutationKind kind, int& change) override;
  int newJointShape() override { return Joint::SHAPE_STICK; }
  bool addPart(Model& m, int& change);
  bool movePart(Model& m, int& change);
};
