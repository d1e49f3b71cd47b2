// genetics/f4/f4_cells.h - f4_Cells, the organism that develops from an f4 genotype tree.
//
// Development starts with one cell at the genotype's first node and steps all
// cells in passes until none is active or one step fails. The first problem
// is kept as errorCode and errorPos: -1 (GENOPER_OPFAIL) when no edit of the
// tree fixes it, -2 (GENOPER_REPAIR) when removing a node or inserting an "X"
// would; in repair mode that edit is also kept and repairTree applies it.
//
// One development reads at most kReadBudgetBase + kReadsPerNode * (nodes of
// the tree) nodes: repetition counts go up to 2^31 - 1 and would otherwise
// repeat their bodies that often. Past the budget the development fails with
// -1 at the node being read.
#pragma once

#include "genetics/f4/f4_cell.h"
#include "foundation/text/sstring.h"
#include <cstdint>
#include <memory>
#include <vector>

class f4_Node;

class f4_Cells {
 public:
  static constexpr int kMaxCells = 99;
  static constexpr int64_t kReadBudgetBase = 1000000;
  static constexpr int64_t kReadsPerNode = 100;

  // Parses the genotype into a tree of its own. A parse that reads nothing
  // (no first node) is error -1 at position -1; a parse error past the first
  // node is not: the part read is developed.
  f4_Cells(const char* genotype, bool repairMode);
  // Develops a tree the caller keeps (genotype: its first node).
  f4_Cells(f4_Node* genotype, bool repairMode);
  ~f4_Cells();
  f4_Cells(const f4_Cells&) = delete;
  f4_Cells& operator=(const f4_Cells&) = delete;

  // Runs the development; returns errorCode. Without an error every cell
  // ends a stick or a neuron with its geometry finished.
  int develop();
  // Applies the recorded repair to the tree under root (repair mode only).
  void repairTree(f4_Node* root);
  // The approximate f1 genotype of the developed sticks and neurons.
  void toF1Genotype(SString& out);

  void setError(int position);
  void setRepairRemove(int position, f4_Node* node);
  // -1 outside repair mode, where inserted is deleted; 0 when kept.
  int setRepairInsert(int position, f4_Node* before, f4_Node* inserted);
  // Keeps the cell when fewer than kMaxCells are held, else deletes it.
  void addCell(f4_Cell* cell);

  int getCellCount() const { return (int)cells.size(); }
  f4_Cell* getCell(int i) const { return cells[(size_t)i].get(); }
  // Index of cell among the neuron cells (creation order), -1 for another kind.
  int neuronIndexOf(const f4_Cell* cell) const;
  // The neuron cell of that index, or null.
  f4_Cell* neuronAt(int64_t index) const;
  bool anyActive() const;
  // Counts one node read; false when the budget is spent.
  bool takeRead() { return readsLeft-- > 0; }

  int32_t repairMode;
  int32_t errorCode = 0;
  int32_t errorPos = -1;
  f4_Node* repairRemove = nullptr;
  f4_Node* repairParent = nullptr;
  f4_Node* repairInsert = nullptr;  // owned until repairTree puts it in the tree
  f4_Node* ownedTree = nullptr;     // root of the tree parsed from text

 private:
  void makeFirstCell(f4_Node* genotype);
  void toF1GenotypeRec(int index, SString& out);

  std::vector<std::unique_ptr<f4_Cell>> cells;
  int64_t readsLeft = 0;
  ModifierProps scratch;  // the f1 writer's running stick properties
};
