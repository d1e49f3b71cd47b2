// genetics/f0/geno_f0.h - Geno_f0, the genetic operators of ball-and-stick f0 genotypes.
//
// The f0 member of Geno_f0Family, on ball-and-stick Models; its repair
// shortens too long Joints. The settings (22 mutation weights and two inhibit
// switches) form the table "Genetics: f0".
#pragma once

#include "genetics/f0/f0_model_edits.h"
#include "genetics/f0/f0_mutations.h"
#include "genetics/f0/geno_f0_family.h"
#include <cstdint>

class Geno_f0 : public Geno_f0Family {
 public:
  // Mutation methods, in the order of their weights in the settings table.
  enum Method {
    F0_ADD_PART,
    F0_DEL_PART,
    F0_SWAP_PARTS,
    F0_PART_POSITION,
    F0_PART_DENSITY,
    F0_PART_FRICTION,
    F0_PART_INGESTION,
    F0_PART_ASSIMILATION,
    F0_ADD_JOINT,
    F0_DEL_JOINT,
    F0_JOINT_STAMINA,
    F0_JOINT_STIFFNESS,
    F0_JOINT_ROTSTIFFNESS,
    F0_JOINT_RED,
    F0_JOINT_GREEN,
    F0_JOINT_BLUE,
    F0_ADD_NEURO,
    F0_DEL_NEURO,
    F0_NEURO_PROPERTY,
    F0_ADD_CONNECTION,
    F0_DEL_CONNECTION,
    F0_CONNECTION_WEIGHT,
    F0_MUTATION_COUNT
  };

  Geno_f0();

  // Shortens the longest too-long Joints (at most parts/3 + 1 of them) to 0.9999 of the allowed length.
  static void fixLongJoints(Model& m);

  // Settings (table "Genetics: f0").
  int32_t f0_nodel_tag = 1;
  int32_t f0_nomod_tag = 1;
  double probs[F0_MUTATION_COUNT] = {};  // relative weights of the mutation methods
  f0_ChangeWeights change_weights;

 private:
  f0_MutationContext context() const override { return {f0_nodel_tag, f0_nomod_tag, change_weights}; }
  const double* methodWeights() const override { return probs; }
  bool runMethod(Model& m, int method, int& change) override;
  bool movesParts(int method) const override;
  int newJointShape() override { return Joint::SHAPE_STICK; }
  bool addPart(Model& m, int& change);
  bool movePart(Model& m, int& change);
};
