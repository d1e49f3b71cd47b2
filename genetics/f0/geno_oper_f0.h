// genetics/f0/geno_oper_f0.h - Geno_f0, the genetic operators of ball-and-stick f0 genotypes.
//
// Every operation but style and getSimplest reads the text into an open
// ball-and-stick Model, edits its elements, closes it (the model check decides
// validity) and writes it back with the f0 writer. The settings (22 mutation
// weights and two inhibit switches) form the table "Genetics: f0".
#pragma once

#include "genetics/f0/f0_mutations.h"

#include "genetics/f0/f0_model_edits.h"
#include "genetics/geno_operators.h"
#include <cstdint>

class Geno_f0 : public GenoOperators {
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
  // Shortens the longest too-long Joints (at most parts/3 + 1 of them) to 0.9999 of the allowed length.
  static void fixLongJoints(Model& m);

  // Settings (table "Genetics: f0").
  int32_t f0_nodel_tag = 1;
  int32_t f0_nomod_tag = 1;
  double probs[F0_MUTATION_COUNT] = {};  // relative weights of the mutation methods
  F0ChangeWeights change_weights;

 private:
  // Method m on the open Model; false when it found nothing to work on.
  bool runMethod(Model& m, int method, int& change);
  // The switches and weights the shared mutation methods read.
  F0MutationContext context() const;
  bool addPart(Model& m, int& change);
  bool movePart(Model& m, int& change);
  bool addJoint(Model& m, int& change);
};
