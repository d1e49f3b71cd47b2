// genetics/f0/f0_mutations.h - the mutation methods that the f0 and f0s operators share.
//
// Each works on an open Model and answers false, leaving the Model as it was,
// when it finds nothing to work on. change receives the change measure of
// what was done (in the units of the change weights).
#pragma once

#include "genetics/f0/f0_model_edits.h"
#include "model/model.h"

// The operator set's switches and weights, as the methods read them.
struct f0_MutationContext {
  int respect_del;  // the delete-inhibit switch
  int respect_mod;  // the modify-inhibit switch
  f0_ChangeWeights weights;
};

// A random candidate of the kind (collectMutationCandidates), or -1 when there is none.
int f0RandomCandidate(const Model& m, const f0_MutationContext& ctx, bool modifying, int kind);

// A Part that is not delete-inhibited, with its Joints and Neuros; fails with fewer than 2 Parts.
bool f0DeletePart(Model& m, const f0_MutationContext& ctx, int& change);
// Exchanges the Joint ends of two modifiable Parts; fails with fewer than 3 candidates.
bool f0SwapParts(Model& m, const f0_MutationContext& ctx, int& change);
// A Joint that is not delete-inhibited, then its Parts left without Joints;
// fails on the last Joint between the only two Parts.
bool f0DeleteJoint(Model& m, const f0_MutationContext& ctx, int& change);
// field gives the value in a Part (and so the limits in the minimal and maximal Part).
bool f0MutatePartField(Model& m, const f0_MutationContext& ctx, double& (*field)(Part&));
bool f0MutateJointField(Model& m, const f0_MutationContext& ctx, double& (*field)(Joint&));
// A Neuro of a random class active for the shape type, placed where its class
// prefers; with connect also one random connection to or from it.
bool f0AddNeuro(Model& m, const f0_MutationContext& ctx, Model::ShapeType shapeType, bool connect, int& change);
bool f0DeleteNeuro(Model& m, const f0_MutationContext& ctx, int& change);
bool f0MutateNeuroProperty(Model& m, const f0_MutationContext& ctx);
bool f0DeleteConnection(Model& m, const f0_MutationContext& ctx);
bool f0MutateConnectionWeight(Model& m, const f0_MutationContext& ctx);
