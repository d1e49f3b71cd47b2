// genetics/f0/geno_oper_f0s.h - Geno_f0s, the genetic operators of f0 genotypes with solid Parts.
//
// The scheme of Geno_f0 (read into an open Model, edit, close, write back)
// for ellipsoids, cuboids and cylinders: the mutations know Part shapes,
// rotations and scales and give new Joints a solid Joint shape, and the
// repair moves Parts so that joined Parts just touch and unjoined Parts do
// not overlap. The settings form the table "Genetics: f0s".
#pragma once

#include "genetics/f0/f0_model_edits.h"
#include "genetics/f0/f0_mutations.h"
#include "genetics/geno_operators.h"
#include <cstdint>
#include <vector>

class Geno_f0s : public GenoOperators {
 public:
  // Mutation methods, in the order of their weights in the settings table.
  enum Method {
    F0S_ADD_PART,
    F0S_DEL_PART,
    F0S_SWAP_PARTS,
    F0S_PART_POSITION,
    F0S_PART_ROTATION,
    F0S_PART_SCALE,
    F0S_PART_FRICTION,
    F0S_PART_INGESTION,
    F0S_PART_ASSIMILATION,
    F0S_ADD_JOINT,
    F0S_DEL_JOINT,
    F0S_JOINT_STAMINA,
    F0S_JOINT_RED,
    F0S_JOINT_GREEN,
    F0S_JOINT_BLUE,
    F0S_ADD_NEURO,
    F0S_DEL_NEURO,
    F0S_NEURO_PROPERTY,
    F0S_ADD_CONNECTION,
    F0S_DEL_CONNECTION,
    F0S_CONNECTION_WEIGHT,
    F0S_MUTATION_COUNT
  };

  Geno_f0s();

  int checkValidity(const char* geno, const char* genoname) override;
  // Always GENOPER_OK; an unrepairable text becomes "".
  int validate(char*& geno, const char* genoname) override;
  int mutate(char*& geno, float& chg, int& method) override;
  // One child: g1 := the child, g2 := ""; chg2 is not written.
  int crossOver(char*& g1, char*& g2, float& chg1, float& chg2) override;
  const char* getSimplest() override;
  uint32_t style(const char* geno, int pos) override;

  // One mutation of the open Model m in place. method is set as soon as it is
  // drawn (-1 when every weight is 0), also when the method then fails.
  bool mutateModel(Model& m, float& chg, int& method);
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
  double probs[F0S_MUTATION_COUNT] = {};  // relative weights of the mutation methods
  F0ChangeWeights change_weights;

 private:
  F0MutationContext context() const { return {f0s_nodel_tag, f0s_nomod_tag, change_weights}; }
  // Method on the open Model; false when it found nothing to work on.
  bool runMethod(Model& m, int method, const std::vector<int>& partShapes, int& change);
  bool addPart(Model& m, const std::vector<int>& partShapes, int& change);
  bool movePart(Model& m);
  bool rotatePart(Model& m);
  bool scalePart(Model& m);
  bool addJoint(Model& m, int& change);
};
