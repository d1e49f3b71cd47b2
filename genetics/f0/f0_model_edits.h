// genetics/f0/f0_model_edits.h - element edits and change measures shared by the f0-family operators.
//
// The f0-family operators change a genotype by reading it into an open Model,
// editing its Parts, Joints and Neuros with these functions and letting the
// check of close() decide validity.
//
// Inhibit tags: an element (or a connection) whose info value for "mi" holds
// the letter d must not be deleted, with m must not be modified; a tag only
// counts while the matching switch of the operator set is on.
#pragma once

#include "model/model.h"
#include <vector>

// Weights of the change measure: a Model's size and what removing an element costs.
struct f0_ChangeWeights {
  int part = 5;
  int joint = 4;
  int neuro = 2;
  int connection = 1;
};

enum f0_ElementKind { F0_KIND_PART = 0, F0_KIND_JOINT = 1, F0_KIND_NEURO = 2, F0_KIND_CONNECTION = 3 };

bool isDeleteInhibited(const ModelElement& e);
bool isModifyInhibited(const ModelElement& e);
bool isConnectionDeleteInhibited(const Neuro& n, int input);
bool isConnectionModifyInhibited(const Neuro& n, int input);

// parts * part + joints * joint + neurons * neuro + connections * connection.
int f0ModelSize(const Model& m, const f0_ChangeWeights& w);
// neuro + connection * (inputs + outputs).
int f0NeuroRemovalWeight(const Neuro& n, const f0_ChangeWeights& w);
// The element's own weight plus the removal weights of the Neuros attached to it.
int f0PartRemovalWeight(const Model& m, const Part* p, const f0_ChangeWeights& w);
int f0JointRemovalWeight(const Model& m, const Joint* j, const f0_ChangeWeights& w);

// Indexes of the elements of one kind that a deleting (modifying false) or
// modifying mutation may pick, in index order; the switches are the operator
// set's delete- and modify-inhibit settings. Connections are numbered Neuro by
// Neuro, each Neuro's inputs in order (see connectionAt).
void collectMutationCandidates(const Model& m, bool modifying, int kind, int respect_del, int respect_mod,
                               std::vector<int>& out);
// The Neuro index and input index of connection number k; false past the last.
bool connectionAt(const Model& m, int k, int& neuro, int& input);

// Adds one input (weight 1, no info) to a Neuro taking inputs from a Neuro
// giving an output, at most 100 random tries; fixed, when given, is one of
// the two. False when no admissible pair was drawn.
bool addRandomConnection(Model& m, Neuro* fixed);
// Moves p along a random direction by a distance uniform in [a*1.0001, b*0.9999);
// coordinates are then rounded to 3 decimals.
void movePartRandomly(Part* p, double a, double b);
// Drops inputs from classes without an output, then inputs beyond a class's preferred count.
void removeInvalidConnections(Model& m);
