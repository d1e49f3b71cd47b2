// genetics/f0/geno_f0s.h - Geno_f0s, the genetic operators of f0 genotypes with solid Parts.
//
// The member of Geno_f0Family for ellipsoids, cuboids and cylinders
// (read into an open Model, edit, close, write back): the mutations know Part shapes,
// rotations and scales and give new Joints a solid Joint shape, and the
// repair moves Parts so that joined Parts just touch and unjoined Parts do
// not overlap. The settings form the table "Genetics: f0s".
#pragma once

#include "genetics/f0/f0_model_edits.h"
#include "genetics/f0/f0_mutation_kinds.h"
#include "genetics/f0/geno_f0_family.h"
#include <cstdint>

class Geno_f0s : public Geno_f0Family {
 public:
  static constexpr int kMethodCount = f0MethodCount(F0_ENCODING_F0S);

  Geno_f0s();

  // Two passes over all pairs of Parts: joined pairs are moved (both, half
  // way each) until they just touch, unjoined ones apart when they overlap
  // by more than 0.05. When a Part moved, every Joint's delta is unset so
  // that the check keeps the Parts where they are now.
  static void fixPartDistances(Model& m);
  // The centre distance at which a and b, along the line joining them now, just touch.
  static double getTouchingDistance(const Part& a, const Part& b);

  // Settings (table "Genetics: f0s").
  int32_t f0s_nodel_tag = 1;
  int32_t f0s_nomod_tag = 1;
  int32_t f0s_circle_section = 1;
  int32_t f0s_use_elli = 1;
  int32_t f0s_use_cub = 1;
  int32_t f0s_use_cyl = 1;
  double probs[kMethodCount] = {};  // relative weights of the mutation methods, by method number
  f0_ChangeWeights change_weights;

 private:
  f0_MutationContext context() const override { return {f0s_nodel_tag, f0s_nomod_tag, change_weights}; }
  const double* methodWeights() const override { return probs; }
  bool mutatePart(Model& m, f0_MutationKind kind, int& change) override;
  // Fixed, hinge x or hinge xy, at random.
  int newJointShape() override;
  // Of a shape the f0s_use_* switches allow (a cuboid when none does).
  bool addPart(Model& m, int& change);
  bool movePart(Model& m);
  bool rotatePart(Model& m);
  bool scalePart(Model& m);
};
