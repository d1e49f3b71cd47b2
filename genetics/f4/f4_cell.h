// genetics/f4/f4_cell.h - f4_Cell, one cell of a developing f4 organism, and its inputs.
//
// A cell reads the genotype tree from its current node, a few nodes per step
// (f4_Cell::onestep): modifier letters change its stick properties, "<"
// divides it (the new cell goes on after the matching ">"), "X" makes it a
// stick, "N" or a class name a neuron, "[...]" gives a neuron an input. Its
// owner, f4_Cells, steps all cells in passes and records the first problem.
#pragma once

#include "foundation/containers/multi_range.h"
#include "foundation/text/sstring.h"
#include "genetics/modifier_props.h"
#include <cstdint>
#include <vector>

class f4_Cells;
class f4_Node;
class NeuroClass;

enum f4_CellKind {
  CELL_UNDIFFERENTIATED = 40,
  CELL_STICK = 41,
  CELL_NEURON = 42,
};

class f4_Cell;

// One input of a neuron cell.
struct f4_CellConn {
  f4_Cell* source;  // the neuron cell that feeds it; null for a sensor input
  SString label;    // the sensor's class name; empty for a neuron source
  double weight;
};

class f4_Cell {
 public:
  static constexpr int kMaxRepeatDepth = 4;
  static constexpr int kMaxInputs = 99;
  static constexpr double kRollStep = 0.7853;  // what "R" and "r" turn: not quite pi/4

  // The first cell of an organism, reading from the genotype's first node.
  f4_Cell(f4_Cells* cells, f4_Node* genotypeRoot, const ModifierProps& props);
  // A cell made by division.
  f4_Cell(f4_Cells* cells, int number, f4_Cell* parent, f4_Node* current, int branchSlot,
          const ModifierProps& props);

  // Reads nodes until one ends the step. 0: go on; 1: an error was recorded in the owner.
  int onestep();
  // Appends an input; -1 (nothing added) when the source gives no output, this
  // cell's class takes no further input, or kMaxInputs are present.
  int addConnection(f4_Cell* source, const SString& label, double weight);
  // The joint rotations and muscle range of a stick, after its ancestors' (sets visited).
  void finishGeometry();
  int inputCount() const { return (int)inputs.size(); }

  struct RepeatEntry {
    f4_Node* node = nullptr;  // the "#" node
    int32_t count = -1;       // repetitions left
  };

  int32_t number;  // the cell count when the cell was made
  int32_t kind = CELL_UNDIFFERENTIATED;
  f4_Cell* parent;
  f4_Cells* cells;
  f4_Node* genotypeRoot;
  f4_Node* current;  // the next node to read; null when finished
  int32_t active = 1;
  RepeatEntry repeatStack[kMaxRepeatDepth];
  int16_t repeatDepth = 0;
  int32_t visited = 0;
  MultiRange genoRange;  // genotype positions that formed this cell
  ModifierProps props;
  int32_t branchSlot;
  int32_t stickChildren = 0;
  int32_t branchCount = 0;  // own commas plus children that became sticks
  double roll = 0;
  double rotX = 0, rotZ = 0;
  double muscleRange = 1.0;
  int32_t partIndex = -1, jointIndex = -1, neuronIndex = -1;
  int32_t muscleKind = 0;  // 0 none, 1 muscle ("@"), 2 bend muscle ("|")
  double inertia = 0.8;
  double force = 0.04;
  double sigmoid = 2.0;
  std::vector<f4_CellConn> inputs;
  NeuroClass* neuroClass = nullptr;

 private:
  // Rule for a class name (or a character with no meaning of its own).
  int becomeNeuronOfClass(f4_Node* node);
  int divide(f4_Node* node);
  // A ">" read inside a repetition: the body again, the text after it, or the end.
  void closeRepetition(f4_Node* node);
  // The "[" step: 0 go on with child1, 1 error recorded, 2 the cell waits.
  int readLink(f4_Node* node);
  int markForRemoval(f4_Node* node);
};
