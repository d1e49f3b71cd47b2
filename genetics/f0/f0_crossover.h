// genetics/f0/f0_crossover.h - f0_Crossover, the crossover of two f0-family genotypes into one child.
//
// Parents with as many Parts and as many Joints as each other exchange
// neurons: the child keeps the first body and half of its free neurons, and
// takes half of the second parent's free neurons. Other parents are cut by
// two planes through one random line; the child takes one side of each, and
// Joints that crossed a cut are moved to the nearest Part of the other parent.
// The encodings differ only in how they read parents (format, shape type),
// in their delete-inhibit switch and in the repair of a plane-cut child.
#pragma once

#include "model/model.h"
#include <vector>

class f0_Crossover {
 public:
  struct Settings {
    const char* format;             // "0" or "0s"
    Model::ShapeType shapeType;     // declared shape type of the parents
    int respectDeleteTag;           // the encoding's delete-inhibit switch
    void (*repairPlaneCut)(Model&); // run on a plane-cut child before its check
  };

  // The crossOver slot: GENOPER_OK with g1 := the child and g2 := "" (one
  // child); GENOPER_OPFAIL, both texts untouched, when the child is invalid.
  static int crossOver(const Settings& settings, char*& g1, char*& g2, float& chg1);

  // child holds the first parent and becomes the child; chg := 0.5. A copied
  // input names its source by its index in the second parent, read as an
  // index of the finished child; false (no valid child) when the child has no
  // Neuro of that index, so no input is ever left without a source.
  static bool crossOverNeurons(Model& child, Model& second, int respectDeleteTag, float& chg);
  // Empties second into child; chg := the first parent's share of the child's
  // Parts (0 for a child without Parts, which the check rejects anyway).
  static void crossOverByPlane(Model& child, Model& second, void (*repair)(Model&), float& chg);
  // Moves the Joints between a removed Part and a kept one to the nearest
  // target Part, unless such a Joint exists there already.
  static void stitchJoints(Model& m, const std::vector<Part*>& removed, const std::vector<Part*>& targets,
                           const std::vector<Part*>& kept);
  // score := inputs + outputs of each unmarked Neuro (0 for marked ones); the
  // most connected half of the unmarked Neuros get score -1 (selected).
  static void selectMostConnectedNeurons(Model& m, std::vector<int>& score, const std::vector<char>& mark);
};
